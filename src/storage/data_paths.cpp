/*
 * Resolves data file names in a directory while ignoring ASCII letter case. resolveDataPath tries
 * the exact spelling with lstat first, then scans the directory listing for a case-insensitive
 * match, and otherwise returns the exact path so a new file can be created there. The exists,
 * remove and rename helpers all go through that resolution, so they act on whatever spelling is on
 * disk. A directory that cannot be opened yields no entries, so lookups in it fall back to the
 * exact spelling.
 */
#include "storage/data_paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "storage/conversions.h"
#include "storage/io_error.h"

namespace korvelin {

namespace {

bool existsExactly(const std::string& path) {
    struct stat info {};
    // lstat does not follow symbolic links, so a dangling link still counts as an existing entry.
    return ::lstat(path.c_str(), &info) == 0;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    // The size check comes first, so names of different lengths never get upper-cased copies made.
    return a.size() == b.size() && upperAscii(a) == upperAscii(b);
}

template <typename Visit>
void forEachEntry(const std::string& dir, Visit visit) {
    // An empty dir is read as "."; the closedir deleter closes the handle on every return,
    // including the early stop.
    std::unique_ptr<DIR, int (*)(DIR*)> handle(::opendir(dir.empty() ? "." : dir.c_str()), ::closedir);
    if (!handle) return;
    while (const dirent* entry = ::readdir(handle.get())) {
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..") continue;
        // A visitor that returns false ends the scan at that entry.
        if (!visit(name)) return;
    }
}

}  // namespace

std::string withTrailingSlash(std::string dir) {
    if (dir.empty()) return "./";  // never the root
    if (dir.back() != '/') dir += '/';
    return dir;
}

std::string currentDirectory() {
    std::string buffer(4096, '\0');
    // On ERANGE the buffer doubles (4096, 8192, ...) until the path fits; any other failure gives
    // "./".
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return "./";
        buffer.resize(buffer.size() * 2);
    }
    // Trims the buffer to the NUL-terminated text that getcwd wrote.
    buffer.resize(std::char_traits<char>::length(buffer.c_str()));
    return withTrailingSlash(buffer);
}

std::string resolveDataPath(const std::string& dir, std::string_view name) {
    const std::string exact = dir + std::string(name);
    if (existsExactly(exact)) return exact;
    std::string found;
    // The first case-insensitive match in readdir order wins; the scan stops there.
    forEachEntry(dir, [&](std::string_view entry) {
        if (!equalIgnoringCase(entry, name)) return true;
        found = dir + std::string(entry);
        return false;
    });
    // With no match, the exact path is where a new file would be created.
    return found.empty() ? exact : found;
}

bool dataFileExists(const std::string& dir, std::string_view name) {
    return existsExactly(resolveDataPath(dir, name));
}

void removeDataFile(const std::string& dir, std::string_view name) {
    const std::string path = resolveDataPath(dir, name);
    // A missing file is not an error; there is simply nothing to remove.
    if (!existsExactly(path)) return;
    if (::unlink(path.c_str()) != 0) throw ioErrorFromErrno(errno, path, ioerr::kAccessDenied);
}

void renameDataFile(const std::string& dir, std::string_view from, std::string_view to) {
    const std::string source = resolveDataPath(dir, from);
    const std::string target = resolveDataPath(dir, to);
    // Never onto another file: "abc1.rte" and "ABC1.RTE" are one name.
    if (target != source && existsExactly(target)) throw IoError(ioerr::kAccessDenied, target, "exists already");
    // When both names resolve to one entry (on disk "ABC1.RTE", from "abc1.rte", to "Abc1.rte"),
    // the rename is onto itself with no flags; otherwise RENAME_NOREPLACE makes the kernel refuse
    // a target that appeared after the check above.
    const unsigned flags = target == source ? 0u : static_cast<unsigned>(RENAME_NOREPLACE);
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), flags) != 0)
        throw ioErrorFromErrno(errno, source, ioerr::kAccessDenied);
}

std::vector<std::string> listDataFiles(const std::string& dir, std::string_view extension) {
    std::vector<std::string> names;
    const std::string wanted = upperAscii(extension);
    forEachEntry(dir, [&](std::string_view entry) {
        // The name must be longer than the extension: with ".RTE", "abc1.rte" (8 > 4, tail ".rte")
        // is listed, but a file named just ".rte" is not.
        if (entry.size() > wanted.size() && upperAscii(entry.substr(entry.size() - wanted.size())) == wanted)
            names.emplace_back(entry);
        return true;
    });
    // std::sort compares bytes, so upper-case names come before lower-case ones.
    std::sort(names.begin(), names.end());
    return names;
}

std::string safeFileName(std::string_view name) {
    std::string safe(name);
    for (char& c : safe)
        if (c == '/' || c == '\0') c = '_';
    // "." becomes "_" and ".." becomes "__", keeping the length.
    if (safe == "." || safe == "..") safe.assign(safe.size(), '_');
    return safe;
}

}  // namespace korvelin
