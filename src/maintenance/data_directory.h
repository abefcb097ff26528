#pragma once
// Where Korvelin's data live: the user's data directory, the data shipped with the
// program, and preparing a data directory from the shipped data (the navaid database
// imported from the OurAirports CSVs, the sample Aircraft.dat and the background picture
// KORVELIN.BMP). The program and `korvelin-cli prepare` prepare a directory the same way.

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "maintenance/ourairports_import.h"

namespace korvelin {

// The shipped data of a program at `executable`: share/korvelin beside the bin directory
// that holds it (/usr/bin/korvelin -> /usr/share/korvelin; the build tree has the same
// layout: build/bin and build/share/korvelin).
std::string sharedDataDirectoryOf(const std::filesystem::path& executable);

// The shipped data of the running program (found from /proc/self/exe).
std::string sharedDataDirectory();

// The user's data directory: $KORVELIN_DATA_DIR when it is set, else
// $XDG_DATA_HOME/korvelin when XDG_DATA_HOME is an absolute path, else
// $HOME/.local/share/korvelin. Empty when there is no home directory to be found.
std::string userDataDirectory();

struct PrepareOptions {
    std::string dataDirectory;
    std::string sharedDirectory;  // ourairports/, Aircraft.dat, KORVELIN.BMP
    std::vector<std::string> regions{"US", "CA"};
    // Called now and then with what is being done and how far along (0 to 100). It may
    // throw to stop the work; the data directory is then left as it was.
    std::function<void(const std::string& stage, int percent)> progress;
};

// What a preparation killed before its end had left in a data directory.
struct InterruptedPreparation {
    bool removedStaging = false;     // the work of a run killed while making the files
    bool finished = false;           // a run killed while moving them into place, finished
    std::vector<std::string> moved;  // the files moved into place now
    std::vector<std::string> kept;   // files not moved, as the directory held them already
};

struct PrepareResult {
    InterruptedPreparation interrupted;     // found before the work began
    bool created = false;                   // the data directory did not exist before
    std::optional<ImportSummary> imported;  // set when the navaid database was imported
    std::vector<std::string> copied;        // the sample files copied, e.g. "Aircraft.dat"
    std::vector<std::string> kept;          // made, but not moved: the directory held them
};

// A data directory that cannot be prepared: the shipped data are missing, the directory
// cannot be made, or its path is taken by a file.
class PrepareError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Prepares `dataDirectory`: imports the navaid database of `regions` when the directory
// holds no navaid file, and copies Aircraft.dat and KORVELIN.BMP when they are missing.
// Nothing there is overwritten. Everything is made in a hidden staging directory inside
// the data directory (never elsewhere) and moved into place only when all of it is
// complete, so an error or an exception from `progress` leaves the data directory as it
// was (one that did not exist, and its missing parents, are removed again). The work is
// done holding the directory's lock. Once every file is made, the staging directory is
// renamed ".korvelin-prepared" and the files are moved out of it: a run killed while
// moving them is finished by the next run, and the staging directory of a run killed
// earlier is removed, the letter files that run left being completed by a new import
// (result.interrupted says what was found). Throws PrepareError, ImportError, IoError
// or DirectoryBusy; the root directory is refused.
PrepareResult prepareDataDirectory(const PrepareOptions& options);

// True when a preparation killed before its end left its work in `dataDirectory`: the
// program's start then prepares the directory again (which finishes or redoes that work)
// even when it holds navaid files.
bool preparationInterrupted(const std::string& dataDirectory);

}  // namespace korvelin
