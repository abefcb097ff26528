#include "exchange/pln_file.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "exchange/exchange_error.h"
#include "exchange/exchange_files.h"

namespace korvelin {

namespace {

constexpr std::string_view kDegreeSign = "\xC2\xB0";  // U+00B0 in UTF-8

const char* waypointType(ExchangeKind kind) {
    switch (kind) {
        case ExchangeKind::Airport:
            return "Airport";
        case ExchangeKind::Vor:
            return "VOR";
        case ExchangeKind::Ndb:
            return "NDB";
        case ExchangeKind::User:
            break;
    }
    return "User";
}

// 37°37'08.40" as "37° 37' 8.40\"" from hundredths of a second.
std::string angleText(double degrees) {
    const long long hundredths = std::llround(std::fabs(degrees) * 360000.0);
    char text[64];
    std::snprintf(text, sizeof text, "%lld%s %lld' %lld.%02lld\"", hundredths / 360000,
                  std::string(kDegreeSign).c_str(), hundredths / 6000 % 60, hundredths / 100 % 60,
                  hundredths % 100);
    return text;
}

// Reads "N37° 37' 8.40\"" (blanks optional); nothing when it is not that.
std::optional<double> parseAngle(std::string_view text, char positive, char negative) {
    text = trimmed(text);
    if (text.empty() || (text[0] != positive && text[0] != negative)) return std::nullopt;
    const double sign = text[0] == negative ? -1.0 : 1.0;
    text.remove_prefix(1);
    double parts[3] = {0, 0, 0};
    const std::string_view marks[3] = {kDegreeSign, "'", "\""};
    for (int i = 0; i < 3; ++i) {
        const std::size_t mark = text.find(marks[i]);
        if (mark == std::string_view::npos) return std::nullopt;
        const std::optional<double> value = parseDecimal(trimmed(text.substr(0, mark)));
        if (!value || *value < 0) return std::nullopt;
        parts[i] = *value;
        text.remove_prefix(mark + marks[i].size());
    }
    if (!trimmed(text).empty()) return std::nullopt;
    return sign * (parts[0] + parts[1] / 60.0 + parts[2] / 3600.0);
}

std::string element(int indent, std::string_view name, const std::string& text) {
    return std::string(static_cast<std::size_t>(indent), ' ') + "<" + std::string(name) + ">" + xmlText(text) +
           "</" + std::string(name) + ">\n";
}

}  // namespace

std::string plnPosition(double latitudeDeg, double longitudeEastDeg, int altitudeFt) {
    char altitude[32];
    std::snprintf(altitude, sizeof altitude, "%c%06d.00", altitudeFt < 0 ? '-' : '+', std::abs(altitudeFt));
    return std::string(latitudeDeg < 0 ? "S" : "N") + angleText(latitudeDeg) + "," +
           (longitudeEastDeg < 0 ? "W" : "E") + angleText(longitudeEastDeg) + "," + altitude;
}

std::optional<PlnPosition> parsePlnPosition(std::string_view text) {
    const std::size_t first = text.find(',');
    if (first == std::string_view::npos) return std::nullopt;
    const std::size_t second = text.find(',', first + 1);
    const std::optional<double> latitude = parseAngle(text.substr(0, first), 'N', 'S');
    const std::optional<double> longitude =
        parseAngle(text.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1),
                   'E', 'W');
    if (!latitude || !longitude) return std::nullopt;
    if (second != std::string_view::npos && !parseDecimal(trimmed(text.substr(second + 1)))) return std::nullopt;
    return PlnPosition{*latitude, *longitude};
}

