#include "storage/navaid_database.h"

#include <algorithm>

#include "storage/conversions.h"
#include "storage/data_paths.h"
#include "storage/directory_lock.h"
#include "storage/record_file.h"
#include "storage/safe_write.h"

namespace korvelin {

const std::string& standardNavaidLetters() {
    static const std::string letters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    return letters;
}

std::string navaidFileName(char firstCharacter) {
    return safeFileName(upperAscii(std::string(1, firstCharacter))) + ".IDX";
}

std::string NavaidDatabase::filePath(char firstCharacter) const {
    return resolveDataPath(home_, navaidFileName(firstCharacter));
}

bool NavaidDatabase::fileExists(char firstCharacter) const {
    return dataFileExists(home_, navaidFileName(firstCharacter));
}

void NavaidDatabase::createMissingFiles() const {
    for (char letter : standardNavaidLetters())
        if (!fileExists(letter))
            RecordFile::create(home_ + navaidFileName(letter), sizeof(NavaidRecord)).close();
}

std::vector<NavaidRecord> NavaidDatabase::scan(char firstCharacter) const {
    const bool standard =
        standardNavaidLetters().find(upperAscii(std::string(1, firstCharacter))[0]) != std::string::npos;
    if (!standard && !fileExists(firstCharacter)) return {};
    return readAllRecords<NavaidRecord>(filePath(firstCharacter));
}

std::vector<NavaidRecord> NavaidDatabase::findByIdent(std::string_view ident) const {
    std::vector<NavaidRecord> found;
    if (ident.empty()) return found;
    const std::string wanted = upperAscii(ident);
    for (const NavaidRecord& record : scan(ident[0]))
        if (upperAscii(record.Ident.view()) == wanted) found.push_back(record);
    return found;
}

std::optional<NavaidDatabase::Found> NavaidDatabase::findByKey(std::string_view key) const {
    if (key.empty()) return std::nullopt;
    const std::vector<NavaidRecord> records = scan(key[0]);
    for (std::size_t i = 0; i < records.size(); ++i)
        if (navaidKey(records[i]) == key) return Found{records[i], i};
    return std::nullopt;
}

void NavaidDatabase::append(const NavaidRecord& record) const {
    const char first = record.Ident.empty() ? ' ' : record.Ident.view()[0];
    const DirectoryLock lock(home_);
    const std::string path = filePath(first);
    if (!dataFileExists(home_, navaidFileName(first))) RecordFile::create(path, sizeof(NavaidRecord)).close();
    appendRecord(path, record);
}

void NavaidDatabase::replace(char firstCharacter, std::size_t n, const NavaidRecord& record) const {
    const DirectoryLock lock(home_);
    replaceRecord(filePath(firstCharacter), n, record);
}

bool NavaidDatabase::remove(std::string_view key) const {
    if (key.empty()) return false;
    const DirectoryLock lock(home_);
    std::vector<NavaidRecord> records = scan(key[0]);
    const auto found = std::find_if(records.begin(), records.end(),
                                    [&](const NavaidRecord& r) { return navaidKey(r) == key; });
    if (found == records.end()) return false;
    records.erase(found);
    writeRecordsSafely(filePath(key[0]), records);
    return true;
}

bool holdsNavaidFile(const std::string& directory) {
    for (char letter : standardNavaidLetters())
        if (dataFileExists(directory, navaidFileName(letter))) return true;
    return false;
}

}  // namespace korvelin
