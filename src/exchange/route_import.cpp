#include "exchange/route_import.h"

#include <cmath>
#include <cstring>
#include <map>
#include <set>

#include "exchange/exchange_error.h"
#include "exchange/exchange_files.h"
#include "flight/geometry.h"
#include "storage/conversions.h"
#include "storage/data_paths.h"

namespace korvelin {

namespace {

// The navaids by identifier (as exchangeIdent gives it), each letter file read on its
// first use only.
class IdentIndex {
public:
    explicit IdentIndex(const NavaidDatabase& database) : database_(database) {}

    // Navaids whose identifier is `ident`, or whose simulator identifier may be (KSFO, CYVR).
    std::vector<NavaidRecord> candidates(const std::string& ident) {
        std::vector<NavaidRecord> found;
        add(ident, found);
        if (ident.size() == 4 && (ident[0] == 'K' || ident[0] == 'C')) add(ident.substr(1), found);
        return found;
    }

private:
    void add(const std::string& ident, std::vector<NavaidRecord>& found) {
        if (ident.empty() || static_cast<unsigned char>(ident[0]) >= 0x80) return;
        const char letter = upperAscii(ident.substr(0, 1))[0];
        if (loaded_.insert(letter).second)
            for (const NavaidRecord& navaid : database_.scan(letter))
                byIdent_.emplace(exchangeIdent(navaid.Ident.view()), navaid);
        const auto [first, last] = byIdent_.equal_range(ident);
        for (auto it = first; it != last; ++it) found.push_back(it->second);
    }

    const NavaidDatabase& database_;
    std::set<char> loaded_;
    std::multimap<std::string, NavaidRecord> byIdent_;
};

double distanceNm(const FilePoint& point, const Position& position) {
    return greatCircleDistance(-point.longitudeEastDeg, point.latitudeDeg, position.longitudeDeg,
                               position.latitudeDeg);
}

std::string describe(const FilePoint& point) {
    return (point.name.empty() ? std::string("(unnamed)") : point.name) + " at " + fixedText(point.latitudeDeg, 6) +
           ", " + fixedText(point.longitudeEastDeg, 6);
}

}  // namespace

const NavaidRecord* nearestMatch(const std::vector<NavaidRecord>& candidates, const FilePoint& point) {
    const std::string name = upperAscii(point.name);
    const NavaidRecord* best = nullptr;
    double bestDistance = 0.0;
    for (const NavaidRecord& navaid : candidates) {
        if (exchangeIdent(navaid.Ident.view()) != name && simulatorIdent(navaid).ident != name) continue;
        const double distance = distanceNm(point, readNavaidPosition(navaid));
        if (distance > kMatchRadiusNm || (best != nullptr && distance >= bestDistance)) continue;
        best = &navaid;
        bestDistance = distance;
    }
    return best;
}

RouteImport importRoute(const NavaidDatabase& database, const std::vector<FilePoint>& points, bool skipUnmatched) {
    if (points.size() < 2)
        throw ExchangeError("The file holds " + std::to_string(points.size()) +
                            (points.size() == 1 ? " point" : " points") +
                            "; a route needs at least a departure and a destination.");
    if (points.size() > kMaxFilePoints)
        throw ExchangeError("The file holds " + std::to_string(points.size()) + " points; a route holds at most " +
                            std::to_string(kMaxFilePoints) + ".");
    IdentIndex index(database);
    RouteImport result;
    std::vector<NavaidRecord> matched;
    std::string unmatchedEnd;  // "departure ..." or "destination ..."
    for (std::size_t k = 0; k < points.size(); ++k) {
        const std::vector<NavaidRecord> candidates = index.candidates(upperAscii(points[k].name));
        if (const NavaidRecord* navaid = nearestMatch(candidates, points[k])) {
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
    std::string bytes(records.size() * sizeof(RouteRecord), '\0');
    if (!records.empty()) std::memcpy(bytes.data(), records.data(), bytes.size());
    writeFileWhole(resolveDataPath(homeDirectory, "ROUTE.DAT"), bytes);
}

}  // namespace korvelin
