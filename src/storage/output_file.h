#pragma once
// A file that a command writes at a place the user names (an export, a map picture):
// it is replaced only when it is ours to replace.

#include <optional>
#include <string>

namespace korvelin {

// Why `path` must not be written as an output file, or nothing when it may: it must be
// a regular file with no other hard link (a symbolic link to one is followed) or not
// exist at all (a dangling symbolic link is refused), and it must not be one of the data
// files of `homeDirectory` (ROUTE.DAT, a letter file, Aircraft.dat, setup.dat, a saved
// route). The text reads "PATH is ...".
std::optional<std::string> outputFileRefusal(const std::string& path, const std::string& homeDirectory);

// True when `name` (any letter case) is the name of a data file: ROUTE.DAT, a letter
// file "C.IDX", Aircraft.dat, setup.dat or a saved route "*.RTE".
bool isDataFileName(const std::string& name);

}  // namespace korvelin
