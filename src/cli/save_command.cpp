// korvelin-cli save: saves the working route under the next free name, as the flight plan
// menu's Save Route does.
#include <iostream>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/route_lines.h"
#include "storage/data_paths.h"
#include "storage/io_error.h"
#include "storage/route_files.h"

namespace korvelin::cli {

namespace {

constexpr const char* kUsage =
    "Usage: korvelin-cli save [--home DIR]\n"
    "\n"
    "Saves the working route ROUTE.DAT of DIR as a saved route, as the flight plan menu's\n"
    "Save Route does: named by the first three characters of the departure's and the\n"
    "destination's keys and the first free number, e.g. ABC2XYZ1.RTE, and prints that\n"
    "name. The working route stays, so 'korvelin-cli plan' can still compute it;\n"
    "'korvelin-cli load NAME' makes the saved route the working route again.\n"
    "\n"
    "  --home DIR  directory of the data files; default: the data directory\n"
    "  --help      this text\n"
    "\n"
    "Exit status: 0 saved, 1 ROUTE.DAT missing or empty, or all nine names of the route\n"
    "taken (nothing written), 2 bad arguments.\n";

// Reads ROUTE.DAT, refuses a missing or empty one, and asks SavedRoutes for the next free name.
int runSave(const std::vector<std::string>& args) {
    const Arguments arguments(args, {"--home"}, {});
    const std::string home = homeWithoutPositionals(arguments);

    // A missing ROUTE.DAT is reported by readWorkingRoute, so this function only returns 1.
    const std::optional<std::vector<RouteRecord>> route = readWorkingRoute("save", home);
    if (!route) return 1;
    // An empty route is refused before saving, so no saved file is made from a route without
    // points.
    if (route->empty()) {
        std::cerr << "korvelin-cli save: the working route ROUTE.DAT in " << terminalText(shortenedPath(home))
                  << " holds no route point; nothing was saved\n";
        return 1;
    }
    // An empty result means no name was free; the stem is then derived from the records read above
    // to name the nine taken files.
    const std::optional<std::string> name = SavedRoutes(home).save(WorkingRoute(home));
    if (!name) {
        const std::string stem = routeStem(*route);
        std::cerr << "korvelin-cli save: "
                  << terminalText("the route cannot be saved: the nine saved routes " + stem + "1.RTE to " + stem +
                                  "9.RTE all exist")
                  << " (delete one with 'korvelin-cli routes --delete NAME')\n";
        return 1;
    }
    // Only the new name goes to stdout, so a script can capture it.
    std::cout << terminalText(*name) << "\n";
    return 0;
}

const CommandRegistration registration{
    {"save", "save the working route ROUTE.DAT under the next free name (ABC2XYZ1.RTE)", runSave, kUsage}};

}  // namespace

}  // namespace korvelin::cli
