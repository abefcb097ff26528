#pragma once
// The navaid database: one record file per first character of the identifier,
// "0.IDX" to "9.IDX" and "A.IDX" to "Z.IDX" in the home directory (the 36 standard
// files), plus a file for any other first character, made when such a navaid is added.
// Records keep the order in which they were added; nothing sorts a file.

#include <optional>
#include <string>
#include <string_view>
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

    // Records whose Ident equals `ident` ignoring letter case.
    std::vector<NavaidRecord> findByIdent(std::string_view ident) const;

    // The first record whose NavaidKey equals `key`, and its record number.
    struct Found {
        NavaidRecord record;
        std::size_t index;
    };
    std::optional<Found> findByKey(std::string_view key) const;

    // Appends to the file of the record's first identifier character (created if needed).
    void append(const NavaidRecord& record) const;
    // Rewrites record n of the file of `firstCharacter` in place.
    void replace(char firstCharacter, std::size_t n, const NavaidRecord& record) const;
    // Removes the first record with NavaidKey `key`; its followers move up one place.
    // The file is written whole to a temporary file and renamed over the old one.
    // Returns false when no record has that key.
    bool remove(std::string_view key) const;

private:
    std::string home_;
};

}  // namespace korvelin
