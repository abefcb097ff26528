// korvelin-cli routes: lists the saved routes with their waypoints, as Previous Route
// shows them, and deletes one with the renumbering of its stem.
#include <iostream>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/saved_route_name.h"
#include "route/saved_routes.h"
#include "storage/data_paths.h"
#include "storage/route_files.h"

namespace korvelin::cli {

namespace {

constexpr const char* kUsage =
    "Usage: korvelin-cli routes [--home DIR] [--delete NAME]\n"
    "\n"
    "Lists the saved routes (*.RTE) of DIR, each with its waypoints in route order as the\n"
    "Route View of Previous Route shows them: ID, name and state, or the key followed by\n"
    "\"(not in the database)\" when the navaid is gone. A file of that name that is not a\n"
    "route says why; a directory or a device is no saved route and is left out.\n"
    "\n"
    "  --home DIR     directory of the data files; default: the data directory\n"
    "  --delete NAME  delete the saved route NAME (e.g. ABC2XYZ1.RTE); the later numbers\n"
    "                 of its stem move down by one, as Previous Route's Delete does\n"
    "\n"
    "Exit status: 0 done, 1 no such saved route or a data error, 2 bad arguments.\n";

// Checks the name exists, then deletes it and prints each file renamed by closing the gap in the
// stem's numbers.
int deleteRoute(const std::string& home, const std::string& name) {
    if (!dataFileExists(home, name)) {
        std::cerr << "korvelin-cli routes: there is no saved route " << terminalText(name) << " in "
                  << terminalText(home) << homeHint() << "\n";
        return 1;
    }
    // The resolved path with the home prefix cut off; this stored name, not the typed one, is
    // deleted and printed.
    const std::string stored = resolveDataPath(home, name).substr(home.size());
    const std::vector<RouteRename> renames = deleteSavedRoute(home, stored);
    std::cout << "Deleted " << terminalText(stored) << "\n";
    for (const auto& [from, to] : renames)
        std::cout << "Renamed " << terminalText(from) << " to " << terminalText(to) << "\n";
    return 0;
}

int runRoutes(const std::vector<std::string>& args) {
    const Arguments arguments(args, {"--home", "--delete"}, {});
    if (!arguments.positional().empty())
        throw UsageError("unexpected argument '" + arguments.positional()[0] + "'");
    const std::string home = dataHome(arguments);
    // Given --delete, the command only deletes and does not list; savedRouteName refuses paths and
    // names without .RTE.
    if (const auto name = arguments.value("--delete"))
        return deleteRoute(home, savedRouteName("--delete", *name));

    const std::vector<std::string> names = SavedRoutes(home).list();
    // No saved routes is not an error: the command prints a message and exits 0.
    if (names.empty()) {
        std::cout << "No saved routes in " << terminalText(home) << "\n";
        return 0;
    }
    // The snapshot is loaded once, after the empty check, and shared by the listing of every
    // route.
    const NavaidSnapshot navaids = NavaidSnapshot::load(home);
    for (const std::string& name : names) {
        std::cout << terminalText(name) << "\n";
        // A file that cannot be read as a route prints its error in parentheses, the listing goes
        // on, and the exit status stays 0.
        try {
            for (const std::string& line : routeViewLines(navaids, readSavedRoute(home, name)))
                std::cout << "  " << terminalText(line) << "\n";
        } catch (const RouteFileError& e) {
            std::cout << "  (" << terminalText(e.what()) << ")\n";
        }
    }
    return 0;
}

const CommandRegistration registration{
    {"routes", "list the saved routes with their waypoints, or delete one (--delete NAME)", runRoutes, kUsage}};

}  // namespace

}  // namespace korvelin::cli
