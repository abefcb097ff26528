#pragma once
// The directory Korvelin works in. Started from a desktop menu, its working directory is
// the user's home, where it must not scatter its files; so it chooses:
//   - the directory that KORVELIN_DATA_DIR names, when it is set;
//   - else the working directory, when it holds a navaid database;
//   - else the user's data directory, $XDG_DATA_HOME/korvelin (~/.local/share/korvelin).
// A chosen directory without a navaid database is prepared first, as
// `korvelin-cli prepare` does, under a progress dialog; Cancel leaves it as it was.

#include <string>

#include "ui/toolkit.h"

namespace korvelin {

struct DataDirectoryChoice {
    std::string directory;  // ending in '/'; empty when the program is to end
    int exitStatus = 0;     // then: 0 after Cancel, 1 after a failure that was shown
};

// Chooses (and prepares) the data directory for a program started in
// `workingDirectory`, with the shipped data in `sharedDirectory`.
DataDirectoryChoice chooseDataDirectory(ui::Toolkit& toolkit, const std::string& workingDirectory,
                                        const std::string& sharedDirectory);

// Chooses the data directory and makes it the working directory; the result says
// whether the program goes on (empty directory: it ends with exitStatus).
DataDirectoryChoice enterDataDirectory(ui::Toolkit& toolkit);

}  // namespace korvelin
