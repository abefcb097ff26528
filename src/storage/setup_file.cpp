#include "storage/setup_file.h"

#include "storage/data_paths.h"
#include "storage/record_file.h"

namespace korvelin {

bool setupExists(const std::string& directory) { return dataFileExists(directory, "SETUP.DAT"); }

SetupRecord readSetup(const std::string& directory) {
    SetupRecord record{};
    readRecord(resolveDataPath(directory, "setup.dat"), 0, record);
    return record;
}

void writeSetup(const std::string& directory, const SetupRecord& record) {
    RecordFile file = RecordFile::create(resolveDataPath(directory, "Setup.Dat"), sizeof(SetupRecord));
    file.write(&record);
    file.close();
}

}  // namespace korvelin
