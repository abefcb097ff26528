#include "storage/setup_file.h"

#include "storage/data_paths.h"
#include "storage/record_file.h"
#include "storage/safe_write.h"

namespace korvelin {

bool setupExists(const std::string& directory) { return dataFileExists(directory, "SETUP.DAT"); }

SetupRecord readSetup(const std::string& directory) {
    SetupRecord record{};
    readRecord(resolveDataPath(directory, "setup.dat"), 0, record);
    return record;
}

void writeSetup(const std::string& directory, const SetupRecord& record) {
    writeFileSafely(resolveDataPath(directory, "Setup.Dat"), &record, sizeof(SetupRecord));
}

}  // namespace korvelin
