#include "route/waypoint_search.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "flight/geometry.h"
#include "storage/conversions.h"
#include "storage/navaid_conversion.h"
#include "storage/route_files.h"
#include "storage/safe_write.h"

namespace korvelin {

namespace {

// One entry of the search list.
struct Entry {
    std::string key;  // NavaidKey, at most 40 characters
    std::uint8_t waypoint = 0;
    std::int16_t distanceNm = 0;  // whole NM (fraction cut off) from the origin of the entry's leg
    std::int16_t courseDeg = 0;   // whole degrees true (fraction cut off) from that origin
};

constexpr std::size_t kKeyChars = 40;

std::int16_t fractionCutOff(double value) { return static_cast<std::int16_t>(std::trunc(value)); }

NavaidBox boxAround(const Position& p) {
    return {p.latitudeDeg, p.latitudeDeg, p.longitudeWestDeg, p.longitudeWestDeg};
}

// Widens the box to include p: a bound moves only outwards. The longitude is taken within
// 180 degrees of the box's, so that a box across the 180th meridian holds longitudes
// beyond 180 rather than reaching round the world the other way.
void include(NavaidBox& box, const Position& p) {
    const double lon = longitudeNear(p.longitudeWestDeg, box.minLonDeg);
    box.minLatDeg = std::min(box.minLatDeg, p.latitudeDeg);
    box.maxLatDeg = std::max(box.maxLatDeg, p.latitudeDeg);
    box.minLonDeg = std::min(box.minLonDeg, lon);
    box.maxLonDeg = std::max(box.maxLonDeg, lon);
}

// The navaids strictly inside the box, in database order; a part of the box beyond the
// 180th meridian is looked for one turn round.
std::vector<NavaidEntry> navaidsInside(const NavaidSnapshot& navaids, const NavaidBox& box) {
    std::vector<NavaidEntry> found = navaids.insideBox(box);
    if (box.maxLonDeg - box.minLonDeg >= 360.0) return found;
    for (const double turn : {360.0, -360.0}) {
        const NavaidBox shifted{box.minLatDeg, box.maxLatDeg, box.minLonDeg - turn, box.maxLonDeg - turn};
        if (shifted.maxLonDeg <= -180.0 || shifted.minLonDeg >= 180.0) continue;
        const std::vector<NavaidEntry> more = navaids.insideBox(shifted);
        found.insert(found.end(), more.begin(), more.end());
        // Letter files '0'..'9' then 'A'..'Z': the characters' order.
        std::sort(found.begin(), found.end(), [](const NavaidEntry& a, const NavaidEntry& b) {
            return a.ref.letter != b.ref.letter ? a.ref.letter < b.ref.letter : a.ref.index < b.ref.index;
        });
    }
    return found;
}

// A navaid that passed a leg's tests.
struct Candidate {
    NavaidEntry navaid;
    std::string key;
    double distanceNm;   // to a tenth, from the leg's origin
    double courseDeg;    // to a tenth, from the leg's origin
    double offCourseNm;  // distance from the leg's course line
};

// A VOR-only search takes as candidates the VORs and NDBs, with or without an airport,
// their type letter in either letter case.
bool radioNavaidCandidate(const NavaidEntry& entry) {
    const NavaidType type = navaidTypeOf(upperAscii(entry.typeCode));
    return type != NavaidType::Airport && type != NavaidType::Unknown;
}

// It keeps as waypoints only those whose stored type letter is exactly one of theirs
// (capitals), which is what a known type is.
bool radioNavaidWaypoint(NavaidType type) { return type != NavaidType::Airport && type != NavaidType::Unknown; }

class Search {
public:
    Search(const NavaidSnapshot& navaids, const RouteRequest& request, const SearchProgress& progress)
        : navaids_(navaids), request_(request), progress_(progress) {}

    SearchResult run() {
        SearchResult result;
        if (std::optional<UserMessage> missing = placeChosenPoints()) {
            result.error = std::move(missing);
            return result;
        }
        for (int leg = 1; leg <= legs_; ++leg) scanLeg(leg);
        selectWaypoints();
        result.route = routeRecords();
        return result;
    }

private:
    struct Chosen {
        const SelectionEntry* entry;
        const std::string* line;
    };

    void found(const NavaidEntry& navaid) const {
        if (progress_) progress_(navaid);
    }

