#include "app/data_home.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "maintenance/data_directory.h"
#include "storage/data_paths.h"

namespace korvelin {

namespace {

constexpr const char* kCaption = "Korvelin";

DataDirectoryChoice failed(ui::Toolkit& toolkit, const std::string& dir, const std::string& reason) {
    toolkit.message(ui::Owner(), "Korvelin could not prepare its data directory\r\r" + dir + "\r\r" + reason,
                    kCaption);
    return {{}, 1};
}

// Finishes (or clears) a preparation of `dir` that was killed before its end, before the
// directory is looked at, and says so; a choice to end with when that failed.
std::optional<DataDirectoryChoice> finishInterrupted(ui::Toolkit& toolkit, const std::string& dir) {
    try {
        const InterruptedPreparation found = finishInterruptedPreparation(dir);
        if (found.finished)
            toolkit.message(ui::Owner(),
                            "The preparation of the data directory\r\r" + dir +
                                "\r\rwas interrupted. It is finished now: " + std::to_string(found.moved.size()) +
                                " files were moved into place.",
                            kCaption);
    } catch (const std::exception& error) {  // IoError, DirectoryBusy, filesystem_error
        return failed(toolkit, dir, error.what());
    }
    return std::nullopt;
}

}  // namespace

DataDirectoryChoice chooseDataDirectory(ui::Toolkit& toolkit, const std::string& workingDirectory,
                                        const std::string& sharedDirectory) {
    const char* chosen = std::getenv("KORVELIN_DATA_DIR");
    const bool named = chosen != nullptr && *chosen != '\0';
    if (!named) {
        if (std::optional<DataDirectoryChoice> failure = finishInterrupted(toolkit, workingDirectory)) return *failure;
        if (navaidDatabaseExists(workingDirectory)) return {withTrailingSlash(workingDirectory)};
    }
    const std::string dir = userDataDirectory();
    if (dir.empty())
        return failed(toolkit, "$XDG_DATA_HOME/korvelin",
                      "No home directory is known: set HOME, or name a directory with KORVELIN_DATA_DIR.");
    if (std::optional<DataDirectoryChoice> failure = finishInterrupted(toolkit, dir)) return *failure;
    if (navaidDatabaseExists(dir)) return {withTrailingSlash(dir)};

    PrepareOptions options;
    options.dataDirectory = dir;
    options.sharedDirectory = sharedDirectory;
    try {
        const bool done = toolkit.runWithProgress(
            ui::Owner(), kCaption, "Preparing the data directory " + dir, [&](ui::Progress& progress) {
                options.progress = [&progress](const std::string& stage, int percent) {
                    progress.report(stage, percent);
                };
                prepareDataDirectory(options);
            });
        if (!done) return {{}, 0};
    } catch (const std::exception& error) {  // PrepareError, ImportError, IoError, filesystem_error
        return failed(toolkit, dir, error.what());
    }
    return {withTrailingSlash(dir)};
}

DataDirectoryChoice enterDataDirectory(ui::Toolkit& toolkit) {
    DataDirectoryChoice choice = chooseDataDirectory(toolkit, currentDirectory(), sharedDataDirectory());
    if (choice.directory.empty()) return choice;
    std::error_code error;
    std::filesystem::current_path(choice.directory, error);
    if (error) return failed(toolkit, choice.directory, "It cannot be entered: " + error.message() + ".");
    return choice;
}

}  // namespace korvelin
