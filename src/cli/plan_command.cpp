// korvelin-cli plan: computes the flight plan of the working route and writes its report,
// as the map's Continue and the altitude and wind entry do, without a window.
#include <iostream>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "flight/flight_plan.h"
#include "flight/flight_route.h"
#include "flight/plan_inputs.h"
#include "flight/report.h"
#include "storage/aircraft_file.h"
#include "storage/data_paths.h"
#include "storage/navaid_database.h"
#include "storage/route_files.h"

namespace korvelin::cli {

namespace {

constexpr const char* kHelp =
    "Usage: korvelin-cli plan [--home DIR] --aircraft N [--vfr] [--altitude FT]\n"
    "                         [--altitudes A2,A3,...] [--winds D/S,D/S,...]\n"
    "                         [--departure-wind D/S] [--destination-wind D/S]\n"
    "                         (--pattern | --descent-altitude FT)\n"
    "\n"
    "Computes the flight plan of the working route ROUTE.DAT and writes its report\n"
    "(e.g. ABC2XYZ1.TXT, the first free number) in DIR, then prints the report's name.\n"
    "It starts from a fresh program state: no altitude or wind entered before.\n"
    "\n"
    "Options:\n"
    "  --home DIR               directory of the data files (navaid files, Aircraft.dat,\n"
    "                           setup.dat, ROUTE.DAT); default: the current directory\n"
    "  --aircraft N             record number of the aircraft in Aircraft.dat, from 0\n"
    "  --vfr                    VFR rules: a leg flying against the first leg's\n"
    "                           hemisphere flies 1000 ft higher\n"
    "  --altitude FT            cruise altitude of leg 1 (up to 5 characters)\n"
    "  --altitudes A2,A3,...    cruise altitudes of legs 2, 3, ... (up to 5 characters\n"
    "                           each); a leg without one flies at the leg before it\n"
    "  --winds D/S,D/S,...      winds aloft of legs 1, 2, ... up to the leg count + 1,\n"
    "                           each from-direction/speed (3 and 2 characters); missing\n"
    "                           ones are calm\n"
    "  --departure-wind D/S     surface wind at the departure (recorded only)\n"
    "  --destination-wind D/S   surface wind at the destination; the last legs fly\n"
    "                           toward it\n"
    "  --pattern                descend to pattern altitude, 800 ft above the destination\n"
    "  --descent-altitude FT    or descend to this altitude, feet MSL (up to 4 characters)\n"
    "  --help                   this text\n"
    "\n"
    "Values are read as the program's dialogs read their edit boxes: text that is not a\n"
    "whole number counts as 0. Speeds are in the aircraft's unit (knots or MPH).\n"
    "Exit status: 0 report written, 1 data error (nothing written), 2 bad arguments.\n";

// An edit text: at most `width` characters, as the edit box would hold it.
std::string editText(const std::string& option, const std::string& text, std::size_t width) {
    if (text.size() > width)
        throw UsageError("option " + option + ": '" + text + "' is longer than " + std::to_string(width) +
                         " characters");
    return text;
}

std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        items.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) return items;
        start = comma + 1;
    }
}

// "D/S": from-direction and speed texts; an empty list item is a calm wind.
WindRow windText(const std::string& option, const std::string& text) {
    if (text.empty()) return {};
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos || text.find('/', slash + 1) != std::string::npos)
        throw UsageError("option " + option + ": wind '" + text +
                         "' is not from-direction/speed, e.g. 270/15");
    return {editText(option, text.substr(0, slash), kWindFromChars),
            editText(option, text.substr(slash + 1), kWindSpeedChars)};
}

struct PlanOptions {
    std::string home;
    long aircraft = 0;
    AltitudeWindSelection selection;
    std::optional<std::vector<std::string>> legAltitudes;  // legs 2, 3, ...
    std::optional<std::vector<WindRow>> legWinds;          // legs 1, 2, ...
};

