/*
 * Gives record-level access to "Aircraft.dat". Each call resolves the path again from the home
 * directory and passes fixed-size AircraftRecord reads, replacements and appends to the
 * record-file helpers, so nothing is cached between calls.
 */
#include "storage/aircraft_file.h"

#include "storage/data_paths.h"
#include "storage/record_file.h"

namespace korvelin {

std::string AircraftFile::path() const { return resolveDataPath(home_, "Aircraft.dat"); }

// The count is measured in whole records of sizeof(AircraftRecord), which is 346 bytes.
std::size_t AircraftFile::count() const { return recordCount(path(), sizeof(AircraftRecord)); }

AircraftRecord AircraftFile::read(std::size_t n) const {
    // Zero-initialised before the read fills it.
    AircraftRecord record{};
    readRecord(path(), n, record);
    return record;
}

void AircraftFile::replace(std::size_t n, const AircraftRecord& record) const {
    replaceRecord(path(), n, record);
}

void AircraftFile::append(const AircraftRecord& record) const { appendRecord(path(), record); }

std::string aircraftListLine(const AircraftRecord& record) {
    return record.nNumber.text() + "   " + record.type.text();
}

}  // namespace korvelin
