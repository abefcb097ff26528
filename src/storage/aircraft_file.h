#pragma once
// "Aircraft.dat" in the home directory: aircraft records in the order they were added;
// a record's number is the aircraft's identity. The program never creates the file.

#include <cstdint>
#include <string>

#include "storage/aircraft_record.h"

namespace korvelin {

class AircraftFile {
public:
    explicit AircraftFile(std::string homeDirectory) : home_(std::move(homeDirectory)) {}

    std::string path() const;
    std::size_t count() const;
    AircraftRecord read(std::size_t n) const;
    void replace(std::size_t n, const AircraftRecord& record) const;
    void append(const AircraftRecord& record) const;

private:
    std::string home_;
};

// The current aircraft (all zero until a record is read into it) and the index of the
// aircraft last selected in the aircraft list.
struct AircraftState {
    AircraftRecord current{};
    std::int16_t selectedIndex = 0;
};

// "N-NUMBER   TYPE", the aircraft's line in the aircraft list.
std::string aircraftListLine(const AircraftRecord& record);

}  // namespace korvelin