    // The first navaid of the key, as every route lookup finds it.
    NavaidEntry navaidOf(const Entry& entry) const {
        const std::optional<NavaidEntry> found = navaids_.findByKey(entry.key);
        if (!found) throw std::logic_error("search list key not in the database: " + entry.key);
        return *found;
    }
    Position positionOf(const Entry& entry) const { return navaidOf(entry).position; }

    // The chosen points in route order (From, Via, To), their distances and courses,
    // the route length and the box around them. A chosen key no longer in the database
    // gives the message naming it.
    std::optional<UserMessage> placeChosenPoints() {
        const std::vector<SelectionEntry>& selection = request_.selection;
        if (selection.size() < 2)
            throw std::logic_error("a route request needs a departure and a destination");
        std::vector<Chosen> chosen{{&selection[0], &request_.from}, {&selection[1], &request_.to}};
        if (!request_.via.empty() && selection.size() >= 3)
            chosen.insert(chosen.begin() + 1, Chosen{&selection[2], &request_.via});
        legs_ = static_cast<int>(chosen.size()) - 1;

        std::vector<NavaidEntry> records;
        for (const Chosen& point : chosen) {
            const std::optional<NavaidEntry> record = navaids_.findByKey(point.entry->key);
            if (!record)
                return UserMessage{"NAVAID SEARCH", *point.line +
                                                        "\n\nis no longer in the navaid database. Choose "
                                                        "it again with New Route."};
            records.push_back(*record);
            Entry entry;
            entry.key = point.entry->key.substr(0, kKeyChars);
            entry.waypoint = 1;
            entries_.push_back(entry);
        }

        Position origin = records.front().position;
        found(records.front());
        overallBox_ = boxAround(origin);
        const Position& to = records.back().position;
        routeLengthNm_ = roundHalfAway(greatCircleDistance(origin, to));
        for (std::size_t k = 1; k < records.size(); ++k) {
            const Position& p = records[k].position;
            found(records[k]);
            include(overallBox_, p);
            const GreatCircleResult leg = greatCircleLeg(origin, p);
            entries_[k].distanceNm = fractionCutOff(leg.distanceNm);
            entries_[k].courseDeg = fractionCutOff(leg.courseTrueDeg);
            if (k == 1) origin = p;
            routeLengthNm_ += roundHalfAway(leg.distanceNm);
        }
        return std::nullopt;
    }

    // Collects the leg's candidates in database order and inserts them before the leg's
    // end, sorted by distance from the leg's origin.
    void scanLeg(int leg) {
        const std::size_t count = entries_.size();  // K
        const std::size_t originIndex = leg == 1 ? 0 : count - 2;
        const std::size_t endIndex = originIndex + 1;  // E
        const Entry& end = entries_[endIndex];
        const int referenceDistance = end.distanceNm;
        const int referenceCourse = end.courseDeg;
        const Position origin = positionOf(entries_[originIndex]);

        NavaidBox box = overallBox_;
        if (routeLengthNm_ > 300) {
            box = boxAround(origin);
            include(box, positionOf(end));
        }
        const int r = referenceCourse;
        if ((r > 85 && r < 95) || (r > 265 && r < 275)) {
            box.minLatDeg -= 0.5;
            box.maxLatDeg += 0.5;
        }
        // Along a meridian the box has almost no width; it is widened for the single leg
        // of a route, or for the second leg when the first found nothing.
        if ((r > 355 || r < 5 || (r > 175 && r < 185)) && static_cast<int>(count) - 1 == leg) {
            box.minLonDeg -= 1.0;
            box.maxLonDeg += 1.0;
        }

        std::vector<Candidate> candidates;
        std::vector<std::string> keys;
        for (const Entry& entry : entries_) keys.push_back(entry.key);
        // The navaids strictly inside the box, in database order.
        for (const NavaidEntry& inside : navaidsInside(navaids_, box)) {
            if (request_.vorOnly && !radioNavaidCandidate(inside)) continue;
            const GreatCircleResult toNavaid = greatCircleLeg(origin, inside.position);
            if (!(toNavaid.distanceNm < referenceDistance && toNavaid.distanceNm > 3.0)) continue;
            std::string key = inside.key().substr(0, kKeyChars);
            if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
            keys.push_back(key);
            candidates.push_back({inside, std::move(key), toNavaid.distanceNm, toNavaid.courseTrueDeg,
                                  offCourseNm(toNavaid, referenceCourse)});
        }

        keepNearestToCourse(candidates, leg);
        for (const Candidate& candidate : candidates) insert(candidate, endIndex);
    }

