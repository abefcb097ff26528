#pragma once
// "setup.dat" in the current working directory: one setup record. A missing file means
// no setup (the setup dialog asks for one).

#include <string>

#include "storage/setup_record.h"

namespace korvelin {

// `directory` is the current working directory, ending in '/'.
// A file shorter than one record (a write cut short) counts as missing.
bool setupExists(const std::string& directory);
// True when "setup.dat" is there but shorter than one record.
bool setupDamaged(const std::string& directory);
// Reads record 0 (only the first 77 bytes of a longer file); a missing or short file
// is an IoError.
SetupRecord readSetup(const std::string& directory);
// Makes the file hold the one record, written to a temporary file and renamed over the
// old one (a failed write leaves the old setup whole).
void writeSetup(const std::string& directory, const SetupRecord& record);

}  // namespace korvelin
