// korvelin-cli import-route: makes a route file of a simulator or a GPX route the working
// route ROUTE.DAT, each point matched to a navaid of the database.
#include <iostream>

#include "cli/airport_code_table.h"
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "exchange/exchange_error.h"
#include "exchange/exchange_files.h"
#include "exchange/exchange_formats.h"
#include "exchange/route_import.h"
#include "storage/data_paths.h"
#include "storage/navaid_snapshot.h"

namespace korvelin::cli {

namespace {

// Printed by main for 'import-route --help'. The 3 NM and 120-point limits it states are applied
// in importRoute, not here.
constexpr const char* kHelp =
    "Usage: korvelin-cli import-route [--home DIR] FILE [--skip-unmatched]\n"
    "\n"
    "Makes the route of FILE the working route ROUTE.DAT of DIR, replacing the one there;\n"
    "then 'korvelin-cli plan', the program's map and its flight plan work on it. FILE is\n"
    "an X-Plane flight plan (.fms, version 1100 or 3), a Microsoft Flight Simulator flight\n"
    "plan (.pln, 2020 or 2024) or a GPX file (.gpx: its route, else its one track or its\n"
    "waypoints); another name is recognised by its contents.\n"
    "\n"
    "Every point is matched to the navaid of the same identifier nearest to it within\n"
    "3 NM; an airport is also found by the code the simulators use (KSFO for SFO, PANC for\n"
    "ANC, 1N7 for 1N7; the database's SIMCODES.TAB, else K or C before three letters). The\n"
    "file's point types decide between an airport and a VOR or NDB of one identifier. An\n"
    "unnamed point matches the nearest navaid; a plan point without a position the navaid\n"
    "of its name nearest to the points around it; a track gives the navaids it passes\n"
    "within 3 NM. The first point becomes the departure, the last the destination, and\n"
    "every point a waypoint. At most 120 points.\n"
    "\n"
    "Options:\n"
    "  --home DIR          directory of the data files (navaid files, ROUTE.DAT);\n"
    "                      default: the data directory\n"
    "  --skip-unmatched    leave out the points that match no navaid (they are listed);\n"
    "                      without it such points refuse the import. The departure and\n"
    "                      the destination must always match\n"
    "  --help              this text\n"
    "\n"
    "Exit status: 0 written, 1 the file is malformed or points do not match (nothing\n"
    "written), 2 bad arguments.\n";

std::string describe(const FilePoint& point) {
    const std::string where = point.hasPosition ? " at " + fixedText(point.position.latitudeDeg, 6) + ", " +
                                                      fixedText(longitudeEastDeg(point.position), 6)
                                                : ", no position";
    return (point.name.empty() ? std::string("(unnamed)") : point.name) + where + " (line " +
           std::to_string(point.line) + ")";
}

int runImportRoute(const std::vector<std::string>& args) {
    const Arguments arguments(args, {"--home"}, {"--skip-unmatched"});
    // Both no argument and more than one are refused; in the second case the first extra argument
    // is quoted.
    if (arguments.positional().size() != 1)
        throw UsageError(arguments.positional().empty() ? "give the route file to import"
                                                        : "unexpected argument '" + arguments.positional()[1] + "'");
    const std::string home = dataHome(arguments);
    const std::string file = arguments.positional()[0];
    try {
        // Reading problems throw ExchangeError, caught below with exit 1. The file's notes go to
        // stderr before any matching.
        const RouteFile routeFile = readRouteFile(file);
        for (const std::string& note : routeFile.notes)
            std::cerr << "korvelin-cli import-route: " << terminalText(note) << "\n";
        // The navaid snapshot and the airport code table both come from the same home directory.
        // Load failures that are not ExchangeError propagate to main's handlers.
        const RouteImport imported = importRoute(NavaidSnapshot::load(home), routeFile,
                                                 arguments.has("--skip-unmatched"), loadAirportCodes("import-route", home));
        // A non-empty refusal means ROUTE.DAT is left untouched. Each point that found no navaid
        // is listed under the message.
        if (!imported.refusal.empty()) {
            std::cerr << "korvelin-cli import-route: "
                      << terminalText(file + ": " + imported.refusal + " Nothing was written.") << "\n";
            for (const FilePoint& point : imported.unmatched)
                std::cerr << "  no navaid: " << terminalText(describe(point)) << "\n";
            return 1;
        }
        // Writing happens only after the refusal check, so a refused import never replaces the
        // working route.
        writeImportedRoute(home, imported.records);
        // The first and last records are shown as departure and destination.
        std::cout << "ROUTE.DAT: " << imported.records.size() << " waypoints, "
                  << terminalText(routePointLabel(imported.records.front()) + " to " +
                                  routePointLabel(imported.records.back()))
                  << "\n";
        // A non-empty unmatched list here means --skip-unmatched dropped those points; they are
        // reported after the success line.
        for (const FilePoint& point : imported.unmatched)
            std::cout << "  left out: " << terminalText(describe(point)) << "\n";
        for (const std::string& note : imported.notes) std::cout << "  note: " << terminalText(note) << "\n";
        return 0;
    } catch (const ExchangeError& e) {
        std::cerr << "korvelin-cli import-route: " << terminalText(e.what()) << "\n";
        return 1;
    }
}

const CommandRegistration kImportRoute{
    {"import-route", "make an X-Plane, MSFS or GPX route the working route", runImportRoute, kHelp}};

}  // namespace

}  // namespace korvelin::cli
