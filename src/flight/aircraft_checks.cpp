/*
 * Two checks of an aircraft record, each returning the message to show or none.
 * planningFiguresCheck runs cruiseAirspeedCheck first, so an empty or "0" cruise airspeed always
 * gets that check's wording. Only then are the four figures tested as numbers, in table order.
 */
#include "flight/aircraft_checks.h"

#include <string>
#include <string_view>

#include "storage/conversions.h"

namespace korvelin {

std::optional<UserMessage> cruiseAirspeedCheck(const AircraftRecord& record) {
    const std::string_view cruise = record.ias[1].view();
    // The test is on the text only: "00" is neither empty nor "0" and passes here, leaving any
    // numeric test to planningFiguresCheck.
    if (!cruise.empty() && cruise != "0") return std::nullopt;
    return UserMessage{"AIRCRAFT DATA ERROR",
                       "The CRUISE INDICATED AIRSPEED for the " + record.type.text() +
                           " has not been entered or is zero.\n\nPlease correct this before continuing."};
}

std::optional<UserMessage> planningFiguresCheck(const AircraftRecord& record) {
    if (auto message = cruiseAirspeedCheck(record)) return message;
    // The table's order decides which field is named when several fail. The cruise airspeed is
    // listed again so that text cruiseAirspeedCheck lets through is still tested as a number.
    const struct {
        const char* name;
        std::string_view text;
    } fields[] = {
        {"TAKEOFF RATE", record.takeoffRate.view()},
        {"CLIMB RATE", record.climbRate.view()},
        {"TAKEOFF INDICATED AIRSPEED", record.ias[0].view()},
        {"CRUISE INDICATED AIRSPEED", record.ias[1].view()},
    };
    // A field fails when textToInt reads its text as zero or less. The message quotes the stored
    // text so the user sees what to correct.
    for (const auto& field : fields)
        if (textToInt(field.text) <= 0)
            return UserMessage{"AIRCRAFT DATA ERROR", std::string("The ") + field.name + " for the " +
                                                          record.type.text() + " is not a positive number (\"" +
                                                          std::string(field.text) +
                                                          "\").\n\nPlease correct this before continuing."};
    return std::nullopt;
}

}  // namespace korvelin
