// korvelin-cli waypoint: switches route points of the working route between waypoint and
// candidate, as a left click on the map does, without a window.
#include <iostream>
#include <map>
#include <optional>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/route_lines.h"
#include "map/map_details.h"
#include "storage/conversions.h"
#include "storage/data_paths.h"
#include "storage/io_error.h"
#include "storage/navaid_snapshot.h"
#include "storage/route_files.h"

namespace korvelin::cli {

namespace {

// Registered below as this command's help text. The exit statuses it lists match runWaypoint's own
// returns of 0 and 1.
constexpr const char* kUsage =
    "Usage: korvelin-cli waypoint [--home DIR] [--on POINT]... [--off POINT]...\n"
    "\n"
    "Switches route points of the working route ROUTE.DAT in DIR between waypoint (flown)\n"
    "and candidate, as a left click on the program's map does, and writes the change to\n"
    "ROUTE.DAT at once. The departure and the destination cannot be switched. Then it\n"
    "prints the route as 'korvelin-cli route' does: one line per route record, key,\n"
    "waypoint flag (1 flown, 0 candidate), course and distance from the origin of the\n"
    "record's leg, type; separated by tabs (on a terminal: aligned columns under a header,\n"
    "as 'korvelin-cli route' shows them). Without --on and --off it only prints the route.\n"
    "\n"
    "A POINT is named by\n"
    "  N     its line in the route's listing, from 1 (the departure)\n"
    "  KEY   its key, as the listing shows it (letter case does not matter)\n"
    "  ID    the identifier of its navaid (letter case does not matter); an identifier\n"
    "        of several route points needs N or KEY, and they are listed\n"
    "\n"
    "Options:\n"
    "  --home DIR    directory of the data files; default: the data directory\n"
    "  --on POINT    make POINT a waypoint (may be given several times)\n"
    "  --off POINT   make POINT a candidate (may be given several times)\n"
    "  --help        this text\n"
    "\n"
    "Exit status: 0 done, 1 ROUTE.DAT missing, a point not in the route or one of its ends\n"
    "(nothing written), 2 bad arguments.\n";

// A point the command could not switch: the message, nothing written.
struct PointRefusal {
    // Ends with its own full stop, because runWaypoint prints " Nothing was written." right after
    // it.
    std::string message;
};

// One --on or --off as given, kept in command-line order. The point text is matched against the
// route only later, by findPoint.
struct Request {
    std::string option;  // "--on" or "--off"
    std::string point;
};

// Takes the --on and --off options (each may repeat) out of `args`.
std::vector<Request> takeRequests(std::vector<std::string>& args) {
    // The option pointer below points into this static array, so it stays valid after the inner
    // loop ends. Each Request copies the string.
    static const std::string kOptions[] = {"--on", "--off"};
    std::vector<Request> requests;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const std::string* option = nullptr;
        std::optional<std::string> point;
        for (const std::string& name : kOptions) {
            if (arg == name) {
                option = &name;
                // A separate value is taken only when the next argument does not start with "--".
                // So "--on --off X" leaves point unset and is refused below, instead of switching
                // a point named "--off".
                if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) point = args[++i];
            } else if (arg.rfind(name + "=", 0) == 0) {
                option = &name;
                // The "--on=POINT" form: the text after '=' is the point. "--on=" gives an empty
                // point, which is refused below.
                point = arg.substr(name.size() + 1);
            }
        }
        // Every other argument is kept in its order for the Arguments parser.
        if (!option) {
            rest.push_back(arg);
            continue;
        }
        if (!point || point->empty()) throw UsageError("option " + *option + " needs a route point (N, KEY or ID)");
        requests.push_back({*option, *point});
    }
    // Only the remaining arguments go back, so the Arguments parser in runWaypoint never sees --on
    // or --off.
    args = std::move(rest);
    return requests;
}

// The identifier shown for a route point: its navaid's identifier, or the key's first three
// characters when the navaid is gone.
std::string pointIdent(const NavaidSnapshot& navaids, const RouteRecord& record) {
    if (const std::optional<NavaidEntry> entry = navaids.findByKey(record.Key.view()))
        return std::string(entry->ident);
    return routePointLabel(record);
}

