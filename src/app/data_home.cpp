/*
 * Picks the data directory at start-up and prepares it when it holds no usable navaid database.
 * chooseDataDirectory looks at the working directory only when KORVELIN_DATA_DIR is unset or
 * empty, and otherwise goes straight to userDataDirectory(). A directory whose navaid files were
 * left by an interrupted preparation is passed to prepared again. prepared runs
 * prepareDataDirectory inside the toolkit's progress dialog, failed shows an error, and
 * enterDataDirectory makes the chosen directory the working one.
 */
#include "app/data_home.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "maintenance/data_directory.h"
#include "storage/data_paths.h"

namespace korvelin {

namespace {

constexpr const char* kCaption = "Korvelin";

// Returns an empty directory with exit status 1, after one message naming the directory and the
// reason.
DataDirectoryChoice failed(ui::Toolkit& toolkit, const std::string& dir, const std::string& reason) {
    toolkit.message(ui::Owner(), "Korvelin could not prepare its data directory\n\n" + dir + "\n\n" + reason,
                    kCaption);
    return {{}, 1};
}

// Prepares `dir` under the progress dialog. A preparation killed before its end, found
// there, is finished or done again, and said so.
DataDirectoryChoice prepared(ui::Toolkit& toolkit, const std::string& dir,
                             const std::string& sharedDirectory) {
    PrepareOptions options;
    options.dataDirectory = dir;
    options.sharedDirectory = sharedDirectory;
    PrepareResult result;
    try {
        // runWithProgress returns false on Cancel; the program then ends with status 0 and no
        // message.
        const bool done = toolkit.runWithProgress(
            ui::Owner(), kCaption, "Preparing the data directory " + dir, [&](ui::Progress& progress) {
                // Each stage name and percentage from the preparation is passed straight on to the
                // dialog.
                options.progress = [&progress](const std::string& stage, int percent) {
                    progress.report(stage, percent);
                };
                result = prepareDataDirectory(options);
            });
        if (!done) return {{}, 0};
    } catch (const std::exception& error) {  // PrepareError, ImportError, IoError, filesystem_error
        return failed(toolkit, dir, error.what());
    }
    // The user is told only when this preparation finished or cleaned up an earlier interrupted
    // one.
    if (result.interrupted.finished || result.interrupted.removedStaging)
        toolkit.message(ui::Owner(),
                        "The preparation of the data directory\n\n" + dir +
                            "\n\nhad been interrupted. It is finished now.",
                        kCaption);
    return {withTrailingSlash(dir)};
}

}  // namespace

DataDirectoryChoice chooseDataDirectory(ui::Toolkit& toolkit, const std::string& workingDirectory,
                                        const std::string& sharedDirectory) {
    // An empty KORVELIN_DATA_DIR counts as unset.
    const char* chosen = std::getenv("KORVELIN_DATA_DIR");
    const bool named = chosen != nullptr && *chosen != '\0';
    if (!named && navaidDatabaseExists(workingDirectory))
        return preparationInterrupted(workingDirectory)
                   ? prepared(toolkit, workingDirectory, sharedDirectory)
                   : DataDirectoryChoice{withTrailingSlash(workingDirectory)};
    const std::string dir = userDataDirectory();
    // An empty result means no user data directory could be worked out, so the message names the
    // default path instead.
    if (dir.empty())
        return failed(toolkit, "$XDG_DATA_HOME/korvelin",
                      "No home directory is known: set HOME, or name a directory with KORVELIN_DATA_DIR.");
    // Navaid files left by a preparation killed before its end are no database yet.
    if (navaidDatabaseExists(dir) && !preparationInterrupted(dir)) return {withTrailingSlash(dir)};
    return prepared(toolkit, dir, sharedDirectory);
}

DataDirectoryChoice enterDataDirectory(ui::Toolkit& toolkit) {
    DataDirectoryChoice choice = chooseDataDirectory(toolkit, currentDirectory(), sharedDataDirectory());
    if (choice.directory.empty()) return choice;
    std::error_code error;
    // The error_code overload reports failure instead of throwing, which leads to exit status 1.
    std::filesystem::current_path(choice.directory, error);
    if (error) return failed(toolkit, choice.directory, "It cannot be entered: " + error.message() + ".");
    return choice;
}

}  // namespace korvelin
