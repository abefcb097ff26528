/*
 * Keeps the one setup record in the given directory: presence and damage are judged by its count
 * of whole records, reads use record 0, and writes go through writeFileSafely.
 */
#include "storage/setup_file.h"

#include <optional>

#include "storage/data_paths.h"
#include "storage/record_file.h"
#include "storage/safe_write.h"

namespace korvelin {

namespace {
// The number of whole records of "setup.dat"; nothing when it is missing.
std::optional<std::size_t> setupRecords(const std::string& directory) {
    if (!dataFileExists(directory, "SETUP.DAT")) return std::nullopt;
    // Only whole records count: a 50-byte file gives 0.
    return recordCount(resolveDataPath(directory, "setup.dat"), sizeof(SetupRecord));
}
}  // namespace

bool setupExists(const std::string& directory) { return setupRecords(directory).value_or(0) > 0; }

// A missing file gives an empty optional, which is not equal to 0, so only a present file with no
// whole record counts as damaged.
bool setupDamaged(const std::string& directory) { return setupRecords(directory) == std::size_t{0}; }

SetupRecord readSetup(const std::string& directory) {
    SetupRecord record{};
    readRecord(resolveDataPath(directory, "setup.dat"), 0, record);
    return record;
}

void writeSetup(const std::string& directory, const SetupRecord& record) {
    writeFileSafely(resolveDataPath(directory, "Setup.Dat"), &record, sizeof(SetupRecord));
}

}  // namespace korvelin
