#pragma once
// The navaid database update: merges a newer navaid database (a directory of letter
// files) into the one in use, letter file by letter file, asking about every navaid the
// current database lacks and every navaid whose data changed.
//
// A letter is examined when its two files carry different last-modification stamps and
// the new file holds a record. The records of one UpdateKey are matched pairwise: a new
// record first claims an equal current record of its key (equal in the compared fields;
// the first not yet claimed, in file order) and raises no question; the new records
// left pair in file order with the current records of the key not yet claimed, and a
// difference is the question (Update replaces that one record, Add appends the new
// one); new records still left are new navaids. Current records never claimed stay as
// they are. A current letter file that is empty takes the whole new file without a
// question. After a change, the current file takes the stamp of the new one, so a later
// run passes over the letter until one of the two files changes again.
//
// Both letter files of a letter are read through a navaid snapshot of that letter
// (storage/navaid_snapshot.h), whose UpdateKey index pairs the records; the current one
// is written back whole through it (a temporary file renamed over it), only while it is
// still the file read. The update holds the lock of the current directory
// (storage/directory_lock.h) while it runs. The new database is only read.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "storage/io_error.h"
#include "storage/navaid_record.h"

namespace korvelin {

enum class ChangedAnswer { Add, Update, Skip, Abort };

// The questions of the update; the dialogs ask the user, the command line and the tests
// answer from a script.
class UpdateQuestions {
public:
    virtual ~UpdateQuestions() = default;
    // A new navaid that the current letter file lacks: true appends it.
    virtual bool addNewNavaid(const NavaidRecord& found) = 0;
    // The same navaid (equal UpdateKey) with other data. Add appends the new version,
    // Update writes it over the current one, Abort ends the update where it stands.
    virtual ChangedAnswer changedNavaid(const NavaidRecord& current, const NavaidRecord& found) = 0;
};

struct LetterUpdate {
    char letter = '0';
    bool copiedWhole = false;  // the current file was empty and took every new record
    std::size_t added = 0;
    std::size_t updated = 0;
    std::size_t skipped = 0;  // new navaids not added and changes skipped
    std::size_t asked = 0;    // questions asked
    bool written = false;     // the current file was written
    // Equal in what was done (the letter, the copy and the three counts).
    bool operator==(const LetterUpdate& o) const {
        return letter == o.letter && copiedWhole == o.copiedWhole && added == o.added && updated == o.updated &&
               skipped == o.skipped;
    }
};

struct UpdateOutcome {
    bool identical = false;  // no letter needed examining, or nothing differed in any
    bool aborted = false;
    std::vector<LetterUpdate> letters;  // the letters examined, in order
};

enum class NavaidChange { Added, Updated };

struct UpdateOptions {
    bool dryRun = false;  // ask and count as usual, but write and create nothing
    // Told of each navaid added (a whole-file copy's too) or updated (its new version) in
    // the letter file of `letter`, as it is counted; a dry run tells what it would do.
    std::function<void(char letter, NavaidChange change, const NavaidRecord& navaid)> changed{};
};

// An input/output error that stopped the update part-way; its text also names the
// letter files already merged and says that running the merge again finishes the rest.
class UpdateStopped : public IoError {
public:
    UpdateStopped(const IoError& cause, const std::string& writtenLetters);
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// Merges the navaid database in `newDirectory` into the one in `currentDirectory` (both
// existing directories ending in '/'). A letter file missing in the new database counts
// as empty; one missing in the current database is created empty. A current letter file
// that is to be examined and cannot be written is refused before anything is asked (an
// IoError naming it). An input/output error while merging is an UpdateStopped; what was
// written before it stays written. A DirectoryBusy when another program holds the lock.
UpdateOutcome updateNavaidDatabase(const std::string& currentDirectory, const std::string& newDirectory,
                                   UpdateQuestions& questions, const UpdateOptions& options = {});

// True when any of the compared fields differ as texts: the position, MagVar,
// Elevation, and every runway, frequency and ILS slot (not Name, TypeText, Scenery or
// Comments).
bool comparedFieldsDiffer(const NavaidRecord& a, const NavaidRecord& b);

}  // namespace korvelin
