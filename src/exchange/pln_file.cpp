/*
 * Converts routes to and from AceXML flight plans: positions as degree, minute and second text
 * with a signed altitude, and each point as an ATCWaypoint. writePln builds the document as text
 * and uses plnPosition for every LLA and WorldPosition. readPln checks the root and
 * FlightPlan.FlightPlan, then lets PlnReader turn each ATCWaypoint into a FilePoint, dropping
 * runways at the ends. PlnReader::end then adds the departure and destination from DepartureID and
 * DestinationID when the list does not already begin or end with them. The point limit is checked
 * both before and after this, since up to two runways may be dropped and up to two ends added.
 */
#include "exchange/pln_file.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "exchange/exchange_error.h"
#include "exchange/exchange_files.h"
#include "storage/conversions.h"

namespace korvelin {

namespace {

constexpr std::string_view kDegreeSign = "\xC2\xB0";  // U+00B0 in UTF-8

// Any kind other than Airport, Vor and Ndb, User included, is written as "User".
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
    // The whole angle is rounded to hundredths of a second once and then split, so a carry never
    // leaves 60 seconds or 60 minutes. For example, 37.619 degrees gives 13542840 hundredths,
    // which prints as 37 degrees, 37 minutes and 8.40 seconds.
    const long long hundredths = std::llround(std::fabs(degrees) * 360000.0);
    char text[64];
    // The sign is dropped here because callers put the hemisphere letter in front. Seconds get no
    // leading zero, so 8 seconds prints as "8.40".
    std::snprintf(text, sizeof text, "%lld%s %lld' %lld.%02lld\"", hundredths / 360000,
                  std::string(kDegreeSign).c_str(), hundredths / 6000 % 60, hundredths / 100 % 60,
                  hundredths % 100);
    return text;
}

// Reads "N37° 37' 8.40\"" (blanks optional); nothing when it is not that.
std::optional<double> parseAngle(std::string_view text, char positive, char negative) {
    text = trimmed(text);
    // The first character must be one of the two hemisphere letters, and the negative one flips
    // the sign.
    if (text.empty() || (text[0] != positive && text[0] != negative)) return std::nullopt;
    const double sign = text[0] == negative ? -1.0 : 1.0;
    text.remove_prefix(1);
    double parts[3] = {0, 0, 0};
    const std::string_view marks[3] = {kDegreeSign, "'", "\""};
    // Degrees, minutes and seconds must all be present, in that order, each followed by its mark.
    // A missing mark, or a part that is negative or not a number, rejects the whole text.
    for (int i = 0; i < 3; ++i) {
        const std::size_t mark = text.find(marks[i]);
        if (mark == std::string_view::npos) return std::nullopt;
        const std::optional<double> value = parseDecimal(trimmed(text.substr(0, mark)));
        if (!value || *value < 0) return std::nullopt;
        parts[i] = *value;
        text.remove_prefix(mark + marks[i].size());
    }
    // Only blanks may follow the seconds mark. Minutes and seconds are not held below 60; they are
    // simply added, so "N10° 90' 0\"" reads as 11.5 degrees.
    if (!trimmed(text).empty()) return std::nullopt;
    return sign * (parts[0] + parts[1] / 60.0 + parts[2] / 3600.0);
}

// element(8, "FPType", "VFR") gives eight blanks, then <FPType>VFR</FPType> and a newline, with
// the text escaped.
std::string element(int indent, std::string_view name, const std::string& text) {
    return std::string(static_cast<std::size_t>(indent), ' ') + "<" + std::string(name) + ">" + xmlText(text) +
           "</" + std::string(name) + ">\n";
}

}  // namespace