// The index of the record the request names.
std::size_t findPoint(const NavaidSnapshot& navaids, const std::vector<RouteRecord>& route, const Request& request) {
    const std::string& point = request.point;
    // A point made only of digits is always read as a line number, so a key or identifier that is
    // all digits cannot be named this way. For example, "5" in a 4-point route, "0", or a number
    // parseWholeNumber cannot give is a usage error.
    if (point.find_first_not_of("0123456789") == std::string::npos) {
        const std::optional<long> n = parseWholeNumber(point);
        if (!n || *n < 1 || static_cast<std::size_t>(*n) > route.size())
            throw UsageError("option " + request.option + ": the route has " + std::to_string(route.size()) +
                             " points (1 to " + std::to_string(route.size()) + "), not " + point);
        // Lines count from 1, indexes from 0: "3" names route[2].
        return static_cast<std::size_t>(*n - 1);
    }
    // Keys are compared without regard to case, and a key match is taken before any identifier is
    // looked at. So a text that is one point's key and another point's identifier names the keyed
    // point.
    const std::string upper = upperAscii(point);
    for (std::size_t k = 0; k < route.size(); ++k)
        if (upperAscii(route[k].Key.view()) == upper) return k;
    // Identifier matches are gathered over the whole route. None is a PointRefusal (exit 1), one
    // is taken, and several are a usage error that lists them.
    std::vector<std::size_t> matches;
    for (std::size_t k = 0; k < route.size(); ++k)
        if (upperAscii(pointIdent(navaids, route[k])) == upper) matches.push_back(k);
    if (matches.empty()) throw PointRefusal{point + " is not a point of the working route."};
    if (matches.size() == 1) return matches.front();
    std::string lines;
    // Each listed number is k + 1, the same N the user can pass back.
    for (std::size_t k : matches) lines += "\n  " + std::to_string(k + 1) + "  " + route[k].Key.text();
    throw UsageError("option " + request.option + ": " + point + " names " + std::to_string(matches.size()) +
                     " route points; name one by its number or key" + lines);
}

int runWaypoint(const std::vector<std::string>& args) {
    // A copy, since args is const and takeRequests removes the options it takes.
    std::vector<std::string> rest = args;
    const std::vector<Request> requests = takeRequests(rest);
    const Arguments arguments(rest, {"--home"}, {});
    const std::string home = homeWithoutPositionals(arguments);

    std::optional<std::vector<RouteRecord>> read = readWorkingRoute("waypoint", home);
    // No working route: exit 1, and nothing is printed here.
    if (!read) return 1;
    std::vector<RouteRecord>& route = *read;
    // Too many records is refused before the navaids are loaded or anything is switched.
    if (route.size() > kMaxRouteRecords) {
        std::cerr << "korvelin-cli waypoint: the working route holds " << route.size()
                  << " records; the map shows at most " << kMaxRouteRecords << "\n";
        return 1;
    }
    const NavaidSnapshot navaids = NavaidSnapshot::load(home);
    try {
        // Every point is found and checked before anything is written.
        std::map<std::size_t, const Request*> wanted;
        for (const Request& request : requests) {
            const std::size_t k = findPoint(navaids, route, request);
            // The message calls index 0 the departure and any other refused index the destination.
            if (!switchable(k, route.size()))
                throw PointRefusal{route[k].Key.text() + " is the " + (k == 0 ? "departure" : "destination") +
                                   "; the ends of a route are always flown."};
            // The same point named twice with the same option keeps the first request. Named with
            // opposite options, it is a UsageError, which is not caught here and leaves
            // runWaypoint with nothing written.
            const auto [it, added] = wanted.emplace(k, &request);
            if (!added && it->second->option != request.option)
                throw UsageError(it->second->point + " and " + request.point + " name the same route point " +
                                 "for --on and --off");
        }
        for (const auto& [k, request] : wanted) {
            // Waypoint 1 means flown. A point already in the asked state is skipped, and its
            // record is not rewritten.
            const bool isWaypoint = route[k].Waypoint == 1;
            if (isWaypoint == (request->option == "--on")) continue;
            // After the switch, only record k is written back to ROUTE.DAT, right away, one write
            // per changed point.
            switchRoutePoint(route, k);
            WorkingRoute(home).write(k, route[k]);
        }
    } catch (const PointRefusal& refusal) {
        std::cerr << "korvelin-cli waypoint: " << terminalText(refusal.message) << " Nothing was written.\n";
        return 1;
    }
    // Prints the route as held in memory, with the switches just made.
    printRoute(navaids, route);
    return 0;
}

// Registers the command during static initialisation of this file.
const CommandRegistration registration{
    {"waypoint", "switch route points of ROUTE.DAT between waypoint and candidate", runWaypoint, kUsage}};

}  // namespace

}  // namespace korvelin::cli
