// korvelin-cli map: draws the working route (or a saved route) as an SVG, PNG or PDF
// picture with the same drawing code as the map window.
#include <cctype>
#include <iostream>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/output_check.h"
#include "map/map_drawing.h"
#include "map/paint/map_paint.h"
#include "map/map_route.h"
#include "map/map_svg.h"
#include "storage/data_paths.h"
#include "storage/io_error.h"
#include "codepage/windows1252.h"
#include "storage/navaid_snapshot.h"
#include "storage/output_file.h"
#include "storage/route_files.h"
#include "storage/safe_write.h"
#include "ui/cairo/cairo_output.h"

namespace korvelin::cli {

namespace {

constexpr const char* kHelp =
    "Usage: korvelin-cli map [--home DIR] [--route NAME.RTE] [--size WxH] --out FILE.svg|.png|.pdf\n"
    "\n"
    "Draws the route map of the working route ROUTE.DAT (or of a saved route) as an SVG,\n"
    "PNG or PDF picture, as the program's ROUTE SELECTION window draws it: every route point with its\n"
    "label and type colour (VOR and NDB with airport blue, VOR green, airport red, NDB\n"
    "olive; a ring around each VOR), the waypoints joined by lines.\n"
    "\n"
    "Options:\n"
    "  --home DIR         directory of the data files (navaid files, ROUTE.DAT, *.RTE);\n"
    "                     default: the data directory\n"
    "  --route NAME.RTE   draw this saved route of DIR instead of ROUTE.DAT\n"
    "  --size WxH         picture size in pixels, as the window's client area; default\n"
    "                     1200x800\n"
    "  --out FILE         the file to write; its ending picks the format: .png, .pdf\n"
    "                     (one page of the picture's size, a pixel to a point), else\n"
    "                     SVG (labels stay text). A regular file is replaced whole (through a\n"
    "                     temporary file); a device, FIFO, directory or data file of DIR\n"
    "                     is refused\n"
    "  --help             this text\n"
    "\n"
    "A route with a point no longer in the navaid database is refused, naming the point.\n"
    "Exit status: 0 picture written, 1 data error (nothing written), 2 bad arguments.\n";

// Upper bound for either side in every format; parseSize enforces it.
constexpr int kMaxSide = 20000;
constexpr int kMaxPngSide = 8000;
// 14400 points is 200 inches at 72 points to the inch, and a PDF page here has one point per
// pixel.
constexpr int kMaxPdfSide = 14400;

// Splits at the first 'x' or 'X'. "1200x800" gives 1200 by 800. "1200" has no separator, so the
// height is empty and the text is refused, as is any side outside 1 to 20000.
MapSize parseSize(const std::string& text) {
    const std::size_t x = text.find_first_of("xX");
    const auto width = parseWholeNumber(text.substr(0, x));
    const auto height = x == std::string::npos ? std::nullopt : parseWholeNumber(text.substr(x + 1));
    if (!width || !height || *width < 1 || *height < 1 || *width > kMaxSide || *height > kMaxSide)
        throw UsageError("option --size wants WIDTHxHEIGHT in pixels, each from 1 to " +
                         std::to_string(kMaxSide) + ", not '" + text + "'");
    return {static_cast<int>(*width), static_cast<int>(*height)};
}

enum class PictureFormat { Svg, Png, Pdf };

// The format by the file's ending: .png and .pdf (any letter case); anything else is SVG.
PictureFormat formatOf(const std::string& out) {
    const std::size_t dot = out.rfind('.');
    std::string ending = dot == std::string::npos ? "" : out.substr(dot);
    for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ending == ".png") return PictureFormat::Png;
    if (ending == ".pdf") return PictureFormat::Pdf;
    return PictureFormat::Svg;
}

// The map as PNG or PDF bytes, painted by the window's painter; labels at the SVG's size.
std::string cairoPicture(PictureFormat format, const std::vector<MapShape>& shapes, MapSize size,
                         const std::string& title) {
    MapPaintStyle style;
    style.labelPixels = 13;
    const ui::Size canvasSize{size.width, size.height};
    // PNG pixels are painted in memory through the callback, and the bytes are returned.
    if (format == PictureFormat::Png)
        return ui::cairo::pngPicture(canvasSize, [&](ui::Canvas& canvas) { paintMapShapes(canvas, shapes, style); });
    // A single page whose size in points equals the picture's pixel size.
    ui::cairo::PdfDocument pdf({static_cast<double>(size.width), static_cast<double>(size.height)}, 1, title);
    paintMapShapes(pdf.newPage(), shapes, style);
    return pdf.finish();
}

// Returns the records of ROUTE.DAT when no --route is given, else those of the named saved route
// in home. A missing file is a DataError. A saved name that is empty or contains '/' is a
// UsageError. RouteFileError from reading a saved route is rethrown as DataError.
std::vector<RouteRecord> readRoute(const std::string& home, const std::optional<std::string>& saved) {
    if (!saved) {
        const WorkingRoute working(home);
        if (!working.exists())
            throw DataError("there is no working route ROUTE.DAT in " + home +
                            " (plan one with New Route, or give --route NAME.RTE)");
        return working.readAll();
    }
    if (saved->find('/') != std::string::npos || saved->empty())
        throw UsageError("option --route wants the name of a saved route in the home directory, not '" +
                         *saved + "'");
    if (!dataFileExists(home, *saved))
        throw DataError("there is no saved route " + *saved + " in " + home + homeHint());
    try {
        return SavedRoutes(home).read(*saved);
    } catch (const RouteFileError& e) {
        throw DataError(e.what());
    }
}

int runMap(const std::vector<std::string>& args) {
    const Arguments arguments(args, {"--home", "--route", "--size", "--out"}, {}, {"--out"});
    if (!arguments.positional().empty())
        throw UsageError("unexpected argument '" + arguments.positional()[0] + "'");
    const std::string home = dataHome(arguments);
    const std::string out = arguments.required("--out");
    // Output paths are checked before any reading or drawing; outputFileRefusal checks again just
    // before the write.
    checkOutputFiles(home, {{"--out", out}});
    const PictureFormat format = formatOf(out);
    const MapSize size = parseSize(arguments.value("--size").value_or("1200x800"));
    // A picture's pixels are held in memory, and a PDF page is at most 200 inches long.
    const int largest = format == PictureFormat::Png ? kMaxPngSide : format == PictureFormat::Pdf ? kMaxPdfSide : kMaxSide;
    if (size.width > largest || size.height > largest)
        throw UsageError("option --size: a " + std::string(format == PictureFormat::Png ? "PNG" : "PDF") +
                         " picture is at most " + std::to_string(largest) + " pixels on a side");
    const std::optional<std::string> saved = arguments.value("--route");
    const std::string routeName = saved.value_or("ROUTE.DAT");
    try {
        std::vector<RouteRecord> records = readRoute(home, saved);
        // An empty route is refused here. The title below reads label(0) and label(size() - 1),
        // which need at least one point.
        if (records.empty()) throw DataError(routeName + " holds no route point");
        const MapRoute route = loadMapRoute(NavaidSnapshot::load(home), std::move(records));
        // Only the first missing key is named, even when several are missing.
        if (const std::vector<std::string> missing = route.missingKeys(); !missing.empty())
            throw DataError("the route point " + missing.front() + " is no longer in the navaid database");

        const std::string title = "ROUTE SELECTION: " + route.label(0) + " to " + route.label(route.size() - 1);
        // The route's coordinates are projected onto the requested picture size, and the shapes
        // are then drawn from that projection.
        const std::vector<MapShape> shapes = drawRouteMap(route, projectRoute(route.coordinates, size));
        const std::string bytes = format == PictureFormat::Svg
                                      ? mapSvg(shapes, size, title)
                                      : cairoPicture(format, shapes, size, windows1252ToShownUtf8(title));
        if (const std::optional<std::string> refusal = outputFileRefusal(out, home))
            throw DataError(*refusal + "; nothing was written");
        // All bytes are built before this call, so a failure in drawing leaves the output file
        // untouched.
        writeFileSafely(out, bytes.data(), bytes.size());

        int waypoints = 0;
        // Route points with a non-zero Waypoint are counted as waypoints; the others count only as
        // route points.
        for (const RouteRecord& record : route.records) waypoints += record.Waypoint != 0 ? 1 : 0;
        std::cout << terminalText(out + ": " + routeName) << ", " << route.size() << " route points, " << waypoints
                  << " waypoints, " << size.width << "x" << size.height << "\n";
        return 0;
    } catch (const MapRouteError& e) {
        std::cerr << "korvelin-cli map: " << terminalText(routeName + ": " + e.what()) << "\n";
        return 1;
    } catch (const ui::cairo::CairoError& e) {
        std::cerr << "korvelin-cli map: cannot draw " << terminalText(out) << ": " << e.what() << "\n";
        return 1;
    }
}

const CommandRegistration kMap{{"map", "draw the route map of ROUTE.DAT or a saved route as SVG, PNG or PDF", runMap, kHelp}};

}  // namespace

}  // namespace korvelin::cli