std::string plnPosition(const Position& position, int altitudeFt) {
    const double latitudeDeg = position.latitudeDeg;
    const double longitudeEast = longitudeEastDeg(position);
    char altitude[32];
    // The altitude is signed and padded with zeros to six digits, with a fixed ".00": 13 ft gives
    // "+000013.00" and -50 ft gives "-000050.00".
    std::snprintf(altitude, sizeof altitude, "%c%06d.00", altitudeFt < 0 ? '-' : '+', std::abs(altitudeFt));
    // The hemisphere letter comes from the sign and angleText prints the size, so a latitude or
    // longitude of zero is written as N or E.
    return std::string(latitudeDeg < 0 ? "S" : "N") + angleText(latitudeDeg) + "," +
           (longitudeEast < 0 ? "W" : "E") + angleText(longitudeEast) + "," + altitude;
}

std::optional<Position> parsePlnPosition(std::string_view text) {
    // The first comma is required; the second one, before the altitude, is optional.
    const std::size_t first = text.find(',');
    if (first == std::string_view::npos) return std::nullopt;
    const std::size_t second = text.find(',', first + 1);
    const std::optional<double> latitude = parseAngle(text.substr(0, first), 'N', 'S');
    const std::optional<double> longitude =
        parseAngle(text.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1),
                   'E', 'W');
    if (!latitude || !longitude) return std::nullopt;
    // An altitude that is present must be a number, though its value is not used.
    if (second != std::string_view::npos && !parseDecimal(trimmed(text.substr(second + 1)))) return std::nullopt;
    return positionFromEastLongitude(*latitude, *longitude);
}

