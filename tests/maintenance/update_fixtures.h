#pragma once
// Navaid databases for the update tests: letter files with chosen stamps, and scripted
// answers that write down every question asked.

#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "storage/file_stamp.h"
#include "maintenance/navaid_update.h"
#include "support/temp_dir.h"

namespace korvelin {

// "A: copied 3 added 0 updated 0 skipped" in test failures.
void PrintTo(const LetterUpdate& letter, std::ostream* out);

}  // namespace korvelin

namespace korvelin::test {

inline const FileStamp kOldStamp{1'600'000'000, 111};
inline const FileStamp kNewStamp{1'700'000'000, 222'333'444};

// A VOR "NAME" in state NV at 39°10' N 119°20' W whose Elevation tells versions apart.
NavaidRecord vor(const std::string& ident, const std::string& elevation = "100");

// Writes `records` as the letter file "<letter>.IDX" of `dir` and gives it `stamp`.
void writeLetter(const TempDir& dir, char letter, const std::vector<NavaidRecord>& records,
                 const FileStamp& stamp);
std::vector<NavaidRecord> readLetter(const TempDir& dir, char letter);
FileStamp stampOf(const TempDir& dir, char letter);

// "ABC NV V 100": Ident, State, TypeCode and Elevation.
std::string describe(const NavaidRecord& record);

// Answers from queues, then the defaults; `asked` lists every question:
// "add ABC NV V 100" and "compare ABC NV V 100 / ABC NV V 200" (current / new).
class ScriptedAnswers final : public UpdateQuestions {
public:
    std::deque<bool> adds;
    std::deque<ChangedAnswer> changes;
    bool addByDefault = true;
    ChangedAnswer changeByDefault = ChangedAnswer::Update;
    std::vector<std::string> asked;

    bool addNewNavaid(const NavaidRecord& found) override;
    ChangedAnswer changedNavaid(const NavaidRecord& current, const NavaidRecord& found) override;
};

}  // namespace korvelin::test
