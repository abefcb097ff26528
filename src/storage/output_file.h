#pragma once
// A file that a command writes at a place the user names (an export, a map picture):
// it is replaced only when it is ours to replace.

#include <optional>
#include <string>
#include <vector>

namespace korvelin {

// Why `path` must not be written as an output file, or nothing when it may: it must be
// a regular file with no other hard link (a symbolic link to one is followed) or not
// exist at all (a dangling symbolic link is refused), and it must not be one of the data
// files of `homeDirectory` (by name, see isDataFileName, or by identity: a link or another
// name of one). The text reads "PATH is ...".
std::optional<std::string> outputFileRefusal(const std::string& path, const std::string& homeDirectory);

// A file a command names with an option ("--out", "--forecast").
struct NamedFile {
    std::string option;
    std::string path;
};

// Why the outputs of one command must not be written, before anything is: an output that
// is one of the data files of `homeDirectory`, or the same file as an earlier output or
// as one of the inputs. Files are the same by device and inode where they exist, else by
// place (names in the data directory ignore letter case). The text reads "option --out:
// PATH is ...".
std::optional<std::string> outputsRefusal(const std::vector<NamedFile>& outputs,
                                          const std::vector<NamedFile>& inputs,
                                          const std::string& homeDirectory);

// True when `name` (any letter case) is the name of one of a data directory's own files:
// ROUTE.DAT, a letter file "C.IDX", Aircraft.dat, setup.dat, SIMCODES.TAB, KORVELIN.BMP,
// the lock .korvelin.lock, a saved route "*.RTE" or a report "*.TXT".
bool isDataFileName(const std::string& name);

}  // namespace korvelin
