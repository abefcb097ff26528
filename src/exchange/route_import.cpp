/*
 * Turns the points read from a route file into ROUTE.DAT records by matching each point to a
 * navaid of the snapshot. In a plain route, a point with a position takes the nearest candidate of
 * its name within the match radius; an unnamed one takes the nearest navaid of its kind. Points
 * without a position then take the candidate of their name nearest to the closest placed
 * neighbour, preferring candidates whose state fits the ICAO region. For a track, passedNavaids
 * collects the navaids the path comes near, in the order it reaches them. An unmatched end always
 * refuses the import, and other unmatched points refuse it unless skipUnmatched is set.
 */
#include "exchange/route_import.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "exchange/exchange_error.h"
#include "exchange/exchange_files.h"
#include "flight/geometry.h"
#include "flight/position_grid.h"
#include "storage/conversions.h"
#include "storage/data_paths.h"
#include "storage/navaid_conversion.h"
#include "storage/safe_write.h"

namespace korvelin {

namespace {

// Gives the text of the refusal for an unmatched end, for example "KBOS at 42.364300, -71.005200",
// with the longitude east-positive.
std::string describe(const FilePoint& point) {
    const std::string name = point.name.empty() ? std::string("(unnamed)") : point.name;
    if (!point.hasPosition) return name + " (no position)";
    return name + " at " + fixedText(point.position.latitudeDeg, 6) + ", " +
           fixedText(longitudeEastDeg(point.position), 6);
}

// Any accepts every type, and VOR and NDB points also accept the combined VorNdbWithAirport type.
bool kindAccepts(PointKind kind, NavaidType type) {
    switch (kind) {
        case PointKind::Airport:
            return hasAirport(type);
        case PointKind::Vor:
            return type == NavaidType::Vor || type == NavaidType::VorNdbWithAirport;
        case PointKind::Ndb:
            return type == NavaidType::Ndb || type == NavaidType::VorNdbWithAirport;
        case PointKind::Any:
            break;
    }
    return true;
}

// True when the point may name the navaid: by its identifier, or an airport (not a VOR
// or NDB point) by its code.
bool names(const FilePoint& point, const std::string& upperName, const NavaidEntry& entry,
           const AirportCodes& codes) {
    // The kind filter runs first, so a point typed NDB never matches an airport with the same
    // identifier.
    if (!kindAccepts(point.kind, entry.type)) return false;
    if (exchangeIdent(entry.ident) == upperName) return true;
    if (point.kind == PointKind::Vor || point.kind == PointKind::Ndb) return false;
    // An airport may be named by its code from codes as well as by its identifier; a VOR or NDB
    // point may not use the code.
    return airportCode(entry, codes) == upperName;
}

double radiusNm(const FilePoint& point, NavaidType type) {
    const bool navaidSide = point.kind == PointKind::Vor || point.kind == PointKind::Ndb;
    // A VOR or NDB point matched to a combined navaid with an airport gets kCombinedNavaidNm more
    // radius; every other pair uses kMatchRadiusNm alone.
    return kMatchRadiusNm + (navaidSide && type == NavaidType::VorNdbWithAirport ? kCombinedNavaidNm : 0.0);
}

const NavaidEntry* nearestNamed(const std::vector<NavaidEntry>& candidates, const FilePoint& point,
                                const AirportCodes& codes) {
    // A point without a position cannot be placed by distance; importRoute matches those points
    // separately.
    if (!point.hasPosition) return nullptr;
    const std::string name = upperAscii(point.name);
    const NavaidEntry* best = nullptr;
    double bestDistance = 0.0;
    for (const NavaidEntry& entry : candidates) {
        if (!names(point, name, entry, codes)) continue;
        const double distance = greatCircleDistance(point.position, entry.position);
        // Only a strictly shorter distance replaces the best, so a tie keeps the first candidate
        // found.
        if (distance > radiusNm(point, entry.type) || (best != nullptr && distance >= bestDistance)) continue;
        best = &entry;
        bestDistance = distance;
    }
    return best;
}

// The ICAO region's first letter tells the country: K the 48 contiguous states, C
// Canada, P Alaska, Hawaii and the Pacific, T Puerto Rico and the Caribbean.
bool regionAccepts(std::string_view region, std::string_view state) {
    // An empty region, or a first letter other than K, C, P or T, accepts any state.
    if (region.empty()) return true;
    switch (region[0]) {
        case 'K':
        case 'k':
            return isContiguousUsState(state);
        case 'C':
        case 'c':
            return isCanadianProvince(state);
        case 'P':
        case 'p':
        case 'T':
        case 't':
            // P and T regions accept any state that is neither a contiguous US state nor a
            // Canadian province.
            return !isContiguousUsState(state) && !isCanadianProvince(state);
        default:
            return true;
    }
}

// The navaids near the points of a file, found by a grid of tenth-of-a-degree cells.
class NearbyNavaids {
public:
    NearbyNavaids(const NavaidSnapshot& navaids, const std::vector<FilePoint>& points) : grid_(kCellDeg) {
        // The box starts inverted so that the first positioned point sets all four bounds. It is
        // in west-positive longitude, as Position stores it.
        NavaidBox box{90.0, -90.0, 360.0, -360.0};
        bool any = false;
        for (const FilePoint& point : points) {
            if (!point.hasPosition) continue;
            any = true;
            box.minLatDeg = std::min(box.minLatDeg, point.position.latitudeDeg);
            box.maxLatDeg = std::max(box.maxLatDeg, point.position.latitudeDeg);
            box.minLonDeg = std::min(box.minLonDeg, point.position.longitudeWestDeg);
            box.maxLonDeg = std::max(box.maxLonDeg, point.position.longitudeWestDeg);
        }
        // With no positioned point the navaid list stays empty and every lookup finds nothing.
        if (!any) return;
        // The latitude margin is the widest reach in degrees plus a hundredth. The longitude
        // margin divides that by the cosine of the higher latitude, capped at 89 degrees and a
        // scale of 0.02, so at 60 degrees it doubles.
        const double latMargin = kReachNm / 60.0 + 0.01;
        const double lonMargin = latMargin / lonScale(std::max(std::fabs(box.minLatDeg), std::fabs(box.maxLatDeg)));
        box = {box.minLatDeg - latMargin, box.maxLatDeg + latMargin, box.minLonDeg - lonMargin,
               box.maxLonDeg + lonMargin};
        // Near the 180th meridian the navaids within reach may lie on its other side.
        if (box.minLonDeg <= -180.0 || box.maxLonDeg >= 180.0) box.minLonDeg = -360.0, box.maxLonDeg = 360.0;
        entries_ = navaids.insideBox(box);
        // The grid stores indexes into entries_, so entries_ must not change after this.
        for (std::size_t i = 0; i < entries_.size(); ++i) grid_.add(entries_[i].position, i);
    }

