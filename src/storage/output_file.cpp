/*
 * Decides whether a path that a command names may be written as an output file, and answers with
 * the refusal text instead of writing anything. Each path becomes a FileKey: stat gives its device
 * and inode when it reaches a file, and realpath gives the resolved directory and name either way.
 * sameFile compares two keys, and dataFileRefusal compares one key with the data directory, both
 * by name and by the identity of each data file listed there. outputFileRefusal first checks what
 * kind of file one path is; outputsRefusal checks all of a command's outputs against each other
 * and against its inputs, and stops at the first refusal.
 */
#include "storage/output_file.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "storage/conversions.h"
#include "storage/io_error.h"

namespace korvelin {

namespace {

// Gives nothing when realpath fails, for example when some part of the path does not exist.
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
// An existing path is resolved whole, so a symbolic link places the file at its target. A new file
// has only its parent resolved, and the name is kept as written.
std::optional<Place> placeOf(const std::string& path, bool exists) {
    if (exists) {
        const std::optional<std::string> real = realPath(path);
        if (!real) return std::nullopt;
        const std::size_t slash = real->find_last_of('/');
        return Place{real->substr(0, slash), real->substr(slash + 1)};
    }
    const std::size_t slash = path.find_last_of('/');
    // "out.txt" gives the parent ".", "/out.txt" gives "/", and "maps/a.bmp" gives "maps".
    const std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::optional<std::string> real = realPath(parent);
    if (!real) return std::nullopt;
    return Place{*real, slash == std::string::npos ? path : path.substr(slash + 1)};
}

// What a path names: the file it reaches (links followed) when there is one, else the
// place a new file would take.
struct FileKey {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    std::optional<Place> place;
};
FileKey keyOf(const std::string& path) {
    FileKey key;
    struct stat info {};
    // stat follows links, so a dangling link counts as absent and is placed under its own name.
    key.exists = ::stat(path.c_str(), &info) == 0;
    if (key.exists) {
        key.device = info.st_dev;
        key.inode = info.st_ino;
    }
    key.place = placeOf(path, key.exists);
    return key;
}

// One file: by identity where both exist, else by place; names in the data directory
// ignore letter case, as the program's own names there do.
bool sameFile(const FileKey& a, const FileKey& b, const std::optional<std::string>& home) {
    // If either file exists, the two are one only when both exist with equal device and inode; an
    // existing file never matches a file not made yet.
    if (a.exists || b.exists) return a.exists && b.exists && a.device == b.device && a.inode == b.inode;
    if (!a.place || !b.place || a.place->directory != b.place->directory) return false;
    // Inside the data directory "route.dat" and "ROUTE.DAT" are one file; elsewhere the names must
    // match exactly.
    if (home && a.place->directory == *home) return upperAscii(a.place->name) == upperAscii(b.place->name);
    return a.place->name == b.place->name;
}

// "PATH is a data file of HOME" when the path names one of the data directory's own
// files: by its name there, or by identity (a link or another name of one).
std::optional<std::string> dataFileRefusal(const std::string& path, const FileKey& key,
                                           const std::string& homeDirectory,
                                           const std::optional<std::string>& home) {
    // When the data directory could not be resolved there is nothing to compare against, so
    // nothing is refused.
    if (!home) return std::nullopt;
    const std::string refusal = shortenedPath(path) + " is a data file of " + shortenedPath(homeDirectory);
    // A name match refuses the path even when no such file exists yet.
    if (key.place && key.place->directory == *home && isDataFileName(key.place->name)) return refusal;
    // A path that reaches no file cannot be another name of an existing data file, so the
    // directory is listed only for an existing one.
    if (!key.exists) return std::nullopt;
    std::error_code error;
    // The error_code form does not throw: a directory that cannot be listed yields no entries.
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(*home, error)) {
        if (!isDataFileName(entry.path().filename().string())) continue;
        struct stat info {};
        if (::stat(entry.path().c_str(), &info) == 0 && info.st_dev == key.device && info.st_ino == key.inode)
            return refusal;
    }
    return std::nullopt;
}

}  // namespace

bool isDataFileName(const std::string& name) {
    const std::string upper = upperAscii(name);
    for (const char* own :
         {"ROUTE.DAT", "AIRCRAFT.DAT", "SETUP.DAT", "SIMCODES.TAB", "KORVELIN.BMP", ".KORVELIN.LOCK"})
        if (upper == own) return true;
    // "a.idx" has five characters and ends in ".IDX", so it is a letter file; "AB.IDX" is not.
    if (upper.size() == 5 && upper.ends_with(".IDX")) return true;
    // At least one character must come before the extension, so ".TXT" alone does not count.
    return upper.size() > 4 && (upper.ends_with(".RTE") || upper.ends_with(".TXT"));
}

std::optional<std::string> outputFileRefusal(const std::string& path, const std::string& homeDirectory) {
    if (path.empty()) return std::string("the output file needs a file name");
    const std::string shown = shortenedPath(path);
    struct stat link {};
    // lstat sees the directory entry itself, even a link; stat then follows it, so a link whose
    // target is missing fails stat and is refused.
    const bool exists = ::lstat(path.c_str(), &link) == 0;
    if (exists) {
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) return shown + " is a symbolic link to nothing";
        if (S_ISDIR(info.st_mode)) return shown + " is a directory";
        if (!S_ISREG(info.st_mode)) return shown + " is not a regular file (a device, FIFO or socket)";
        if (info.st_nlink > 1) return shown + " has other hard links, which a new file would not replace";
    } else if (path.back() == '/' || path == "." || path == ".." || path.ends_with("/.") ||
               path.ends_with("/..")) {
        // A missing path cannot be inspected, so one spelled as a directory ("out/", ".", "x/..")
        // is refused by its text alone.
        return shown + " is a directory";
    }
    // An empty home directory stands for the current directory.
    const std::optional<std::string> home = realPath(homeDirectory.empty() ? "." : homeDirectory);
    return dataFileRefusal(path, keyOf(path), homeDirectory, home);
}

// For each output the order is: data files, then earlier outputs, then all inputs. The keys of the
// inputs are computed again for every output.
std::optional<std::string> outputsRefusal(const std::vector<NamedFile>& outputs,
                                          const std::vector<NamedFile>& inputs,
                                          const std::string& homeDirectory) {
    const std::optional<std::string> home = realPath(homeDirectory.empty() ? "." : homeDirectory);
    std::vector<FileKey> outputKeys;
    for (const NamedFile& output : outputs) {
        const FileKey key = keyOf(output.path);
        if (const std::optional<std::string> refusal = dataFileRefusal(output.path, key, homeDirectory, home))
            return "option " + output.option + ": " + *refusal;
        for (std::size_t i = 0; i < outputKeys.size(); ++i)
            if (sameFile(key, outputKeys[i], home))
                return "option " + output.option + ": " + shortenedPath(output.path) +
                       " is also the output of " + outputs[i].option;
        for (const NamedFile& input : inputs)
            if (sameFile(key, keyOf(input.path), home))
                return "option " + output.option + ": " + shortenedPath(output.path) +
                       " is also the input of " + input.option;
        // Only an output that passed is kept, so outputKeys[i] always belongs to outputs[i] and
        // names the right option.
        outputKeys.push_back(key);
    }
    return std::nullopt;
}

}  // namespace korvelin
