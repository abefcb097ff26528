/*
 * Writes a route as GPX 1.1 text and reads route points back out of a parsed GPX element tree.
 * writeGpx builds the document by joining strings, passing every name and description through
 * xmlText. readGpx takes its points from a single <rte>, else from a single <trk>, else from the
 * <wpt> list. Each point element goes through gpxPoint, which checks lat and lon and raises a file
 * error that names the element and its line.
 */
#include "exchange/gpx_file.h"

#include "exchange/exchange_error.h"
#include "exchange/exchange_files.h"

namespace korvelin {

std::string writeGpx(const ExchangeRoute& route) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<gpx version=\"1.1\" creator=\"Korvelin 4.2\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
        "  <rte>\n";
    text += "    <name>" + xmlText(route.departure().ident + " to " + route.destination().ident) + "</name>\n";
    for (const ExchangePoint& point : route.points) {
        // Latitude and longitude are written with six decimals, and the longitude is written
        // east-positive through longitudeEastDeg, as GPX has it.
        text += "    <rtept lat=\"" + fixedText(point.position.latitudeDeg, 6) + "\" lon=\"" +
                fixedText(longitudeEastDeg(point.position), 6) + "\">\n";
        text += "      <name>" + xmlText(point.ident) + "</name>\n";
        // The description is the name, then ", state", then " (type)", with empty parts skipped:
        // name BOSTON, state MA and type VOR give "BOSTON, MA (VOR)".
        std::string description = point.name;
        if (!point.state.empty()) description += ", " + point.state;
        if (!point.typeDescription.empty()) description += " (" + point.typeDescription + ")";
        text += "      <desc>" + xmlText(description) + "</desc>\n";
        text += "    </rtept>\n";
    }
    text +=
        "  </rte>\n"
        "</gpx>\n";
    return text;
}

namespace {

// A <rtept>, <wpt> or <trkpt>: its position and, when it has one, its name.
FilePoint gpxPoint(const XmlElement& element, const std::string& fileName) {
    // The line is kept so that every later error about this point can say where it stands.
    FilePoint point;
    point.line = element.line;
    const XmlElement* name = element.child("name");
    if (name != nullptr) point.name = std::string(trimmed(name->text));
    // The label shows the element and its name, as "<rtept KBOS>", or just "<wpt>" when there is
    // no name, and it opens each error below.
    const std::string label = "<" + element.name + (point.name.empty() ? "" : " " + point.name) + ">";
    const std::optional<std::string> lat = element.attribute("lat");
    const std::optional<std::string> lon = element.attribute("lon");
    if (!lat || !lon) throw fileError(fileName, point.line, label + " has no lat and lon");
    const std::optional<double> latitude = parseDecimal(trimmed(*lat));
    const std::optional<double> longitude = parseDecimal(trimmed(*lon));
    if (!latitude) throw fileError(fileName, point.line, label + ": lat '" + *lat + "' is not a number");
    if (!longitude) throw fileError(fileName, point.line, label + ": lon '" + *lon + "' is not a number");
    // The range checks test the parsed value, but the message quotes the attribute text as
    // written.
    if (*latitude < -90.0 || *latitude > 90.0)
        throw fileError(fileName, point.line, label + ": lat " + *lat + " is outside -90..90");
    if (*longitude < -180.0 || *longitude > 180.0)
        throw fileError(fileName, point.line, label + ": lon " + *lon + " is outside -180..180");
    // GPX longitudes are east-positive, so the position is built through
    // positionFromEastLongitude.
    point.position = positionFromEastLongitude(*latitude, *longitude);
    return point;
}

std::vector<FilePoint> gpxPoints(const std::vector<const XmlElement*>& elements, const XmlElement& holder,
                                 const std::string& fileName) {
    // The count is checked before any point is parsed, so an oversized list fails on the holder's
    // line.
    if (elements.size() > kMaxFilePoints)
        throw fileError(fileName, holder.line,
                        "holds " + std::to_string(elements.size()) + " points; a route holds at most " +
                            std::to_string(kMaxFilePoints));
    std::vector<FilePoint> points;
    for (const XmlElement* element : elements) points.push_back(gpxPoint(*element, fileName));
    return points;
}

// count(1, ...) gives "1 track (<trk>)", and count(3, ...) gives "3 tracks (<trk>)".
std::string count(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

RouteFile readGpx(const XmlElement& root, const std::string& fileName) {
    if (root.localName() != "gpx")
        throw fileError(fileName, root.line, "is not a GPX file: its root element is <" + root.name + ">, not <gpx>");
    RouteFile file;
    const std::vector<const XmlElement*> routes = root.childrenNamed("rte");
    // The error points at the second <rte>, the first one that makes the choice unclear.
    if (routes.size() > 1)
        throw fileError(fileName, routes[1]->line,
                        "holds " + std::to_string(routes.size()) + " routes (<rte>); import a file with one");
    if (routes.size() == 1) {
        file.points = gpxPoints(routes[0]->childrenNamed("rtept"), *routes[0], fileName);
        return file;
    }
    // No route: one track, or else the waypoints in file order.
    const std::vector<const XmlElement*> tracks = root.childrenNamed("trk");
    const std::vector<const XmlElement*> waypoints = root.childrenNamed("wpt");
    if (tracks.empty() && waypoints.empty())
        throw fileError(fileName, root.line, "holds no route (<rte>), track (<trk>) or waypoint (<wpt>)");
    // The waypoints count as one source however many there are. One track with no waypoints
    // passes, while two tracks, or one track plus any waypoint, are refused.
    if (tracks.size() + (waypoints.empty() ? 0 : 1) > 1)
        throw fileError(fileName, root.line,
                        "holds no route (<rte>) but " + count(tracks.size(), "track (<trk>)", "tracks (<trk>)") +
                            (waypoints.empty() ? "" : " and " + count(waypoints.size(), "waypoint (<wpt>)",
                                                                       "waypoints (<wpt>)")) +
                            "; import a file with one route, one track or only waypoints");
    if (!waypoints.empty()) {
        file.points = gpxPoints(waypoints, root, fileName);
        return file;
    }
    // importRoute reads a track as a path and matches the navaids it passes, not each point.
    file.track = true;
    // The points of every <trkseg> are joined in file order into one list.
    for (const XmlElement* segment : tracks[0]->childrenNamed("trkseg"))
        for (const XmlElement* trackPoint : segment->childrenNamed("trkpt"))
            file.points.push_back(gpxPoint(*trackPoint, fileName));
    // This is checked after the loop, because a track can have segments that all lack <trkpt>.
    if (file.points.empty()) throw fileError(fileName, tracks[0]->line, "holds a track (<trk>) without points");
    return file;
}

}  // namespace korvelin