    // The route has room for kMaxRouteRecords entries; the first leg of a route with a
    // via navaid leaves half of the room to the second. When a leg has more candidates,
    // those nearest to its course line stay (ties by database order), still in database
    // order.
    void keepNearestToCourse(std::vector<Candidate>& candidates, int leg) const {
        std::size_t room = kMaxRouteRecords - entries_.size();
        if (legs_ == 2 && leg == 1) room /= 2;
        if (candidates.size() <= room) return;
        std::vector<std::size_t> order(candidates.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return candidates[a].offCourseNm < candidates[b].offCourseNm;
        });
        order.resize(room);
        std::sort(order.begin(), order.end());
        std::vector<Candidate> kept;
        kept.reserve(room);
        for (std::size_t i : order) kept.push_back(std::move(candidates[i]));
        candidates = std::move(kept);
    }

    // Before the first entry from the leg's end index on whose whole-NM distance is
    // greater than the candidate's.
    void insert(const Candidate& candidate, std::size_t endIndex) {
        std::size_t p = endIndex;
        while (p < entries_.size() && !(entries_[p].distanceNm > candidate.distanceNm)) ++p;
        if (p == entries_.size()) return;
        Entry entry;
        entry.key = candidate.key;
        entry.distanceNm = fractionCutOff(candidate.distanceNm);
        entry.courseDeg = fractionCutOff(candidate.courseDeg);
        entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(p), std::move(entry));
        found(candidate.navaid);
    }

    void selectWaypoints() {
        const std::size_t last = entries_.size() - 1;
        std::size_t via = last;
        if (legs_ == 2)
            for (std::size_t j = 1; j < last; ++j)
                if (entries_[j].waypoint) via = j;  // the only flagged entry between the ends
        entries_.front().waypoint = 1;
        entries_[via].waypoint = 1;
        entries_[last].waypoint = 1;
        selectLeg(0, via);
        if (legs_ == 2) selectLeg(via, last);
    }

    // Walks the candidates between `origin` and `end` in order and keeps those whose
    // course from the origin and from the point kept before stay within a tolerance of
    // the leg's course: 20 degrees near the origin, 10 at the leg's end.
    void selectLeg(std::size_t origin, std::size_t end) {
        if (end - origin - 1 < 2) return;
        const int legCourse = entries_[end].courseDeg;
        const double legLength = entries_[end].distanceNm;
        std::size_t current = origin;
        for (std::size_t j = origin + 1; j < end; ++j) {
            Entry& candidate = entries_[j];
            const long course = roundHalfAway(
                greatCircleLeg(positionOf(entries_[current]), positionOf(candidate)).courseTrueDeg);
            const long tolerance = roundHalfAway(20.0 - 10.0 * candidate.distanceNm / legLength);
            bool selected = std::abs(legCourse - candidate.courseDeg) < tolerance &&
                            std::labs(legCourse - course) < tolerance;
            if (selected && request_.vorOnly)
                selected = radioNavaidWaypoint(navaidOf(candidate).type);
            if (!selected) continue;
            candidate.waypoint = 1;
            current = j;
        }
    }

    std::vector<RouteRecord> routeRecords() const {
        std::vector<RouteRecord> route;
        route.reserve(entries_.size());
        for (const Entry& entry : entries_) {
            RouteRecord record{};
            record.Key = entry.key;
            record.Waypoint = entry.waypoint;
            record.SearchCourse.set(entry.courseDeg);
            record.SearchDistance.set(entry.distanceNm);
            record.NavType = navaidOf(entry).typeCode;
            route.push_back(record);
        }
        return route;
    }

    const NavaidSnapshot& navaids_;
    const RouteRequest& request_;
    const SearchProgress& progress_;
    std::vector<Entry> entries_;
    int legs_ = 1;
    long routeLengthNm_ = 0;  // L
    NavaidBox overallBox_{};
};

}  // namespace

std::string searchProgressText(const NavaidEntry& navaid) {
    return std::string(navaid.ident) + "  " + std::string(navaid.name) + ", " + std::string(navaid.state);
}

SearchResult searchWaypoints(const NavaidSnapshot& navaids, const RouteRequest& request,
                             const SearchProgress& progress) {
    return Search(navaids, request, progress).run();
}

void writeWorkingRoute(const std::string& homeDirectory, const std::vector<RouteRecord>& route) {
    writeRecordsSafely(WorkingRoute(homeDirectory).path(), route);
}

}  // namespace korvelin
