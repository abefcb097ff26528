// korvelin-cli export: writes a route as a flight plan for X-Plane (.fms), Microsoft
// Flight Simulator (.pln) or as GPX.
#include <iostream>

#include "cli/airport_code_table.h"
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/output_check.h"
#include "cli/option_texts.h"
#include "exchange/exchange_error.h"
#include "exchange/exchange_files.h"
#include "exchange/exchange_formats.h"
#include "exchange/fms_file.h"
#include "exchange/simulator_export.h"
#include "flight/flight_plan.h"
#include "flight/plan_inputs.h"
#include "flight/plan_warnings.h"
#include "storage/airport_codes.h"
#include "storage/data_paths.h"
#include "storage/navaid_snapshot.h"
#include "storage/output_file.h"
#include "storage/record_file.h"
#include "storage/route_files.h"
#include "storage/safe_write.h"

namespace korvelin::cli {

namespace {

// Help text for `export --help`. Status 2 comes from the UsageError thrown while the options are
// read, before the try block; status 1 comes from the three handlers at the end.
constexpr const char* kHelp =
    "Usage: korvelin-cli export [--home DIR] [--route NAME.RTE] [--format fms|pln|gpx]\n"
    "                           [--vfr] [--altitude FT] [--altitudes A2,A3,...]\n"
    "                           --out FILE.fms|.pln|.gpx\n"
    "\n"
    "Writes the flown points of a route (the departure, every waypoint, the destination)\n"
    "as a flight plan for a simulator's GPS:\n"
    "  fms  X-Plane 11 and 12 (text, version 1100; copy it to Output/FMS plans)\n"
    "  pln  Microsoft Flight Simulator (load it in the world map or the EFB)\n"
    "  gpx  GPX 1.1 route, for GPS programs and other planners\n"
    "Airports are named as the simulators know them: by the code the OurAirports import\n"
    "kept for them in DIR/SIMCODES.TAB (SFO: KSFO, ANC: PANC, 1N7: 1N7); without it a\n"
    "three-letter identifier in the 48 contiguous states or DC gets a leading K, in Canada\n"
    "a leading C, an identifier with a digit stays bare, and any other airport is written\n"
    "as a user point at its position. A VOR/NDB and airport record is the airport at\n"
    "either end and its VOR (or NDB) in between.\n"
    "\n"
    "Options:\n"
    "  --home DIR        directory of the data files (navaid files, ROUTE.DAT, *.RTE);\n"
    "                    default: the data directory\n"
    "  --route NAME.RTE  a saved route of DIR; default: the working route ROUTE.DAT\n"
    "  --format F        fms, pln or gpx; default: the ending of --out's FILE\n"
    "  --altitude FT     cruise altitude of leg 1, as plan takes it\n"
    "  --altitudes A2,A3,...  cruise altitudes of legs 2, 3, ...; a leg without one\n"
    "                    flies at the leg before it\n"
    "  --vfr             VFR rules: a leg flying against the first leg's hemisphere\n"
    "                    flies 1000 ft higher\n"
    "  --out FILE        the file to write; its ending picks the format (.fms, .pln,\n"
    "                    .gpx, any letter case); an existing regular file is replaced (a\n"
    "                    device, FIFO, directory, dangling link, a file with other hard\n"
    "                    links or a data file of DIR is refused)\n"
    "  --help            this text\n"
    "\n"
    "The points carry the altitudes plan would plan with the same options: each point\n"
    "between the departure and the destination the altitude of the leg that leaves it,\n"
    "the departure and the destination their elevations; the cruise altitude is the\n"
    "highest leg altitude. Without altitude options every leg is at 0 ft (a warning\n"
    "says so); the altitude warnings of plan go to standard error, one line each.\n"
    "Altitudes are whole feet in digits (4500, not 4,500), at most 5 characters.\n"
    "\n"
    "Exit status: 0 written, 1 data error (nothing written), 2 bad arguments.\n";

// The altitude options in the form that plannedAltitudes stores them.
struct AltitudeOptions {
    AltitudeWindSelection selection;       // --vfr, --altitude
    std::vector<std::string> legAltitudes;  // rows 2, 3, ... of --altitudes
    // Set when any of --vfr, --altitude or --altitudes appears; when it is false, runExport skips
    // planning altitudes altogether.
    bool given = false;
};

AltitudeOptions altitudeOptions(const Arguments& arguments) {
    AltitudeOptions options;
    options.given = arguments.has("--vfr") || arguments.has("--altitude") || arguments.has("--altitudes");
    options.selection.vfrRules = arguments.has("--vfr");
    if (const auto altitude = arguments.value("--altitude"))
        options.selection.cruiseAltitude = altitudeText("--altitude", *altitude, kCruiseAltitudeChars);
    if (const auto list = arguments.value("--altitudes"))
        for (const std::string& item : splitList(*list))
            options.legAltitudes.push_back(altitudeText("--altitudes", item, kLegAltitudeChars));
    return options;
}

// The planned leg altitudes of the route with the options stored as plan stores them;
// the altitude warnings go to standard error, one line each.
std::vector<int> plannedAltitudes(const NavaidSnapshot& navaids, const std::vector<RouteRecord>& records,
                                  const AltitudeOptions& options) {
    // The route is rebuilt from the same navaid snapshot and records that runExport exports.
    const FlightRoute route = loadFlightRoute(navaids, records);
    FlightPlan plan;  // a fresh program state, as plan starts from
    prepareFlightPlan(plan, route);
    const int legCount = route.legCount();
    // Both the rows and the stored altitudes are given legCount, the route's number of legs.
    storeLegAltitudes(plan, legCount, legAltitudeRows(options.legAltitudes, legCount));
    storeAltitudeWindSelection(plan, options.selection);
    // The warnings are only printed; they never stop the export.
    for (const std::string& warning : altitudeWarnings(plan, route))
        std::cerr << "korvelin-cli export: warning: " << terminalText(warning) << "\n";
    return plannedLegAltitudes(plan, route);
}

// The format --format names, else the one the ending of the file to write names, as map
// takes its format from the file's ending.
ExchangeFormat formatOf(const std::optional<std::string>& formatName, const std::string& out) {
    // --format takes precedence over the file ending, so --out x.gpx --format fms writes FMS text
    // into x.gpx.
    if (formatName) {
        const std::optional<ExchangeFormat> format = exchangeFormatNamed(*formatName);
        if (!format) throw UsageError("option --format wants fms, pln or gpx, not '" + *formatName + "'");
        return *format;
    }
    if (const std::optional<ExchangeFormat> format = exchangeFormatOfFile(out)) return *format;
    throw UsageError("option --out: '" + out +
                     "' ends in neither .fms, .pln nor .gpx; name the format with --format fms|pln|gpx");
}

int runExport(const std::vector<std::string>& args) {
    // Only --out is listed as a file option, so an empty --out fails as a missing file name, while
    // an empty --route is caught further down.
    const Arguments arguments(args, {"--home", "--route", "--format", "--altitude", "--altitudes", "--out"},
                              {"--vfr"}, {"--out"});
    if (!arguments.positional().empty()) throw UsageError("unexpected argument '" + arguments.positional()[0] + "'");
    const std::string home = dataHome(arguments);
    const std::string out = arguments.required("--out");
    // The output path is checked against the data directory before anything is read.
    checkOutputFiles(home, {{"--out", out}});
    // The format is settled before any data is loaded, so a bad name or ending fails as a usage
    // error with status 2.
    const ExchangeFormat format = formatOf(arguments.value("--format"), out);
    const AltitudeOptions altitudes = altitudeOptions(arguments);
    const std::optional<std::string> saved = arguments.value("--route");
    // The route name must be a bare file name in DIR; a name containing a slash is refused.
    if (saved && (saved->empty() || saved->find('/') != std::string::npos))
        throw UsageError("option --route wants the name of a saved route in DIR, e.g. ABC2XYZ1.RTE");

    // From here on, each caught error gives status 1, and nothing has been written by then.
    try {
        std::vector<RouteRecord> records;
        if (saved) {
            // The existence check comes first so that a missing saved route gets this message
            // together with homeHint.
            if (!dataFileExists(home, *saved)) throw ExchangeError(home + " holds no saved route " + *saved + homeHint() + ".");
            records = SavedRoutes(home).read(*saved);
        } else {
            const WorkingRoute working(home);
            if (!working.exists())
                throw ExchangeError(home + " holds no working route ROUTE.DAT" + homeHint() +
                                    "; plan one, or give --route NAME.RTE.");
            records = working.readAll();
        }
        const NavaidSnapshot navaids = NavaidSnapshot::load(home);
        // Only the flown navaids reach exchangeRoute, together with the codes from SIMCODES.TAB;
        // loadAirportCodes prints any skipped-line warning on standard error.
        ExchangeRoute route = exchangeRoute(flownNavaids(navaids, records), 0, loadAirportCodes("export", home));
        if (altitudes.given)
            flyPlannedAltitudes(route, plannedAltitudes(navaids, records, altitudes));
        else
            std::cerr << "korvelin-cli export: warning: no altitude option is given: every point is written at 0 ft\n";
        // The AIRAC cycle written into the plan is derived from today's UTC date.
        const std::string text = writeExchange(route, format, airacCycle(todayUtc()));
        // The output is checked again after all the reading, right before the write; a refusal
        // becomes a data error with status 1.
        if (const std::optional<std::string> refusal = outputFileRefusal(out, home))
            throw ExchangeError(*refusal + "; nothing was written.");
        // This is reached only once the whole text is built, so any failure above leaves the
        // output file untouched.
        writeFileSafely(out, text.data(), text.size());
        // The summary is escaped because the idents come from data files.
        std::cout << terminalText(route.departure().ident + " to " + route.destination().ident + ": " +
                                  std::to_string(route.points.size()) + " points written to " + out)
                  << "\n";
        return 0;
    } catch (const ExchangeError& e) {
        std::cerr << "korvelin-cli export: " << terminalText(e.what()) << "\n";
        return 1;
    } catch (const FlightPlanError& e) {
        std::cerr << "korvelin-cli export: " << terminalText(e.what()) << "\n";
        return 1;
    } catch (const RouteFileError& e) {
        std::cerr << "korvelin-cli export: " << terminalText(e.what()) << "\n";
        return 1;
    }
}

// This static object adds the export command to commands() when the file is linked in.
const CommandRegistration kExport{
    {"export", "write a route as an X-Plane, MSFS or GPX flight plan", runExport, kHelp}};

}  // namespace

}  // namespace korvelin::cli
