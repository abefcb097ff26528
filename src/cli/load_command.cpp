// korvelin-cli load: makes a saved route the working route, as Previous Route's Select does.
#include <iostream>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/saved_route_name.h"
#include "route/saved_routes.h"
#include "storage/data_paths.h"
#include "storage/route_files.h"

namespace korvelin::cli {

namespace {

// Printed by main for 'load --help'. The exit statuses it lists come from runLoad's returns and
// main's exception handlers.
constexpr const char* kUsage =
    "Usage: korvelin-cli load [--home DIR] NAME\n"
    "\n"
    "Copies the saved route NAME (e.g. ABC2XYZ1.RTE) into the working route ROUTE.DAT of\n"
    "DIR, record by record, replacing what ROUTE.DAT held; then 'korvelin-cli plan' and the\n"
    "map work on it. Prints the waypoints of the route. A waypoint whose navaid is no\n"
    "longer in the navaid database is reported; the route is loaded all the same, but\n"
    "planning refuses it.\n"
    "\n"
    "  --home DIR  directory of the data files; default: the data directory\n"
    "\n"
    "Exit status: 0 loaded, 1 no such saved route or a data error, 2 bad arguments.\n";

int runLoad(const std::vector<std::string>& args) {
    const Arguments arguments(args, {"--home"}, {});
    if (arguments.positional().size() != 1) throw UsageError("name one saved route: korvelin-cli load NAME");
    const std::string name = savedRouteName("NAME", arguments.positional()[0]);
    const std::string home = dataHome(arguments);
    // The missing-file case is answered here with exit 1 and the home hint, before any route file
    // is opened.
    if (!dataFileExists(home, name)) {
        std::cerr << "korvelin-cli load: there is no saved route " << terminalText(name) << " in "
                  << terminalText(home) << homeHint() << "\n";
        return 1;
    }
    // The resolved path starts with home. Keeping what follows it gives the name as it is stored,
    // which SavedRoutes and the printout use instead of the typed name.
    const std::string stored = resolveDataPath(home, name).substr(home.size());
    const WorkingRoute working(home);
    // Copies the saved route into ROUTE.DAT through the working route handle.
    SavedRoutes(home).load(stored, working);

    // ROUTE.DAT is read back after the copy, so the listing shows what the working route now
    // holds.
    const std::vector<RouteRecord> route = working.readAll();
    const NavaidSnapshot navaids = NavaidSnapshot::load(home);
    const std::vector<std::string> lines = routeViewLines(navaids, route);
    std::cout << "Loaded " << terminalText(stored) << " into ROUTE.DAT: " << route.size() << " records, "
              << lines.size() << " waypoints\n";
    for (const std::string& line : lines) std::cout << "  " << terminalText(line) << "\n";
    // Only records with a non-zero Waypoint are looked up. A missing navaid is only warned about
    // on stderr; the exit status stays 0.
    for (const RouteRecord& point : route)
        if (point.Waypoint != 0 && !navaids.findByKey(point.Key.view()))
            std::cerr << "korvelin-cli load: waypoint " << terminalText(point.Key.text())
                      << " is not in the navaid database; planning will refuse this route\n";
    return 0;
}

const CommandRegistration registration{
    {"load", "make a saved route the working route ROUTE.DAT (load NAME)", runLoad, kUsage}};

}  // namespace

}  // namespace korvelin::cli
