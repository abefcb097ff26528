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
        text += "    <rtept lat=\"" + fixedText(point.latitudeDeg, 6) + "\" lon=\"" +
                fixedText(point.longitudeEastDeg, 6) + "\">\n";
        text += "      <name>" + xmlText(point.ident) + "</name>\n";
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

std::vector<FilePoint> readGpx(const XmlElement& root, const std::string& fileName) {
    if (root.localName() != "gpx")
        throw fileError(fileName, root.line, "is not a GPX file: its root element is <" + root.name + ">, not <gpx>");
    const std::vector<const XmlElement*> routes = root.childrenNamed("rte");
    if (routes.empty()) throw fileError(fileName, root.line, "holds no route (<rte>)");
    if (routes.size() > 1)
        throw fileError(fileName, routes[1]->line,
                        "holds " + std::to_string(routes.size()) + " routes (<rte>); import a file with one");
    const std::vector<const XmlElement*> routePoints = routes[0]->childrenNamed("rtept");
    if (routePoints.size() > kMaxFilePoints)
        throw fileError(fileName, routes[0]->line,
                        "holds " + std::to_string(routePoints.size()) + " points; a route holds at most " +
                            std::to_string(kMaxFilePoints));
    std::vector<FilePoint> points;
    for (const XmlElement* routePoint : routePoints) {
        FilePoint point;
        point.line = routePoint->line;
        const XmlElement* name = routePoint->child("name");
        if (name != nullptr) point.name = std::string(trimmed(name->text));
        const std::string label = "<rtept" + (point.name.empty() ? "" : " " + point.name) + ">";
        const std::optional<std::string> lat = routePoint->attribute("lat");
        const std::optional<std::string> lon = routePoint->attribute("lon");
        if (!lat || !lon) throw fileError(fileName, point.line, label + " has no lat and lon");
        const std::optional<double> latitude = parseDecimal(trimmed(*lat));
        const std::optional<double> longitude = parseDecimal(trimmed(*lon));
        if (!latitude) throw fileError(fileName, point.line, label + ": lat '" + *lat + "' is not a number");
        if (!longitude) throw fileError(fileName, point.line, label + ": lon '" + *lon + "' is not a number");
        if (*latitude < -90.0 || *latitude > 90.0)
            throw fileError(fileName, point.line, label + ": lat " + *lat + " is outside -90..90");
        if (*longitude < -180.0 || *longitude > 180.0)
            throw fileError(fileName, point.line, label + ": lon " + *lon + " is outside -180..180");
        point.latitudeDeg = *latitude;
        point.longitudeEastDeg = *longitude;
        points.push_back(std::move(point));
    }
    return points;
}

}  // namespace korvelin
