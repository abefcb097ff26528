// korvelin-cli export: writes a route as a flight plan for X-Plane (.fms), Microsoft
// Flight Simulator (.pln) or as GPX.
#include <iostream>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "exchange/exchange_error.h"
#include "exchange/exchange_files.h"
#include "exchange/exchange_formats.h"
#include "exchange/fms_file.h"
#include "exchange/simulator_export.h"
#include "storage/airport_codes.h"
#include "storage/data_paths.h"
#include "storage/navaid_snapshot.h"
#include "storage/record_file.h"
#include "storage/route_files.h"
#include "storage/safe_write.h"

namespace korvelin::cli {

namespace {

constexpr const char* kHelp =
    "Usage: korvelin-cli export [--home DIR] [--route NAME.RTE] --format fms|pln|gpx\n"
    "                           [--altitude FT] --out FILE\n"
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
    "                    default: the current directory\n"
    "  --route NAME.RTE  a saved route of DIR; default: the working route ROUTE.DAT\n"
    "  --format F        fms, pln or gpx\n"
    "  --altitude FT     cruise altitude in feet for the points between the departure and\n"
    "                    the destination (these two get their elevation); default 0\n"
    "  --out FILE        the file to write; an existing file is replaced\n"
    "  --help            this text\n"
    "\n"
    "Exit status: 0 written, 1 data error (nothing written), 2 bad arguments.\n";

int runExport(const std::vector<std::string>& args) {
    for (const std::string& arg : args)
        if (arg == "--help" || arg == "-h") {
            std::cout << kHelp;
            return 0;
        }
    const Arguments arguments(args, {"--home", "--route", "--format", "--altitude", "--out"}, {"--help"});
    if (!arguments.positional().empty()) throw UsageError("unexpected argument '" + arguments.positional()[0] + "'");
    const std::string home = withTrailingSlash(arguments.value("--home").value_or(currentDirectory()));
    const std::string formatName = arguments.required("--format");
    const std::optional<ExchangeFormat> format = exchangeFormatNamed(formatName);
    if (!format) throw UsageError("option --format wants fms, pln or gpx, not '" + formatName + "'");
    const int altitude = arguments.has("--altitude") ? static_cast<int>(arguments.integer("--altitude", 0, 99999)) : 0;
    const std::string out = arguments.required("--out");
    const std::optional<std::string> saved = arguments.value("--route");
    if (saved && (saved->empty() || saved->find('/') != std::string::npos))
        throw UsageError("option --route wants the name of a saved route in DIR, e.g. ABC2XYZ1.RTE");

    try {
        std::vector<RouteRecord> records;
        if (saved) {
            if (!dataFileExists(home, *saved)) throw ExchangeError(home + " holds no saved route " + *saved + ".");
            records = readAllRecords<RouteRecord>(resolveDataPath(home, *saved));
        } else {
            const WorkingRoute working(home);
            if (!working.exists())
                throw ExchangeError(home + " holds no working route ROUTE.DAT (plan one, or give --route NAME.RTE).");
            records = working.readAll();
        }
        const ExchangeRoute route =
            exchangeRoute(flownNavaids(NavaidSnapshot::load(home), records), altitude, AirportCodes::load(home));
        const std::string text = writeExchange(route, *format, airacCycle(todayUtc()));
        writeFileSafely(out, text.data(), text.size());
        std::cout << terminalText(route.departure().ident + " to " + route.destination().ident + ": " +
                                  std::to_string(route.points.size()) + " points written to " + out)
                  << "\n";
        return 0;
    } catch (const ExchangeError& e) {
        std::cerr << "korvelin-cli export: " << terminalText(e.what()) << "\n";
        return 1;
    }
}

const CommandRegistration kExport{
    {"export", "write a route as an X-Plane, MSFS or GPX flight plan", runExport}};

}  // namespace

}  // namespace korvelin::cli
