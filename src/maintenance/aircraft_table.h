#pragma once
// The sample aircraft of data/aircraft.txt: a text table of "key: value" blocks turned
// into aircraft records, every figure stored as text as the entry dialogs store it.

#include <stdexcept>
#include <string_view>
#include <vector>

#include "storage/aircraft_record.h"

namespace korvelin {

// A table line that cannot be used; the message names the line.
class AircraftTableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One record per block, in table order. Unknown keys, values that do not fit their
// field, a missing required key or cruise steps out of order are AircraftTableErrors.
std::vector<AircraftRecord> parseAircraftTable(std::string_view text);

}  // namespace korvelin