    // Every navaid within `radius` (at most kReachNm) of the point, with its distance.
    template <typename Visit>
    void within(const FilePoint& point, double radius, Visit visit) const {
        // The grid yields the navaids in cells around the point, and the exact great-circle test
        // then drops those beyond the radius.
        grid_.around(point.position, radius, [&](std::size_t n) {
            const double d = greatCircleDistance(point.position, entries_[n].position);
            if (d <= radius) visit(entries_[n], d);
        });
    }

    // The nearest navaid within kMatchRadiusNm that the point's type allows.
    const NavaidEntry* nearest(const FilePoint& point) const {
        const NavaidEntry* best = nullptr;
        double bestDistance = 0.0;
        within(point, kMatchRadiusNm, [&](const NavaidEntry& entry, double d) {
            // Only a strictly closer navaid replaces the best, so a tie keeps the first one
            // visited.
            if (!kindAccepts(point.kind, entry.type) || (best != nullptr && d >= bestDistance)) return;
            best = &entry;
            bestDistance = d;
        });
        return best;
    }

    // This is the widest radius any match uses, so the constructor's box covers every lookup.
    static constexpr double kReachNm = kMatchRadiusNm + kCombinedNavaidNm;

private:
    static constexpr double kCellDeg = 0.1;
    static double lonScale(double latDeg) {
        return std::max(std::cos(std::min(latDeg, 89.0) / kDegreesPerRadian), 0.02);
    }

