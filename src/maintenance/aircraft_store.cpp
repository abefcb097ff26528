#include "maintenance/aircraft_store.h"

#include <cstring>
#include <vector>

#include "storage/aircraft_file.h"
#include "storage/data_paths.h"
#include "storage/directory_lock.h"
#include "storage/io_error.h"
#include "storage/record_file.h"
#include "storage/safe_write.h"

namespace korvelin {

namespace {

constexpr const char* kAircraftFileName = "Aircraft.dat";

// Every aircraft of the file; none when it is missing.
std::vector<AircraftRecord> allAircraft(const std::string& home) {
    if (!dataFileExists(home, kAircraftFileName)) return {};
    return readAllRecords<AircraftRecord>(AircraftFile(home).path());
}

}  // namespace

AircraftRecord readAircraft(const std::string& homeDirectory, std::size_t n) {
    return AircraftFile(homeDirectory).read(n);
}

bool hasAircraft(const std::string& homeDirectory) {
    return dataFileExists(homeDirectory, kAircraftFileName) && AircraftFile(homeDirectory).count() > 0;
}

// The whole file is written to a temporary file and renamed over the old one, so a full
// disk never leaves a part of it.
// The file is read under the directory's lock right before it is written, so what
// another program wrote before is kept.
void appendAircraft(const std::string& homeDirectory, const AircraftRecord& record) {
    const DirectoryLock lock(homeDirectory);
    std::vector<AircraftRecord> records = allAircraft(homeDirectory);
    records.push_back(record);
    writeRecordsSafely(AircraftFile(homeDirectory).path(), records);
}

bool replaceAircraft(const std::string& homeDirectory, std::size_t n, const AircraftRecord& record,
                     const AircraftRecord& asRead) {
    const DirectoryLock lock(homeDirectory);
    std::vector<AircraftRecord> records = readAllRecords<AircraftRecord>(AircraftFile(homeDirectory).path());
    if (n >= records.size()) throw IoError(ioerr::kReadError, AircraftFile(homeDirectory).path());
    const bool changedMeanwhile = std::memcmp(&records[n], &asRead, sizeof asRead) != 0;
    records[n] = record;
    writeRecordsSafely(AircraftFile(homeDirectory).path(), records);
    return changedMeanwhile;
}

}  // namespace korvelin
