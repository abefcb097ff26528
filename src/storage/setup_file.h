#pragma once
// "setup.dat" in the current working directory: one setup record. A missing file means
// no setup (the setup dialog asks for one).

#include <string>

#include "storage/setup_record.h"

namespace korvelin {

// `directory` is the current working directory, ending in '/'.
bool setupExists(const std::string& directory);
// Reads record 0 (only the first 77 bytes of a longer file); a missing or short file
// is an IoError.
SetupRecord readSetup(const std::string& directory);
// Creates the file anew and writes the one record.
void writeSetup(const std::string& directory, const SetupRecord& record);

}  // namespace korvelin