std::string writePln(const ExchangeRoute& route) {
    const ExchangePoint& departure = route.departure();
    const ExchangePoint& destination = route.destination();
    // The UTF-8 byte-order mark first, as the simulator's own files have it.
    std::string text =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<SimBase.Document Type=\"AceXML\" version=\"1,0\">\n"
        "    <Descr>AceXML Document</Descr>\n"
        "    <FlightPlan.FlightPlan>\n";
    // Title and Descr are built from the two identifiers alone, and CruisingAlt gets the route's
    // cruise altitude in whole feet.
    text += element(8, "Title", departure.ident + " to " + destination.ident);
    text += element(8, "FPType", "VFR");
    text += element(8, "CruisingAlt", std::to_string(route.cruiseAltitudeFt));
    text += element(8, "DepartureID", departure.ident);
    text += element(8, "DepartureLLA", plnPosition(departure.position, departure.altitudeFt));
    text += element(8, "DestinationID", destination.ident);
    text += element(8, "DestinationLLA", plnPosition(destination.position, destination.altitudeFt));
    text += element(8, "Descr", departure.ident + ", " + destination.ident);
    text += element(8, "DepartureName", departure.name);
    text += element(8, "DestinationName", destination.name);
    text +=
        "        <AppVersion>\n"
        "            <AppVersionMajor>11</AppVersionMajor>\n"
        "            <AppVersionBuild>282174</AppVersionBuild>\n"
        "        </AppVersion>\n";
    // Each route point, in order, becomes one ATCWaypoint with its identifier as the id.
    for (const ExchangePoint& point : route.points) {
        text += "        <ATCWaypoint id=\"" + xmlAttribute(point.ident) + "\">\n";
        text += element(12, "ATCWaypointType", waypointType(point.kind));
        text += element(12, "WorldPosition", plnPosition(point.position, point.altitudeFt));
        // User points get no ICAO block, so a reader has only their id and WorldPosition.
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

namespace {

// Any type other than these three, an empty or missing one included, lets the point match any
// navaid kind.
PointKind kindOfWaypointType(std::string_view type) {
    if (type == "Airport") return PointKind::Airport;
    if (type == "VOR") return PointKind::Vor;
    if (type == "NDB") return PointKind::Ndb;
    return PointKind::Any;  // Intersection, User
}

// RW27, RW09L: a runway as the first or last waypoint of a plan.
bool isRunwayName(std::string_view name) {
    // The name must be RW, then one or two digits, then an optional L, R or C. "RW9", "RW27" and
    // "RW09L" pass; "RW", "RW123" and "RW27X" do not.
    if (name.size() < 3 || name.size() > 5 || name.substr(0, 2) != "RW") return false;
    std::size_t i = 2;
    while (i < name.size() && name[i] >= '0' && name[i] <= '9') ++i;
    return i > 2 && i <= 4 && (i == name.size() || (i + 1 == name.size() && std::string_view("LRC").find(name[i]) !=
                                                                               std::string_view::npos));
}

class PlnReader {
public:
    // Only a reference to the file name is held, so the reader must not outlive that string;
    // readPln keeps both in one scope.
    explicit PlnReader(const std::string& fileName) : file_(fileName) {}

    // The position of an element's text; `label` names the point in errors.
    Position position(const XmlElement& element, const std::string& label) const {
        // Parsing and the range checks are separate, so the error says whether the text was
        // malformed or only out of range.
        const std::optional<Position> read = parsePlnPosition(element.text);
        if (!read)
            throw fileError(file_, element.line,
                            label + ": <" + element.name + "> '" + std::string(trimmed(element.text)) +
                                "' is not a position such as N37° 37' 8.40\",W122° 22' 30.00\",+000013.00");
        if (read->latitudeDeg < -90.0 || read->latitudeDeg > 90.0)
            throw fileError(file_, element.line, label + ": the latitude lies outside -90..90");
        if (longitudeEastDeg(*read) < -180.0 || longitudeEastDeg(*read) > 180.0)
            throw fileError(file_, element.line, label + ": the longitude lies outside -180..180");
        return *read;
    }

    // One ATCWaypoint; nothing for a runway (`runwayEnd`: the first or last waypoint of
    // a plan that names that end in DepartureID or DestinationID may be a runway).
    std::optional<FilePoint> waypoint(const XmlElement& waypoint, bool runwayEnd) const {
        FilePoint point;
        point.line = waypoint.line;
        // The identifier comes from ICAO/ICAOIdent, and falls back to the id attribute when that
        // element is missing or blank.
        const std::optional<std::string> id = waypoint.attribute("id");
        const XmlElement* icao = waypoint.child("ICAO");
        const XmlElement* ident = icao != nullptr ? icao->child("ICAOIdent") : nullptr;
        const XmlElement* region = icao != nullptr ? icao->child("ICAORegion") : nullptr;
        const XmlElement* typeElement = waypoint.child("ATCWaypointType");
        const std::string type = typeElement != nullptr ? std::string(trimmed(typeElement->text)) : std::string();
        if (ident != nullptr) point.name = std::string(trimmed(ident->text));
        if (point.name.empty() && id) point.name = std::string(trimmed(*id));
        if (region != nullptr) point.region = std::string(trimmed(region->text));
        point.kind = kindOfWaypointType(type);
        // The point as the file names it.
        std::string label = "<ATCWaypoint" + (id ? " id=\"" + *id + "\"" : std::string()) + ">";
        if (!id && !point.name.empty()) label += " (ICAOIdent " + point.name + ")";
        // Runways are dropped before the identifier check: any waypoint typed Runway, and, at a
        // plan end, a name like RW27 whatever its type.
        if (type == "Runway" || (runwayEnd && isRunwayName(point.name))) return std::nullopt;
        if (point.name.empty()) throw fileError(file_, point.line, label + " has no identifier");
        const XmlElement* worldPosition = waypoint.child("WorldPosition");
        if (worldPosition == nullptr) {
            // Newer plans give database points by type and identifier alone; a user
            // point is nothing without its position.
            if (point.kind == PointKind::Any && type != "Intersection")
                throw fileError(file_, point.line, label + " has no <WorldPosition>");
            point.hasPosition = false;
            return point;
        }
        point.position = position(*worldPosition, label);
        return point;
    }

    // The departure or destination of DepartureID (and DepartureLLA) when the waypoints
    // do not begin (end) with it; `points` gets it at the front (back).
    void end(const XmlElement& plan, const char* idName, const char* positionName, std::vector<FilePoint>& points,
             bool front) const {
        // Nothing is added when the plan has no such element or it is blank.
        const XmlElement* id = plan.child(idName);
        if (id == nullptr || trimmed(id->text).empty()) return;
        const std::string name(trimmed(id->text));
        FilePoint* same = nullptr;
        if (!points.empty()) {
            FilePoint& candidate = front ? points.front() : points.back();
            // Names are compared case-insensitively in ASCII, so a first waypoint "kbos" counts as
            // DepartureID "KBOS".
            if (upperAscii(candidate.name) == upperAscii(name)) same = &candidate;
        }
        const XmlElement* lla = plan.child(positionName);
        const bool givesPosition = lla != nullptr && !trimmed(lla->text).empty();
        if (same != nullptr) {
            // An end waypoint that matches keeps its own position; the LLA only fills in a
            // position it lacks.
            if (!same->hasPosition && givesPosition) {
                same->position = position(*lla, "<" + std::string(positionName) + ">");
                same->hasPosition = true;
            }
            return;
        }
        FilePoint point;
        point.name = name;
        // An added end counts as an airport, so importRoute matches it only against navaid types
        // that have one.
        point.kind = PointKind::Airport;
        point.line = id->line;
        point.hasPosition = givesPosition;
        if (givesPosition) {
            point.position = position(*lla, "<" + std::string(positionName) + ">");
        }
        // The departure is added before the destination, so the destination's check still looks at
        // the last waypoint.
        points.insert(front ? points.begin() : points.end(), std::move(point));
    }

private:
    const std::string& file_;
};

}  // namespace

std::vector<FilePoint> readPln(const XmlElement& root, const std::string& fileName) {
    if (root.localName() != "SimBase.Document")
        throw fileError(fileName, root.line,
                        "is not a flight plan of the simulator: its root element is <" + root.name +
                            ">, not <SimBase.Document>");
    const XmlElement* plan = root.child("FlightPlan.FlightPlan");
    if (plan == nullptr) throw fileError(fileName, root.line, "has no <FlightPlan.FlightPlan> element");
    const std::vector<const XmlElement*> waypoints = plan->childrenNamed("ATCWaypoint");
    if (waypoints.size() > kMaxFilePoints + 2)  // a runway at either end is left out
        throw fileError(fileName, plan->line,
                        "holds " + std::to_string(waypoints.size()) + " points; a route holds at most " +
                            std::to_string(kMaxFilePoints));
    const PlnReader reader(fileName);
    std::vector<FilePoint> points;
    // Tells whether the plan gives a non-blank ID of that name; only then may the first or last
    // waypoint be taken for a runway.
    const auto names = [&](const char* element) {
        const XmlElement* id = plan->child(element);
        return id != nullptr && !trimmed(id->text).empty();
    };
    for (std::size_t k = 0; k < waypoints.size(); ++k) {
        // With a single waypoint, k is both first and last, so either ID makes it a runway
        // candidate.
        const bool runwayEnd = (k == 0 && names("DepartureID")) || (k + 1 == waypoints.size() && names("DestinationID"));
        if (std::optional<FilePoint> point = reader.waypoint(*waypoints[k], runwayEnd))
            points.push_back(std::move(*point));
    }
    // The ends are added only after runways are gone, so a plan that begins with RW27 gets its
    // DepartureID airport at the front.
    reader.end(*plan, "DepartureID", "DepartureLLA", points, true);
    reader.end(*plan, "DestinationID", "DestinationLLA", points, false);
    // The count is checked again, since up to two ends may have been added.
    if (points.size() > kMaxFilePoints)
        throw fileError(fileName, plan->line,
                        "holds " + std::to_string(points.size()) + " points; a route holds at most " +
                            std::to_string(kMaxFilePoints));
    return points;
}

}  // namespace korvelin
