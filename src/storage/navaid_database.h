#pragma once
// The navaid database: one record file per first character of the identifier,
// "0.IDX" to "9.IDX" and "A.IDX" to "Z.IDX" in the home directory (the 36 standard
// files), plus a file for any other first character, made when such a navaid is added.
// Records keep the order in which they were added; nothing sorts a file.

#include <string>
#include <vector>

#include "storage/navaid_record.h"

namespace korvelin {

// The 36 standard letters in database order: '0'..'9', then 'A'..'Z'.
const std::string& standardNavaidLetters();

// "A.IDX" for 'a' or 'A'; a character that cannot be part of a file name is made safe.
std::string navaidFileName(char firstCharacter);

// True when `directory` (ending in '/') holds at least one of the 36 standard letter
// files (any letter case).
bool holdsNavaidFile(const std::string& directory);

class NavaidDatabase {
public:
    explicit NavaidDatabase(std::string homeDirectory) : home_(std::move(homeDirectory)) {}

    const std::string& home() const { return home_; }
    std::string filePath(char firstCharacter) const;
    bool fileExists(char firstCharacter) const;

    // Creates every missing standard file empty; existing files are not opened.
    void createMissingFiles() const;

    // Every record of one letter file, read with one large read; a missing non-standard
    // file reads as empty, a missing standard file is an IoError.
    std::vector<NavaidRecord> scan(char firstCharacter) const;

private:
    std::string home_;
};

}  // namespace korvelin
