#include "storage/aircraft_file.h"

#include "storage/conversions.h"
#include "storage/data_paths.h"
#include "storage/record_file.h"

namespace korvelin {

std::string AircraftFile::path() const { return resolveDataPath(home_, "Aircraft.dat"); }

std::size_t AircraftFile::count() const { return recordCount(path(), sizeof(AircraftRecord)); }

AircraftRecord AircraftFile::read(std::size_t n) const {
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

std::optional<UserMessage> cruiseAirspeedCheck(const AircraftRecord& record) {
    const std::string_view cruise = record.ias[1].view();
    if (!cruise.empty() && cruise != "0") return std::nullopt;
    return UserMessage{"AIRCRAFT DATA ERROR",
                       "The CRUISE INDICATED AIRSPEED for the " + record.type.text() +
                           " has not been entered or is zero.\r\rPlease correct this before continuing."};
}

}  // namespace korvelin

namespace korvelin {

std::optional<UserMessage> planningFiguresCheck(const AircraftRecord& record) {
    if (auto message = cruiseAirspeedCheck(record)) return message;
    const struct {
        const char* name;
        std::string_view text;
    } fields[] = {
        {"TAKEOFF RATE", record.takeoffRate.view()},
        {"CLIMB RATE", record.climbRate.view()},
        {"TAKEOFF INDICATED AIRSPEED", record.ias[0].view()},
        {"CRUISE INDICATED AIRSPEED", record.ias[1].view()},
    };
    for (const auto& field : fields)
        if (textToInt(field.text) <= 0)
            return UserMessage{"AIRCRAFT DATA ERROR", std::string("The ") + field.name + " for the " +
                                                          record.type.text() + " is not a positive number (\"" +
                                                          std::string(field.text) +
                                                          "\").\r\rPlease correct this before continuing."};
    return std::nullopt;
}

}  // namespace korvelin