    std::vector<NavaidEntry> entries_;
    PositionGrid grid_;
};

// The navaids a track passes within 3 NM, in the order of the track points nearest to
// them. A named track point stands for the navaid it names when one is near.
std::vector<NavaidEntry> passedNavaids(const NavaidSnapshot& navaids, const std::vector<FilePoint>& track,
                                       const AirportCodes& codes) {
    struct Approach {
        std::size_t pointIndex;
        double distance;
        NavaidEntry entry;
    };
    // Keyed by the navaid's record reference, so each navaid is kept once, with its closest
    // approach.
    std::map<std::pair<char, std::size_t>, Approach> closest;
    const auto approach = [&](const NavaidEntry& entry, std::size_t k, double d) {
        const auto key = std::make_pair(entry.ref.letter, entry.ref.index);
        const auto it = closest.find(key);
        if (it == closest.end())
            closest.emplace(key, Approach{k, d, entry});
        else if (d < it->second.distance)
            it->second = {k, d, entry};
    };
    const NearbyNavaids nearby(navaids, track);
    for (std::size_t k = 0; k < track.size(); ++k) {
        const FilePoint& point = track[k];
        // A named track point that names a nearby navaid adds only that navaid, not the others
        // around it.
        if (!point.name.empty()) {
            const std::vector<NavaidEntry> candidates = matchCandidates(navaids, point.name, codes);
            if (const NavaidEntry* named = nearestNamed(candidates, point, codes)) {
                approach(*named, k, greatCircleDistance(point.position, named->position));
                continue;
            }
        }
        nearby.within(point, kMatchRadiusNm, [&](const NavaidEntry& entry, double d) { approach(entry, k, d); });
    }
    std::vector<Approach> order;
    for (const auto& [key, passed] : closest) order.push_back(passed);
    // Sorting by the index of the nearest track point, then by distance, lists the navaids in the
    // order the track reaches them. stable_sort keeps the map's key order for full ties.
    std::stable_sort(order.begin(), order.end(), [](const Approach& a, const Approach& b) {
        return a.pointIndex != b.pointIndex ? a.pointIndex < b.pointIndex : a.distance < b.distance;
    });
    std::vector<NavaidEntry> passed;
    for (const Approach& a : order) passed.push_back(a.entry);
    return passed;
}

// `what` opens the message: "The file holds " gives "The file holds 1 point; a route needs at
// least a departure and a destination."
void checkPointCount(std::size_t count, const char* what) {
    if (count < 2)
        throw ExchangeError(std::string(what) + std::to_string(count) + (count == 1 ? " point" : " points") +
                            "; a route needs at least a departure and a destination.");
    if (count > kMaxFilePoints)
        throw ExchangeError(std::string(what) + std::to_string(count) + " points; a route holds at most " +
                            std::to_string(kMaxFilePoints) + ".");
}

std::vector<RouteRecord> routeRecords(const std::vector<NavaidEntry>& matched) {
    std::vector<RouteRecord> records;
    // Every later record's course and distance are measured from the first entry, so matched must
    // not be empty; the callers' checks leave at least two entries.
    const Position departure = matched.front().position;
    for (std::size_t k = 0; k < matched.size(); ++k) {
        // Value-initialized, so the departure record's search course and distance stay zero.
        RouteRecord record{};
        record.Key = matched[k].key();
        record.Waypoint = 1;
        record.NavType = matched[k].typeCode;  // the letter as stored
        if (k > 0) {
            // As the waypoint search writes them: course and distance from the departure,
            // fractions cut off.
            const Position position = matched[k].position;
            const GreatCircleResult leg = greatCircleLeg(departure, position);
            // trunc cuts toward zero: a leg of 87.9 degrees and 12.6 NM is stored as 87 and 12.
            record.SearchCourse.set(static_cast<std::int16_t>(std::trunc(leg.courseTrueDeg)));
            record.SearchDistance.set(static_cast<std::int16_t>(std::trunc(leg.distanceNm)));
        }
        records.push_back(record);
    }
    return records;
}

}  // namespace

std::vector<NavaidEntry> matchCandidates(const NavaidSnapshot& navaids, std::string_view name,
                                         const AirportCodes& codes) {
    const std::string upper = upperAscii(name);
    std::vector<NavaidEntry> found;
    // Each record once, in the order first found; each identifier looked up once.
    std::set<std::pair<char, std::size_t>> taken;
    std::set<std::string> looked;
    const auto take = [&](const std::vector<NavaidEntry>& entries) {
        for (const NavaidEntry& entry : entries)
            if (taken.emplace(entry.ref.letter, entry.ref.index).second) found.push_back(entry);
    };
    const auto add = [&](std::string ident) {
        // An identifier reached twice, through the airport codes or by dropping the K or C, is
        // looked up only once.
        if (!looked.insert(ident).second) return;
        take(navaids.findByIdent(ident));
        // An identifier with a blank inside is written with an underscore.
        if (ident.find('_') == std::string::npos) return;
        std::replace(ident.begin(), ident.end(), '_', ' ');
        take(navaids.findByIdent(ident));
    };
    // An empty name finds nothing.
    if (upper.empty()) return found;
    add(upper);
    // Airports whose code equals the name are also looked up by their own identifier.
    for (const AirportCodeEntry& airport : codes.airportsWithCode(upper)) add(upperAscii(airport.ident));
    // A four-letter name that starts with K or C is also tried without that letter, so "KBOS" also
    // looks up "BOS".
    if (upper.size() == 4 && (upper[0] == 'K' || upper[0] == 'C')) add(upper.substr(1));
    return found;
}

std::vector<NavaidEntry> airportsWithIcaoCode(const NavaidSnapshot& navaids, std::string_view code,
                                              const AirportCodes& codes) {
    const std::string upper = upperAscii(code);
    std::vector<NavaidEntry> airports;
    // Only candidates whose airport code equals the text are kept; a navaid found by identifier
    // alone is dropped.
    for (const NavaidEntry& entry : matchCandidates(navaids, upper, codes)) {
        // As simulatorIdent() names the navaid at a route's end: only an airport has a code.
        if (airportCode(entry, codes) == upper) airports.push_back(entry);
    }
    return airports;
}

std::optional<Navaid> nearestMatch(const std::vector<NavaidEntry>& candidates, const FilePoint& point,
                                   const AirportCodes& codes) {
    const NavaidEntry* best = nearestNamed(candidates, point, codes);
    if (best == nullptr) return std::nullopt;
    return best->navaid();
}

RouteImport importRoute(const NavaidSnapshot& navaids, const RouteFile& file, bool skipUnmatched,
                        const AirportCodes& codes) {
    RouteImport result;
    if (file.track) {
        // An empty track is refused with its own message before any matching.
        if (file.points.empty()) checkPointCount(0, "The track holds ");
        const std::vector<NavaidEntry> passed = passedNavaids(navaids, file.points, codes);
        // Fewer than two passed navaids, or more than kMaxFilePoints, refuse the track by
        // exception.
        checkPointCount(passed.size(), "The track passes within 3 NM of ");
        result.records = routeRecords(passed);
        return result;
    }
    const std::vector<FilePoint>& points = file.points;
    // Throws ExchangeError for fewer than two points or more than kMaxFilePoints.
    checkPointCount(points.size(), "The file holds ");

    // Points with a position first; then those without one, each by the points around it.
    std::vector<const NavaidEntry*> matched(points.size(), nullptr);
    std::vector<std::vector<NavaidEntry>> candidates(points.size());
    std::optional<NearbyNavaids> nearby;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const FilePoint& point = points[k];
        if (!point.hasPosition) continue;
        if (!point.name.empty()) {
            candidates[k] = matchCandidates(navaids, point.name, codes);
            matched[k] = nearestNamed(candidates[k], point, codes);
        } else {
            // The grid is built on first need, only when an unnamed point with a position needs
            // it.
            if (!nearby) nearby.emplace(navaids, points);
            matched[k] = nearby->nearest(point);
        }
    }
    // Where each point is known to be: its match, else its own position. The places after
    // a point are those of the points with a position; the places before it include the
    // points without one that the loop below matched already.
    const auto placeOf = [&](std::size_t j) -> std::optional<Position> {
        if (matched[j] != nullptr) return matched[j]->position;
        if (points[j].hasPosition) return points[j].position;
        return std::nullopt;
    };
    std::vector<std::optional<Position>> placeAfter(points.size()), placeBefore(points.size());
    // placeAfter is filled backwards with the nearest place after each point. For points A, B (no
    // position, not yet matched) and C, placeAfter[0] is C's place, skipping B.
    for (std::size_t k = points.size(); k-- > 1;) placeAfter[k - 1] = placeOf(k) ? placeOf(k) : placeAfter[k];
    for (std::size_t k = 0; k < points.size(); ++k) {
        // placeBefore is filled in the same loop that matches, so a positionless point matched
        // just before counts as a place for the next one.
        if (k > 0) placeBefore[k] = placeOf(k - 1) ? placeOf(k - 1) : placeBefore[k - 1];
        const FilePoint& point = points[k];
        if (point.hasPosition) continue;
        const std::string name = upperAscii(point.name);
        candidates[k] = matchCandidates(navaids, point.name, codes);
        std::vector<const NavaidEntry*> named;
        for (const NavaidEntry& entry : candidates[k])
            if (names(point, name, entry, codes)) named.push_back(&entry);
        std::vector<const NavaidEntry*> inRegion;
        for (const NavaidEntry* entry : named)
            if (regionAccepts(point.region, entry->state)) inRegion.push_back(entry);
        // The region only narrows the choice: when no candidate fits it, all the named candidates
        // stay.
        if (!inRegion.empty()) named = inRegion;
        if (named.empty()) continue;
        // The nearest point before it that has a place, else the nearest after it.
        const std::optional<Position> reference = placeBefore[k] ? placeBefore[k] : placeAfter[k];
        // Without any placed neighbour, the first candidate in matchCandidates order is taken, and
        // only a strictly nearer candidate replaces it.
        const NavaidEntry* best = named.front();
        if (reference)
            for (const NavaidEntry* entry : named)
                if (greatCircleDistance(entry->position, *reference) <
                    greatCircleDistance(best->position, *reference))
                    best = entry;
        matched[k] = best;
        // The region names another area than any navaid of the name: taken, and said.
        if (!point.region.empty() && inRegion.empty())
            result.notes.push_back(point.name + ": region " + point.region + ", matched " +
                                   windows1252ToUtf8(trimmed(best->state)));
    }

