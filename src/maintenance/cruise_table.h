#pragma once
// The cruise airspeed table of an aircraft (IAS table entries 1 to 50, the cruise IAS at
// each thousand feet) as the ten rows of altitude and IAS that the user edits: a step
// function of altitude whose first step is always 1,000 ft.

#include <array>
#include <string>
#include <vector>

#include "storage/aircraft_record.h"

namespace korvelin {

constexpr int kCruiseRows = 10;
constexpr int kCruiseLevels = 50;

// One row as typed: the altitude in feet and the IAS. Row 1's altitude is never read.
struct CruiseRow {
    std::string altitudeFt;
    std::string ias;
    bool operator==(const CruiseRow&) const = default;
};
using CruiseRows = std::array<CruiseRow, kCruiseRows>;

// The rows that show a stored table: row 1 is "1000" with entry 1, then one row per change
// of IAS going up (altitude k x 1000 with entry k). Changes beyond the tenth row are not
// shown. Unused rows are empty.
CruiseRows cruiseRowsOf(const AircraftRecord& aircraft);

// The thousand-feet level a row's altitude text stands for: the whole number after
// leading blanks (0 when the text is not one) divided by 1000, halves away from zero.
// 0 ends the table; any other level is kept within 1..50.
int cruiseLevel(const std::string& altitudeFt);

// Rebuilds IAS entries 1 to 50 from the rows: each row's IAS holds from its level up to
// the level before the next row's; the last row read holds to 50,000 ft. An empty (or
// zero) altitude ends the rows. Entry 0 and every other field are left alone.
void applyCruiseRows(AircraftRecord& aircraft, const CruiseRows& rows);

}  // namespace korvelin