PlanOptions parsePlanOptions(const std::vector<std::string>& args) {
    const Arguments arguments(args,
                              {"--home", "--aircraft", "--altitude", "--altitudes", "--winds",
                               "--departure-wind", "--destination-wind", "--descent-altitude"},
                              {"--vfr", "--pattern", "--help"});
    if (!arguments.positional().empty())
        throw UsageError("unexpected argument '" + arguments.positional()[0] + "'");
    PlanOptions options;
    options.home = withTrailingSlash(arguments.value("--home").value_or(currentDirectory()));
    options.aircraft = arguments.integer("--aircraft", 0, 32767);

    AltitudeWindSelection& selection = options.selection;
    selection.vfrRules = arguments.has("--vfr");
    selection.patternAltitude = arguments.has("--pattern");
    const auto descent = arguments.value("--descent-altitude");
    if (selection.patternAltitude == descent.has_value())
        throw UsageError("give either --pattern or --descent-altitude FT");
    if (descent) selection.descentAltitude = editText("--descent-altitude", *descent, kDescentAltitudeChars);
    if (const auto altitude = arguments.value("--altitude"))
        selection.cruiseAltitude = editText("--altitude", *altitude, kCruiseAltitudeChars);
    if (const auto wind = arguments.value("--departure-wind")) {
        const WindRow row = windText("--departure-wind", *wind);
        selection.departureWindFrom = row.from;
        selection.departureWindSpeed = row.speed;
    }
    if (const auto wind = arguments.value("--destination-wind")) {
        const WindRow row = windText("--destination-wind", *wind);
        selection.destinationWindFrom = row.from;
        selection.destinationWindSpeed = row.speed;
    }
    if (const auto list = arguments.value("--altitudes")) {
        options.legAltitudes.emplace();
        for (const std::string& item : splitList(*list))
            options.legAltitudes->push_back(editText("--altitudes", item, kLegAltitudeChars));
    }
    if (const auto list = arguments.value("--winds")) {
        options.legWinds.emplace();
        for (const std::string& item : splitList(*list))
            options.legWinds->push_back(windText("--winds", item));
    }
    return options;
}

AircraftRecord readAircraft(const AircraftFile& file, long index) {
    const std::size_t count = file.count();
    if (static_cast<std::size_t>(index) >= count)
        throw UsageError("option --aircraft: Aircraft.dat holds " + std::to_string(count) +
                         " aircraft (0 to " + std::to_string(static_cast<long>(count) - 1) + "), not " +
                         std::to_string(index));
    return file.read(static_cast<std::size_t>(index));
}

int runPlan(const std::vector<std::string>& args) {
    for (const std::string& arg : args)
        if (arg == "--help" || arg == "-h") {
            std::cout << kHelp;
            return 0;
        }
    const PlanOptions options = parsePlanOptions(args);
    try {
        // Continue: the selected aircraft, the route with its navaids, the preparation.
        const AircraftFile aircraftFile(options.home);
        AircraftState aircraft;
        aircraft.selectedIndex = static_cast<std::int16_t>(options.aircraft);
        aircraft.current = readAircraft(aircraftFile, options.aircraft);
        FlightPlan plan;
        setReportSpeedUnit(plan, aircraft.current);
        const FlightRoute route =
            loadFlightRoute(NavaidDatabase(options.home), WorkingRoute(options.home).readAll());
        prepareFlightPlan(plan, route);

        // The altitude and wind entry: the per-leg entries, then its own OK.
        const int legCount = beginAltitudeWindEntry(plan, route);
        if (options.legAltitudes) {
            const int wanted = std::max(legCount - 1, 0);
            if (static_cast<int>(options.legAltitudes->size()) > wanted)
                throw UsageError("option --altitudes: the route has " + std::to_string(legCount) +
                                 " legs, so at most " + std::to_string(wanted) + " altitudes (legs 2 on)");
            std::vector<std::string> rows{""};  // row 1 belongs to --altitude
            rows.insert(rows.end(), options.legAltitudes->begin(), options.legAltitudes->end());
            storeLegAltitudes(plan, legCount, rows);
        }
        if (options.legWinds) {
            if (static_cast<int>(options.legWinds->size()) > legCount + 1)
                throw UsageError("option --winds: the route has " + std::to_string(legCount) +
                                 " legs, so at most " + std::to_string(legCount + 1) + " winds");
            storeLegWinds(plan, legCount, *options.legWinds);
        }
        storeAltitudeWindSelection(plan, options.selection);
        aircraft.current = aircraftFile.read(static_cast<std::size_t>(aircraft.selectedIndex));
        setReportSpeedUnit(plan, aircraft.current);
        computeFlightPlan(plan, route, aircraft.current, readSetupOrDefault(options.home));

        // The flight plan menu opens: the report.
        const std::string report =
            flightPlanReport(plan, route, aircraft.current, readSetupOrDefault(options.home));
        std::cout << writeFlightPlanReport(options.home, route, report) << "\n";
        return 0;
    } catch (const FlightPlanError& e) {
        std::cerr << "korvelin-cli plan: " << e.what() << "\n";
        return 1;
    }
}

const CommandRegistration kPlan{
    {"plan", "compute the flight plan of ROUTE.DAT and write its report", runPlan}};

}  // namespace

}  // namespace korvelin::cli
