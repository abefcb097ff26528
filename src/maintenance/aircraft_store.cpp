#include "maintenance/aircraft_store.h"

#include "storage/aircraft_file.h"
#include "storage/data_paths.h"
#include "storage/record_file.h"

namespace korvelin {

namespace {
constexpr const char* kAircraftFileName = "Aircraft.dat";
}

AircraftRecord readAircraft(const std::string& homeDirectory, std::size_t n) {
    return AircraftFile(homeDirectory).read(n);
}

bool hasAircraft(const std::string& homeDirectory) {
    return dataFileExists(homeDirectory, kAircraftFileName) && AircraftFile(homeDirectory).count() > 0;
}

void appendAircraft(const std::string& homeDirectory, const AircraftRecord& record) {
    if (!dataFileExists(homeDirectory, kAircraftFileName))
        RecordFile::create(homeDirectory + kAircraftFileName, sizeof(AircraftRecord)).close();
    AircraftFile(homeDirectory).append(record);
}

void replaceAircraft(const std::string& homeDirectory, std::size_t n, const AircraftRecord& record) {
    AircraftFile(homeDirectory).replace(n, record);
}

}  // namespace korvelin
