/*
 * Fixtures for the navaid update tests. They build VOR records, write per-letter navaid files and
 * give them chosen stamps, and read those files and stamps back. ScriptedAnswers stands in for the
 * user: it logs each question as text, then answers from its queues until they run out, and after
 * that from its defaults. PrintTo lets gtest print LetterUpdate values readably when an
 * expectation fails.
 */
#include "update_fixtures.h"

#include "storage/navaid_database.h"
#include "storage/record_file.h"
#include "support/records.h"

namespace korvelin {

void PrintTo(const LetterUpdate& letter, std::ostream* out) {
    *out << letter.letter << ":" << (letter.copiedWhole ? " copied" : "") << " " << letter.added << " added "
         << letter.updated << " updated " << letter.skipped << " skipped";
}

}  // namespace korvelin

namespace korvelin::test {

NavaidRecord vor(const std::string& ident, const std::string& elevation) {
    return navaid(ident, "NAME", "NV", "V", 39, 10, 119, 20, "14E", elevation);
}

void writeLetter(const TempDir& dir, char letter, const std::vector<NavaidRecord>& records,
                 const FileStamp& stamp) {
    const std::string path = dir.file(navaidFileName(letter));
    writeAllRecords(path, records);
    // The stamp is set last, so the write itself cannot replace the chosen stamp.
    setFileStamp(path, stamp);
}

std::vector<NavaidRecord> readLetter(const TempDir& dir, char letter) {
    return readAllRecords<NavaidRecord>(dir.file(navaidFileName(letter)));
}

FileStamp stampOf(const TempDir& dir, char letter) {
    // A file with no readable stamp gives {-1, -1}, which matches neither kOldStamp nor kNewStamp.
    return readFileStamp(dir.file(navaidFileName(letter))).value_or(FileStamp{-1, -1});
}

std::string describe(const NavaidRecord& record) {
    return record.Ident.text() + " " + record.State.text() + " " + record.TypeCode.text() + " " +
           record.Elevation.text();
}

bool ScriptedAnswers::addNewNavaid(const NavaidRecord& found) {
    // The question is logged before it is answered, so `asked` also lists questions answered by
    // default.
    asked.push_back("add " + describe(found));
    if (adds.empty()) return addByDefault;
    const bool answer = adds.front();
    adds.pop_front();
    return answer;
}

ChangedAnswer ScriptedAnswers::changedNavaid(const NavaidRecord& current, const NavaidRecord& found) {
    asked.push_back("compare " + describe(current) + " / " + describe(found));
    // Once the queue is empty, every later comparison gets changeByDefault, which is Update unless
    // the test sets it.
    if (changes.empty()) return changeByDefault;
    const ChangedAnswer answer = changes.front();
    changes.pop_front();
    return answer;
}

}  // namespace korvelin::test
