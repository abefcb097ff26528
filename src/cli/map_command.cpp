// korvelin-cli map: draws the working route (or a saved route) as an SVG picture with the
// same drawing code as the map window.
#include <iostream>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "map/map_drawing.h"
#include "map/map_route.h"
#include "map/map_svg.h"
#include "storage/data_paths.h"
#include "storage/navaid_database.h"
#include "storage/output_file.h"
#include "storage/route_files.h"
#include "storage/safe_write.h"

namespace korvelin::cli {

namespace {

constexpr const char* kHelp =
    "Usage: korvelin-cli map [--home DIR] [--route NAME.RTE] [--size WxH] --out FILE.svg\n"
    "\n"
    "Draws the route map of the working route ROUTE.DAT (or of a saved route) as an SVG\n"
    "picture, as the program's ROUTE SELECTION window draws it: every route point with its\n"
    "label and type colour (VOR and NDB with airport blue, VOR green, airport red, NDB\n"
    "olive; a ring around each VOR), the waypoints joined by lines.\n"
    "\n"
    "Options:\n"
    "  --home DIR         directory of the data files (navaid files, ROUTE.DAT, *.RTE);\n"
    "                     default: the current directory\n"
    "  --route NAME.RTE   draw this saved route of DIR instead of ROUTE.DAT\n"
    "  --size WxH         picture size in pixels, as the window's client area; default\n"
    "                     1200x800\n"
    "  --out FILE.svg     the file to write: a regular file is replaced whole (through a\n"
    "                     temporary file); a device, FIFO, directory or data file of DIR\n"
    "                     is refused\n"
    "  --help             this text\n"
    "\n"
    "A route with a point no longer in the navaid database is refused, naming the point.\n"
    "Exit status: 0 picture written, 1 data error (nothing written), 2 bad arguments.\n";

constexpr int kMaxSide = 20000;

MapSize parseSize(const std::string& text) {
    const std::size_t x = text.find_first_of("xX");
    const auto width = parseWholeNumber(text.substr(0, x));
    const auto height = x == std::string::npos ? std::nullopt : parseWholeNumber(text.substr(x + 1));
    if (!width || !height || *width < 1 || *height < 1 || *width > kMaxSide || *height > kMaxSide)
        throw UsageError("option --size wants WIDTHxHEIGHT in pixels, each from 1 to " +
                         std::to_string(kMaxSide) + ", not '" + text + "'");
    return {static_cast<int>(*width), static_cast<int>(*height)};
}

struct DataError {
    std::string message;
};

std::vector<RouteRecord> readRoute(const std::string& home, const std::optional<std::string>& saved) {
    if (!saved) {
        const WorkingRoute working(home);
        if (!working.exists())
            throw DataError{"there is no working route ROUTE.DAT in " + home +
                            " (plan one with New Route, or give --route NAME.RTE)"};
        return working.readAll();
    }
    if (saved->find('/') != std::string::npos || saved->empty())
        throw UsageError("option --route wants the name of a saved route in the home directory, not '" +
                         *saved + "'");
    if (!dataFileExists(home, *saved)) throw DataError{"there is no saved route " + *saved + " in " + home};
    try {
        return SavedRoutes(home).read(*saved);
    } catch (const RouteFileError& e) {
        throw DataError{e.what()};
    }
}

int runMap(const std::vector<std::string>& args) {
    for (const std::string& arg : args)
        if (arg == "--help" || arg == "-h") {
            std::cout << kHelp;
            return 0;
        }
    const Arguments arguments(args, {"--home", "--route", "--size", "--out"}, {"--help"}, {"--out"});
    if (!arguments.positional().empty())
        throw UsageError("unexpected argument '" + arguments.positional()[0] + "'");
    const std::string home = withTrailingSlash(arguments.value("--home").value_or(currentDirectory()));
    const std::string out = arguments.required("--out");
    const MapSize size = parseSize(arguments.value("--size").value_or("1200x800"));
    const std::optional<std::string> saved = arguments.value("--route");
    const std::string routeName = saved.value_or("ROUTE.DAT");
    try {
        std::vector<RouteRecord> records = readRoute(home, saved);
        if (records.empty()) throw DataError{routeName + " holds no route point"};
        const MapRoute route = loadMapRoute(NavaidDatabase(home), std::move(records));
        if (const std::vector<std::string> missing = route.missingKeys(); !missing.empty())
            throw DataError{"the route point " + missing.front() + " is no longer in the navaid database"};

        const std::string title = "ROUTE SELECTION: " + route.label(0) + " to " + route.label(route.size() - 1);
        const std::string svg = mapSvg(drawRouteMap(route, projectRoute(route.coordinates, size)), size, title);
        if (const std::optional<std::string> refusal = outputFileRefusal(out, home))
            throw DataError{*refusal + "; nothing was written"};
        writeFileSafely(out, svg.data(), svg.size());

        int waypoints = 0;
        for (const RouteRecord& record : route.records) waypoints += record.Waypoint != 0 ? 1 : 0;
        std::cout << terminalText(out + ": " + routeName) << ", " << route.size() << " route points, " << waypoints
                  << " waypoints, " << size.width << "x" << size.height << "\n";
        return 0;
    } catch (const MapRouteError& e) {
        std::cerr << "korvelin-cli map: " << terminalText(routeName + ": " + e.what()) << "\n";
        return 1;
    } catch (const DataError& e) {
        std::cerr << "korvelin-cli map: " << terminalText(e.message) << "\n";
        return 1;
    }
}

const CommandRegistration kMap{{"map", "draw the route map of ROUTE.DAT or a saved route as SVG", runMap}};

}  // namespace

}  // namespace korvelin::cli
