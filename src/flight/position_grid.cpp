/*
 * Keeps points in a hash map of cells keyed by latitude and longitude cell, plus a list of every
 * point in the order added. Positions map to cells by floor division; latitude cells are clamped
 * at the poles and longitude cells are wrapped into [-cells/2, cells/2). nearest first grows a
 * square of cells around the position until one holds a point, then searches every cell that could
 * lie within that point's distance. spanAround sizes that search, widening the longitude reach
 * toward the poles.
 */
#include "flight/position_grid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "flight/geometry.h"

namespace korvelin {

namespace {
constexpr double kNmPerDegree = 60.0;
}  // namespace

PositionGrid::PositionGrid(double cellDeg)
    : cellDeg_(cellDeg), lonCells_(std::lround(360.0 / cellDeg)) {}

long long PositionGrid::cellKey(long latCell, long lonCell) {
    // Keys stay distinct while longitude cells stay within 500000 either side of zero: with 1°
    // cells, cell (2, -5) has key 1999995.
    return static_cast<long long>(latCell) * 1000000LL + lonCell;
}

long PositionGrid::latitudeCell(double latDeg) const {
    const long half = lonCells_ / 4;  // cells from the equator to a pole
    // With 1° cells half is 90, so latitude cells run from -90 to 89 and 90° north falls in cell
    // 89.
    return std::clamp(static_cast<long>(std::floor(latDeg / cellDeg_)), -half, half - 1);
}

long PositionGrid::wrapped(long lonCell) const {
    const long half = lonCells_ / 2;
    // With 360 cells, cell 180 wraps to -180 and cell -181 wraps to 179; the added lonCells_ turns
    // a negative remainder non-negative.
    return ((lonCell + half) % lonCells_ + lonCells_) % lonCells_ - half;
}

long PositionGrid::longitudeCell(double lonDeg) const {
    return wrapped(static_cast<long>(std::floor(lonDeg / cellDeg_)));
}

PositionGrid::Span PositionGrid::clamped(Span span) const {
    const long half = lonCells_ / 4;
    span.latFrom = std::max(span.latFrom, -half);
    span.latTo = std::min(span.latTo, half - 1);
    // A row of cells that reaches round the circle holds each cell once.
    if (span.lonTo - span.lonFrom + 1 >= lonCells_) span.lonFrom = -lonCells_ / 2, span.lonTo = lonCells_ / 2 - 1;
    return span;
}

PositionGrid::Span PositionGrid::spanAround(const Position& position, double radiusNm) const {
    const long latCell = latitudeCell(position.latitudeDeg);
    const long lonCell = longitudeCell(position.longitudeWestDeg);
    const double reachDeg = radiusNm / kNmPerDegree;
    // The extra cell covers a position lying anywhere inside its own cell.
    const long latReach = static_cast<long>(std::ceil(reachDeg / cellDeg_)) + 1;
    // A degree of longitude is shortest at the edge of the span nearest a pole.
    const double edgeLat = std::min(89.0, std::abs(position.latitudeDeg) + reachDeg + cellDeg_);
    const double cosEdge = std::cos(edgeLat * std::numbers::pi / 180.0);
    // When a whole circle of longitude at the edge latitude is shorter than the reach, every cell
    // of the row is taken.
    const long lonReach =
        cosEdge * 360.0 <= reachDeg ? lonCells_ : static_cast<long>(std::ceil(reachDeg / cosEdge / cellDeg_)) + 1;
    return {latCell - latReach, latCell + latReach, lonCell - lonReach, lonCell + lonReach};
}

void PositionGrid::add(const Position& position, std::size_t id) {
    const Point point{position, id, points_.size()};
    points_.push_back(point);
    cells_[cellKey(latitudeCell(position.latitudeDeg), longitudeCell(position.longitudeWestDeg))].push_back(point);
}

std::optional<PositionGrid::Hit> PositionGrid::nearest(const Position& position) const {
    if (points_.empty()) return std::nullopt;
    std::optional<Hit> best;
    std::size_t bestOrder = 0;
    const auto measure = [&](const std::vector<Point>& cell) {
        for (const Point& p : cell) {
            const double d = arcNm(position, p.position);
            // Equal distances keep the lower order, the point added first, whichever cell is
            // measured first.
            if (!best || d < best->distanceNm || (d == best->distanceNm && p.order < bestOrder)) {
                best = Hit{p.id, d};
                bestOrder = p.order;
            }
        }
    };
    const long latCell = latitudeCell(position.latitudeDeg);
    const long lonCell = longitudeCell(position.longitudeWestDeg);
    // Grow a square of cells until it holds a point.
    for (long ring = 0; !best && ring <= lonCells_; ++ring)
        forEachCell({latCell - ring, latCell + ring, lonCell - ring, lonCell + ring}, measure);
    // The first ring holding a point need not hold the nearest one, so the next pass measures
    // every cell within that distance; measuring points already seen again changes nothing.
    if (!best) return std::nullopt;
    // A nearer point can lie only within the best distance: search all of that.
    forEachCell(spanAround(position, best->distanceNm), measure);
    return best;
}

}  // namespace korvelin
