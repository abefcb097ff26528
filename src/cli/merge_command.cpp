// korvelin-cli merge: the navaid database update (Add Nav) with the answers given as
// options instead of asked in dialogs.
#include <filesystem>
#include <iostream>
#include <map>
#include <system_error>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "maintenance/navaid_update.h"
#include "storage/data_paths.h"
#include "storage/io_error.h"
#include "storage/navaid_database.h"

namespace korvelin::cli {

namespace {

// The usage text handed to the command registration along with the name and summary. It is not
// printed by runMerge itself. Its exit statuses match what runMerge returns: 1 for a bad
// directory, 2 for a thrown UsageError.
constexpr const char* kUsage =
    "Usage: korvelin-cli merge --home DIR --new DIR [--new-navaids add|skip]\n"
    "                          [--changed update|add|skip] [--dry-run] [--quiet]\n\n"
    "Merges the navaid database in the --new directory into the one in the --home\n"
    "directory, as Utilities > Add Nav does. Letter files whose two files carry the same\n"
    "modification time are passed over; a current letter file that is empty takes the whole\n"
    "new one. A changed file takes the new file's modification time, so the next merge\n"
    "passes over it until one of the two changes again. The new database is only read.\n"
    "The airport codes of the new database (SIMCODES.TAB) are merged into the current one's.\n\n"
    "  --home DIR          the database to update (your data directory); --current DIR\n"
    "                      is the same option by its older name\n"
    "  --new DIR           the newer database, e.g. from 'korvelin-cli import ourairports'\n"
    "  --new-navaids WHAT  a navaid the current database lacks: add it (default) or skip it\n"
    "  --changed WHAT      a navaid (same identifier, state and type) whose position,\n"
    "                      elevation, variation, frequencies, ILS or runways differ: update\n"
    "                      the current one (default), add the new one beside it, or skip it\n"
    "  --dry-run           count what would be done, write nothing\n"
    "  --quiet             print the counts per letter file only, not each navaid\n\n"
    "It prints one line per letter file in which navaids were added, updated or skipped,\n"
    "each followed by the navaids added and updated (ID, name, state, type), or \"All\n"
    "Navaid Database Files are Identical\" when nothing differs.\n\n"
    "Exit status: 0 merged, 1 a path that is not a directory or an input/output error,\n"
    "2 bad arguments.\n";

// Answers every question the same way.
class OptionAnswers final : public UpdateQuestions {
public:
    // Both answers are fixed at construction and given back unchanged for the whole merge.
    OptionAnswers(bool addNew, ChangedAnswer changed) : addNew_(addNew), changed_(changed) {}
    // The navaid is ignored: every navaid that the current database lacks gets the --new-navaids
    // answer.
    bool addNewNavaid(const NavaidRecord&) override { return addNew_; }
    // Neither record is looked at: every changed navaid gets the --changed answer.
    ChangedAnswer changedNavaid(const NavaidRecord&, const NavaidRecord&) override { return changed_; }

private:
    bool addNew_;
    ChangedAnswer changed_;
};

// Returns an empty string as the failure signal for an empty path or a path that is_directory
// rejects. The error_code overload is used, so a failed filesystem query counts as "not a
// directory" and does not throw. Otherwise it returns the path with a trailing slash.
std::string directoryOption(const std::string& path) {
    std::error_code error;
    if (path.empty() || !std::filesystem::is_directory(path, error)) return {};
    return withTrailingSlash(path);
}

// Every option value is checked before any path is touched, so bad arguments throw UsageError
// before anything is read or written. It then checks the directories, merges, and prints
// per-letter counts.
int runMerge(const std::vector<std::string>& args) {
    // --current is the older name of --home; valueOrAlias takes whichever of the two was given.
    const Arguments arguments(args, {"--home", "--current", "--new", "--new-navaids", "--changed"},
                              {"--dry-run", "--quiet"});
    if (!arguments.positional().empty())
        throw UsageError("unexpected argument '" + arguments.positional().front() + "'");
    // An option that is left out takes its default: --new-navaids add, --changed update.
    const std::string newNavaids = arguments.value("--new-navaids").value_or("add");
    if (newNavaids != "add" && newNavaids != "skip")
        throw UsageError("--new-navaids wants add or skip, not '" + newNavaids + "'");
    const std::string changed = arguments.value("--changed").value_or("update");
    if (changed != "update" && changed != "add" && changed != "skip")
        throw UsageError("--changed wants update, add or skip, not '" + changed + "'");
    const std::optional<std::string> currentPath = valueOrAlias(arguments, "--home", "--current");
    if (!currentPath) throw UsageError("missing option --home (the database to update)");
    const std::string newPath = arguments.required("--new");
    const std::string currentDirectory = directoryOption(*currentPath);
    const std::string newDirectory = directoryOption(newPath);
    // The current directory is checked before the new one, so only the first bad path is reported.
    // For example, with both bad, only the --home path is named and the exit status is 1.
    for (const auto& [directory, path] : {std::pair{currentDirectory, *currentPath}, {newDirectory, newPath}})
        if (directory.empty()) {
            std::cerr << "korvelin-cli merge: '" << terminalText(shortenedPath(path)) << "' is not a directory\n";
            return 1;
        }

    // This runs before the update, so a new directory with no letter file changes nothing in the
    // current database.
    if (!holdsNavaidFile(newDirectory)) {
        std::cerr << "korvelin-cli merge: " << terminalText(shortenedPath(newDirectory))
                  << " holds no navaid letter file (0.IDX to 9.IDX, A.IDX to Z.IDX); nothing to merge\n";
        return 1;
    }
    // Both strings were already validated, so the last branch can only be "skip".
    OptionAnswers answers(newNavaids == "add", changed == "update" ? ChangedAnswer::Update
                                               : changed == "add"  ? ChangedAnswer::Add
                                                                   : ChangedAnswer::Skip);
    UpdateOptions options;
    options.dryRun = arguments.has("--dry-run");
    // The navaids added and updated, per letter, in the order it happened.
    std::map<char, std::vector<std::string>> named;
    if (!arguments.has("--quiet"))
        options.changed = [&named](char letter, NavaidChange change, const NavaidRecord& navaid) {
            named[letter].push_back((change == NavaidChange::Added ? "  added    " : "  updated  ") +
                                    terminalText(navaidLine(navaid)));
        };
    // The answers object and the options are both used during this one call. The dry-run flag is
    // passed in options.
    const UpdateOutcome outcome = updateNavaidDatabase(currentDirectory, newDirectory, answers, options);
    bool anyDiffered = false;
    for (const LetterUpdate& letter : outcome.letters) {
        // A letter whose counts are all zero is skipped entirely, so identical files print
        // nothing.
        if (letter.added + letter.updated + letter.skipped == 0) continue;  // nothing differed
        anyDiffered = true;
        std::cout << navaidFileName(letter.letter) << ": " << letter.added << " added";
        // When the whole new file was copied into an empty current file, only the added count is
        // meaningful.
        if (letter.copiedWhole)
            std::cout << " (the current file was empty)\n";
        else
            std::cout << ", " << letter.updated << " updated, " << letter.skipped << " skipped\n";
        // operator[] inserts an empty vector for a letter with no recorded lines, as happens under
        // --quiet. The loop then prints nothing for that letter.
        for (const std::string& line : named[letter.letter]) std::cout << line << "\n";
    }
    // This is printed only when no letter had anything added, updated or skipped. It exits 0, as a
    // completed merge does.
    if (!anyDiffered) {
        std::cout << "All Navaid Database Files are Identical\n";
        return 0;
    }
    // The dry-run notice appears only when some letter differed; the identical case has already
    // returned.
    if (options.dryRun) std::cout << "Dry run: nothing was written.\n";
    return 0;
}

const CommandRegistration registration{
    {"merge", "merge a newer navaid database into the current one (merge --home DIR --new DIR)",
     runMerge, kUsage}};

}  // namespace

}  // namespace korvelin::cli
