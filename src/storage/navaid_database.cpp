/*
 * Locates the per-character navaid record files of one home directory, creates any missing
 * standard ones, and reads a single file whole into a vector of records.
 */
#include "storage/navaid_database.h"

#include "storage/conversions.h"
#include "storage/data_paths.h"
#include "storage/record_file.h"

namespace korvelin {

const std::string& standardNavaidLetters() {
    static const std::string letters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    return letters;
}

std::string navaidFileName(char firstCharacter) {
    // Upper-casing before the name is made safe lets 'a' and 'A' share the one file "A.IDX".
    return safeFileName(upperAscii(std::string(1, firstCharacter))) + ".IDX";
}

std::string NavaidDatabase::filePath(char firstCharacter) const {
    return resolveDataPath(home_, navaidFileName(firstCharacter));
}

bool NavaidDatabase::fileExists(char firstCharacter) const {
    return dataFileExists(home_, navaidFileName(firstCharacter));
}

// Each created file is given the 517-byte record size and closed at once, so it is left empty.
void NavaidDatabase::createMissingFiles() const {
    for (char letter : standardNavaidLetters())
        if (!fileExists(letter))
            RecordFile::create(home_ + navaidFileName(letter), sizeof(NavaidRecord)).close();
}

std::vector<NavaidRecord> NavaidDatabase::scan(char firstCharacter) const {
    const bool standard =
        standardNavaidLetters().find(upperAscii(std::string(1, firstCharacter))[0]) != std::string::npos;
    // Only a non-standard character skips a missing file. A missing standard file goes on to the
    // read.
    if (!standard && !fileExists(firstCharacter)) return {};
    return readAllRecords<NavaidRecord>(filePath(firstCharacter));
}

bool holdsNavaidFile(const std::string& directory) {
    for (char letter : standardNavaidLetters())
        if (dataFileExists(directory, navaidFileName(letter))) return true;
    return false;
}

}  // namespace korvelin
