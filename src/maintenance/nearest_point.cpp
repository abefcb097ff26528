/*
 * Keeps each point in the list of its one-degree cell as well as in insertion order. nearest first
 * widens a square of cells around the query until some point turns up, then searches the whole
 * rectangle of cells within that distance, so the result does not depend on which cell was visited
 * first; ties go to the earlier insertion.
 */
#include "maintenance/nearest_point.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "flight/geometry.h"

namespace korvelin {

namespace {
constexpr double kNmPerDegree = 60.0;

// Latitude 90 falls into cell 89, so the poles share the top and bottom rows.
int latitudeCell(double latDeg) { return std::clamp(static_cast<int>(std::floor(latDeg)), -90, 89); }
int longitudeCell(double lonDeg) {
    const int cell = static_cast<int>(std::floor(lonDeg));
    // Wraps any longitude into cells -180..179: 181.5 floors to 181 and becomes -179; -181 becomes
    // 179.
    return ((cell + 180) % 360 + 360) % 360 - 180;
}
}  // namespace

long NearestPointIndex::cellKey(int latCell, int lonCell) {
    // Longitude cells span less than 1000, so keys cannot clash: cell (45, -73) gives 44927.
    return static_cast<long>(latCell) * 1000 + lonCell;
}

void NearestPointIndex::add(const Position& position, std::size_t id) {
    const Point point{position, id, points_.size()};
    points_.push_back(point);
    cells_[cellKey(latitudeCell(position.latitudeDeg), longitudeCell(position.longitudeWestDeg))].push_back(
        point);
}

void NearestPointIndex::searchCells(int latFrom, int latTo, int lonFrom, int lonTo, const Position& position,
                                    std::optional<Hit>& best, std::size_t& bestOrder) const {
    latFrom = std::max(latFrom, -90);
    latTo = std::min(latTo, 89);
    // Once the span reaches 360 columns it is set to the full circle once, so no cell is visited
    // twice.
    if (lonTo - lonFrom >= 359) lonFrom = -180, lonTo = 179;
    for (int la = latFrom; la <= latTo; ++la)
        for (int lo = lonFrom; lo <= lonTo; ++lo) {
            const auto cell = cells_.find(cellKey(la, longitudeCell(lo)));
            if (cell == cells_.end()) continue;
            for (const Point& p : cell->second) {
                const double d = arcDistanceNm(position, p.position);
                // Earlier order wins an exact tie, keeping the first-added point across both
                // search passes.
                if (!best || d < best->distanceNm || (d == best->distanceNm && p.order < bestOrder)) {
                    best = Hit{p.id, d};
                    bestOrder = p.order;
                }
            }
        }
}

std::optional<NearestPointIndex::Hit> NearestPointIndex::nearest(const Position& position) const {
    if (points_.empty()) return std::nullopt;
    const double latDeg = position.latitudeDeg, lonDeg = position.longitudeWestDeg;
    const int latCell = latitudeCell(latDeg);
    const int lonCell = longitudeCell(lonDeg);
    std::optional<Hit> best;
    std::size_t bestOrder = 0;
    // Grow a square of cells until it holds a point.
    int ring = 0;
    while (!best && ring <= 360) {
        searchCells(latCell - ring, latCell + ring, lonCell - ring, lonCell + ring, position, best,
                    bestOrder);
        ++ring;
    }
    if (!best) return std::nullopt;
    // A nearer point can lie only within the best distance: search that whole rectangle.
    const double reachDeg = best->distanceNm / kNmPerDegree;
    // A point 120 nm away at latitude 45 gives reachDeg 2, latReach 3, edgeLat 48 and lonReach
    // ceil(2/0.669)+1 = 4; near the pole every column is searched.
    const int latReach = static_cast<int>(std::ceil(reachDeg)) + 1;
    const double edgeLat = std::min(89.0, std::abs(latDeg) + reachDeg + 1.0);
    const double cosEdge = std::cos(edgeLat * std::numbers::pi / 180.0);
    const int lonReach =
        cosEdge * 360.0 <= reachDeg ? 360 : static_cast<int>(std::ceil(reachDeg / cosEdge)) + 1;
    searchCells(latCell - latReach, latCell + latReach, lonCell - lonReach, lonCell + lonReach, position,
                best, bestOrder);
    return best;
}

}  // namespace korvelin
