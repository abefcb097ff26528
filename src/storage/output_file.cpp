#include "storage/output_file.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>

#include "storage/conversions.h"
#include "storage/io_error.h"

namespace korvelin {

namespace {

std::optional<std::string> realPath(const std::string& path) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) return std::nullopt;
    return std::string(resolved);
}

// The directory and the name of the file a path writes, links resolved.
struct Place {
    std::string directory;
    std::string name;
};
std::optional<Place> placeOf(const std::string& path, bool exists) {
    if (exists) {
        const std::optional<std::string> real = realPath(path);
        if (!real) return std::nullopt;
        const std::size_t slash = real->find_last_of('/');
        return Place{real->substr(0, slash), real->substr(slash + 1)};
    }
    const std::size_t slash = path.find_last_of('/');
    const std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::optional<std::string> real = realPath(parent);
    if (!real) return std::nullopt;
    return Place{*real, slash == std::string::npos ? path : path.substr(slash + 1)};
}

}  // namespace

bool isDataFileName(const std::string& name) {
    const std::string upper = upperAscii(name);
    if (upper == "ROUTE.DAT" || upper == "AIRCRAFT.DAT" || upper == "SETUP.DAT") return true;
    if (upper.size() == 5 && upper.ends_with(".IDX")) return true;
    return upper.size() > 4 && upper.ends_with(".RTE");
}

std::optional<std::string> outputFileRefusal(const std::string& path, const std::string& homeDirectory) {
    if (path.empty()) return std::string("the output file needs a file name");
    const std::string shown = shortenedPath(path);
    struct stat link {};
    const bool exists = ::lstat(path.c_str(), &link) == 0;
    if (exists) {
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) return shown + " is a symbolic link to nothing";
        if (S_ISDIR(info.st_mode)) return shown + " is a directory";
        if (!S_ISREG(info.st_mode)) return shown + " is not a regular file (a device, FIFO or socket)";
        if (info.st_nlink > 1) return shown + " has other hard links, which a new file would not replace";
    } else if (path.back() == '/' || path == "." || path == ".." || path.ends_with("/.") || path.ends_with("/..")) {
        return shown + " is a directory";
    }
    const std::optional<Place> place = placeOf(path, exists);
    const std::optional<std::string> home = realPath(homeDirectory.empty() ? "." : homeDirectory);
    if (place && home && place->directory == *home && isDataFileName(place->name))
        return shown + " is a data file of " + shortenedPath(homeDirectory);
    return std::nullopt;
}

}  // namespace korvelin