std::string writePln(const ExchangeRoute& route) {
    const ExchangePoint& departure = route.departure();
    const ExchangePoint& destination = route.destination();
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<SimBase.Document Type=\"AceXML\" version=\"1,0\">\n"
        "    <Descr>AceXML Document</Descr>\n"
        "    <FlightPlan.FlightPlan>\n";
    text += element(8, "Title", departure.ident + " to " + destination.ident);
    text += element(8, "FPType", "VFR");
    text += element(8, "CruisingAlt", std::to_string(route.cruiseAltitudeFt));
    text += element(8, "DepartureID", departure.ident);
    text += element(8, "DepartureLLA",
                    plnPosition(departure.latitudeDeg, departure.longitudeEastDeg, departure.altitudeFt));
    text += element(8, "DestinationID", destination.ident);
    text += element(8, "DestinationLLA",
                    plnPosition(destination.latitudeDeg, destination.longitudeEastDeg, destination.altitudeFt));
    text += element(8, "Descr", departure.ident + ", " + destination.ident);
    text += element(8, "DepartureName", departure.name);
    text += element(8, "DestinationName", destination.name);
    text +=
        "        <AppVersion>\n"
        "            <AppVersionMajor>11</AppVersionMajor>\n"
        "            <AppVersionBuild>282174</AppVersionBuild>\n"
        "        </AppVersion>\n";
    for (const ExchangePoint& point : route.points) {
        text += "        <ATCWaypoint id=\"" + xmlAttribute(point.ident) + "\">\n";
        text += element(12, "ATCWaypointType", waypointType(point.kind));
        text += element(12, "WorldPosition", plnPosition(point.latitudeDeg, point.longitudeEastDeg, point.altitudeFt));
        if (point.kind != ExchangeKind::User) {
            text += "            <ICAO>\n";
            text += element(16, "ICAOIdent", point.ident);
            text += "            </ICAO>\n";
        }
        text += "        </ATCWaypoint>\n";
    }
    text +=
        "    </FlightPlan.FlightPlan>\n"
        "</SimBase.Document>\n";
    return text;
}

std::vector<FilePoint> readPln(const XmlElement& root, const std::string& fileName) {
    if (root.localName() != "SimBase.Document")
        throw fileError(fileName, root.line,
                        "is not a flight plan of the simulator: its root element is <" + root.name +
                            ">, not <SimBase.Document>");
    const XmlElement* plan = root.child("FlightPlan.FlightPlan");
    if (plan == nullptr) throw fileError(fileName, root.line, "has no <FlightPlan.FlightPlan> element");
    const std::vector<const XmlElement*> waypoints = plan->childrenNamed("ATCWaypoint");
    if (waypoints.size() > kMaxFilePoints)
        throw fileError(fileName, plan->line,
                        "holds " + std::to_string(waypoints.size()) + " points; a route holds at most " +
                            std::to_string(kMaxFilePoints));
    std::vector<FilePoint> points;
    for (const XmlElement* waypoint : waypoints) {
        FilePoint point;
        point.line = waypoint->line;
        const XmlElement* icao = waypoint->child("ICAO");
        const XmlElement* ident = icao != nullptr ? icao->child("ICAOIdent") : nullptr;
        if (ident != nullptr) point.name = std::string(trimmed(ident->text));
        if (point.name.empty()) point.name = std::string(trimmed(waypoint->attribute("id").value_or("")));
        const std::string label = "<ATCWaypoint" + (point.name.empty() ? "" : " id=\"" + point.name + "\"") + ">";
        if (point.name.empty()) throw fileError(fileName, point.line, label + " has no identifier");
        const XmlElement* position = waypoint->child("WorldPosition");
        if (position == nullptr) throw fileError(fileName, point.line, label + " has no <WorldPosition>");
        const std::optional<PlnPosition> read = parsePlnPosition(position->text);
        if (!read)
            throw fileError(fileName, position->line,
                            label + ": <WorldPosition> '" + std::string(trimmed(position->text)) +
                                "' is not a position such as N37° 37' 8.40\",W122° 22' 30.00\",+000013.00");
        if (read->latitudeDeg < -90.0 || read->latitudeDeg > 90.0)
            throw fileError(fileName, position->line, label + ": the latitude lies outside -90..90");
        if (read->longitudeEastDeg < -180.0 || read->longitudeEastDeg > 180.0)
            throw fileError(fileName, position->line, label + ": the longitude lies outside -180..180");
        point.latitudeDeg = read->latitudeDeg;
        point.longitudeEastDeg = read->longitudeEastDeg;
        points.push_back(std::move(point));
    }
    return points;
}

}  // namespace korvelin