    std::vector<NavaidEntry> records;
    std::string unmatchedEnd;  // "departure ..." or "destination ..."
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (matched[k] != nullptr) {
            records.push_back(*matched[k]);
            continue;
        }
        result.unmatched.push_back(points[k]);
        // Only the first unmatched end is reported, which is the departure when both ends are
        // unmatched.
        if (unmatchedEnd.empty() && (k == 0 || k + 1 == points.size()))
            unmatchedEnd = (k == 0 ? "departure " : "destination ") + describe(points[k]);
    }
    // An unmatched end refuses the import even with skipUnmatched, and result.unmatched still
    // lists every point that found no match.
    if (!unmatchedEnd.empty())
        result.refusal =
            "The " + unmatchedEnd + " matches no navaid within 3 NM; a route cannot start or end elsewhere.";
    else if (!result.unmatched.empty() && !skipUnmatched)
        result.refusal = std::to_string(result.unmatched.size()) + " of the " + std::to_string(points.size()) +
                         " points match no navaid within 3 NM; --skip-unmatched leaves them out.";
    // On a refusal the records stay empty.
    if (!result.refusal.empty()) return result;
    // With skipUnmatched the unmatched middle points are left out, and every record's course and
    // distance are still measured from the departure.
    result.records = routeRecords(records);
    return result;
}

void writeImportedRoute(const std::string& homeDirectory, const std::vector<RouteRecord>& records) {
    writeRecordsSafely(resolveDataPath(homeDirectory, "ROUTE.DAT"), records);
}

}  // namespace korvelin
