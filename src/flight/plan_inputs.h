#pragma once
// What the altitude and wind entry stores into the flight plan when it is confirmed:
// the OK steps of the altitude/wind selection and of the per-leg altitude and wind
// entries. Edit texts are read up to their control's width and converted as decimal
// integers (text that is not a number gives 0); the dialogs refuse to close on an
// altitude above kMaxAltitudeFt, nothing else is range-checked.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flight/flight_plan.h"
#include "storage/aircraft_record.h"

namespace korvelin {

// Characters read from each edit.
constexpr std::size_t kCruiseAltitudeChars = 5;
constexpr std::size_t kDescentAltitudeChars = 4;
constexpr std::size_t kWindFromChars = 3;
constexpr std::size_t kWindSpeedChars = 2;
constexpr std::size_t kLegAltitudeChars = 5;

// The highest altitude a plan holds: its altitudes are 16-bit, so a higher one would
// wrap to a negative altitude.
constexpr int kMaxAltitudeFt = 32767;

// The refusal of an altitude edit text (read up to `width` characters, as it is stored)
// whose number is above kMaxAltitudeFt, naming the limit; nothing when it fits.
std::optional<std::string> altitudeAboveLimit(std::string_view text, std::size_t width);

// The altitude/wind selection as the user left it.
struct AltitudeWindSelection {
    bool vfrRules = false;
    std::string cruiseAltitude;  // leg 1; an empty text keeps the stored altitude
    bool patternAltitude = false;
    std::string descentAltitude;  // read only when the pattern altitude is not ticked
    std::string departureWindFrom, departureWindSpeed;
    std::string destinationWindFrom, destinationWindSpeed;
};
void storeAltitudeWindSelection(FlightPlan& plan, const AltitudeWindSelection& selection);

// The report speed words follow the aircraft just read: knots or miles per hour.
void setReportSpeedUnit(FlightPlan& plan, const AircraftRecord& aircraft);

// Per-leg altitudes: rows[i] is the text of the row of leg i + 1. Legs 2 to legCount are
// stored (the first row belongs to the selection); nothing when legCount < 2. A leg
// without a row (the dialog has 16) keeps its stored altitude.
void storeLegAltitudes(FlightPlan& plan, int legCount, const std::vector<std::string>& rows);

struct WindRow {
    std::string from;
    std::string speed;
};
// Per-leg winds: legs 1 to legCount + 1 (within the plan's entries), leg i + 1 from
// rows[i]; a leg without a row (the dialog has 16) keeps its stored wind.
void storeLegWinds(FlightPlan& plan, int legCount, const std::vector<WindRow>& rows);

}  // namespace korvelin
