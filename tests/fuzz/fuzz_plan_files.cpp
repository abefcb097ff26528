// The aircraft, route and setup files with the navaid files they name, read and planned
// as korvelin-cli plan does. The input's parts (fuzz_support.h): Aircraft.dat, ROUTE.DAT,
// setup.dat, then any number of letter files, each its letter followed by its bytes.
#include "flight/aircraft_checks.h"
#include "flight/flight_route.h"
#include "flight/plan_sequence.h"
#include "fuzz_support.h"
#include "storage/aircraft_file.h"
#include "storage/io_error.h"
#include "storage/navaid_database.h"
#include "storage/navaid_snapshot.h"
#include "storage/record_file.h"
#include "storage/route_files.h"

using namespace korvelin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchDir home;
    // The directory is static, so letter files written for an earlier input would otherwise be
    // read along with this one's.
    home.clear();
    const std::vector<std::string_view> parts = fuzz::splitParts(fuzz::asText(data, size));
    const char* const names[] = {"Aircraft.dat", "ROUTE.DAT", "setup.dat"};
    // The first three parts are the fixed files; every later part is a letter file whose first
    // byte names the letter and whose remaining bytes are its content.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i < 3) {
            fuzz::writeFile(home.file(names[i]), parts[i]);
        } else if (!parts[i].empty()) {
            // Empty parts are skipped because they have no letter byte; a letter given twice keeps
            // its last bytes.
            fuzz::writeFile(home.file(navaidFileName(parts[i][0])), parts[i].substr(1));
        }
    }
    // FlightPlanError and IoError are the accepted refusals; any other exception escapes to the
    // fuzzer.
    try {
        // Each aircraft record goes through the list line and both checks, whatever its fields
        // hold.
        for (const AircraftRecord& aircraft : readAllRecords<AircraftRecord>(home.file("Aircraft.dat"))) {
            (void)aircraftListLine(aircraft);
            (void)cruiseAirspeedCheck(aircraft);
            (void)planningFiguresCheck(aircraft);
        }
        // The snapshot holds the letter files written above; the route from ROUTE.DAT is then
        // resolved against it.
        const NavaidSnapshot navaids = NavaidSnapshot::load(home.path());
        (void)loadFlightRoute(navaids, WorkingRoute(home.path()).readAll());
        // Both settings run: with pattern true, patternAltitude is set and vfrRules cleared; with
        // false, the reverse.
        for (const bool pattern : {true, false}) {
            // A fresh state and plan on each pass, so the second pass does not start from the
            // first pass's results.
            AircraftState aircraft;
            FlightPlan plan;
            (void)planFlight(home.path(), navaids, aircraft, plan, [pattern](int legCount) {
                AltitudeWindEntries entries;
                entries.selection.vfrRules = !pattern;
                entries.selection.cruiseAltitude = "5500";
                entries.selection.patternAltitude = pattern;
                entries.selection.descentAltitude = "1500";
                entries.selection.departureWindFrom = "270";
                entries.selection.departureWindSpeed = "15";
                // A negative leg count is clamped to 0 before the cast to size_t, which would
                // otherwise wrap to a huge key; for example, -1 becomes row 0.
                entries.legAltitudes.emplace(static_cast<std::size_t>(legCount > 0 ? legCount : 0), "7500");
                entries.legWinds.emplace(static_cast<std::size_t>(legCount > 0 ? legCount : 0), WindRow{"180", "20"});
                return entries;
            });
        }
    } catch (const FlightPlanError&) {
    } catch (const IoError&) {
    }
    return 0;
}
