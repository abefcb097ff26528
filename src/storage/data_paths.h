#pragma once
// Data file names under the home directory. File names ignore letter case, as they did
// on the file system the data files come from: "a.IDX", "A.IDX" and "A.idx" are one
// file. A name is resolved against the directory listing before it is opened.
//
// A home directory is a path that ends in '/'.

#include <string>
#include <string_view>
#include <vector>

namespace korvelin {

// `dir` with a '/' appended when it does not already end in one; "" is "./".
std::string withTrailingSlash(std::string dir);

// The process's current working directory, ending in '/'.
std::string currentDirectory();

// The path of `name` in `dir`: the existing entry whose name matches ignoring ASCII
// letter case (the exact spelling first), else `dir` + `name` for creating it.
std::string resolveDataPath(const std::string& dir, std::string_view name);

// True when an entry of any kind (file, directory, ...) matches `name` ignoring case.
bool dataFileExists(const std::string& dir, std::string_view name);

// Removes the file when it exists; an existing file that cannot be removed is an IoError.
void removeDataFile(const std::string& dir, std::string_view name);

// Renames `from` to `to` within `dir`. An existing file named `to` (any letter case) is
// never replaced: that, and any failure, is an IoError.
void renameDataFile(const std::string& dir, std::string_view from, std::string_view to);

// Names in `dir` whose extension matches `extension` ignoring case (e.g. ".RTE"), sorted.
std::vector<std::string> listDataFiles(const std::string& dir, std::string_view extension);

// A file name formed from data (an identifier's first character, keys of a route)
// made safe: every '/' and NUL becomes '_', and "." or ".." become underscores, so the
// name can never leave its directory.
std::string safeFileName(std::string_view name);

}  // namespace korvelin
