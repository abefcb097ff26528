#include "exchange/route_import.h"

#include <algorithm>
#include <cmath>

#include "exchange/exchange_error.h"
#include "exchange/exchange_files.h"
#include "flight/geometry.h"
#include "storage/conversions.h"
#include "storage/data_paths.h"
#include "storage/safe_write.h"

namespace korvelin {

namespace {

double distanceNm(const FilePoint& point, const NavaidPosition& position) {
    return greatCircleDistance(-point.longitudeEastDeg, point.latitudeDeg, position.longitudeDeg,
                               position.latitudeDeg);
}

std::string describe(const FilePoint& point) {
    return (point.name.empty() ? std::string("(unnamed)") : point.name) + " at " + fixedText(point.latitudeDeg, 6) +
           ", " + fixedText(point.longitudeEastDeg, 6);
}

}  // namespace

std::vector<NavaidEntry> matchCandidates(const NavaidSnapshot& navaids, std::string_view name) {
    const std::string upper = upperAscii(name);
    std::vector<NavaidEntry> found;
    const auto add = [&](std::string ident) {
        std::vector<NavaidEntry> entries = navaids.findByIdent(ident);
        found.insert(found.end(), entries.begin(), entries.end());
        // An identifier with a blank inside is written with an underscore.
        if (ident.find('_') == std::string::npos) return;
        std::replace(ident.begin(), ident.end(), '_', ' ');
        entries = navaids.findByIdent(ident);
        found.insert(found.end(), entries.begin(), entries.end());
    };
    if (upper.empty()) return found;
    add(upper);
    if (upper.size() == 4 && (upper[0] == 'K' || upper[0] == 'C')) add(upper.substr(1));
    return found;
}

const NavaidRecord* nearestMatch(const std::vector<NavaidEntry>& candidates, const FilePoint& point) {
    const std::string name = upperAscii(point.name);
    const NavaidRecord* best = nullptr;
    double bestDistance = 0.0;
    for (const NavaidEntry& entry : candidates) {
        const NavaidRecord& navaid = *entry.record;
        if (exchangeIdent(navaid.Ident.view()) != name && simulatorIdent(navaid).ident != name) continue;
        const double distance = distanceNm(point, entry.position);
        if (distance > kMatchRadiusNm || (best != nullptr && distance >= bestDistance)) continue;
        best = &navaid;
        bestDistance = distance;
    }
    return best;
}

RouteImport importRoute(const NavaidSnapshot& navaids, const std::vector<FilePoint>& points, bool skipUnmatched) {
    if (points.size() < 2)
        throw ExchangeError("The file holds " + std::to_string(points.size()) +
                            (points.size() == 1 ? " point" : " points") +
                            "; a route needs at least a departure and a destination.");
    if (points.size() > kMaxFilePoints)
        throw ExchangeError("The file holds " + std::to_string(points.size()) + " points; a route holds at most " +
                            std::to_string(kMaxFilePoints) + ".");
    RouteImport result;
    std::vector<NavaidRecord> matched;
    std::string unmatchedEnd;  // "departure ..." or "destination ..."
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (const NavaidRecord* navaid = nearestMatch(matchCandidates(navaids, points[k].name), points[k])) {
            matched.push_back(*navaid);
            continue;
        }
        result.unmatched.push_back(points[k]);
        if (unmatchedEnd.empty() && (k == 0 || k + 1 == points.size()))
            unmatchedEnd = (k == 0 ? "departure " : "destination ") + describe(points[k]);
    }
    if (!unmatchedEnd.empty())
        result.refusal =
            "The " + unmatchedEnd + " matches no navaid within 3 NM; a route cannot start or end elsewhere.";
    else if (!result.unmatched.empty() && !skipUnmatched)
        result.refusal = std::to_string(result.unmatched.size()) + " of the " + std::to_string(points.size()) +
                         " points match no navaid within 3 NM; --skip-unmatched leaves them out.";
    if (!result.refusal.empty()) return result;

    const Position departure = readNavaidPosition(matched.front());
    for (std::size_t k = 0; k < matched.size(); ++k) {
        RouteRecord record{};
        record.Key = navaidKey(matched[k]);
        record.Waypoint = 1;
        record.NavType = matched[k].TypeCode.view();
        if (k > 0) {
            // As the waypoint search writes them: course and distance from the departure,
            // fractions cut off.
            const Position position = readNavaidPosition(matched[k]);
            const GreatCircleResult leg = greatCircleLeg(departure.longitudeDeg, departure.latitudeDeg,
                                                         position.longitudeDeg, position.latitudeDeg);
            record.SearchCourse.set(static_cast<std::int16_t>(std::trunc(leg.courseTrueDeg)));
            record.SearchDistance.set(static_cast<std::int16_t>(std::trunc(leg.distanceNm)));
        }
        result.records.push_back(record);
    }
    return result;
}

void writeImportedRoute(const std::string& homeDirectory, const std::vector<RouteRecord>& records) {
    writeRecordsSafely(resolveDataPath(homeDirectory, "ROUTE.DAT"), records);
}

}  // namespace korvelin
