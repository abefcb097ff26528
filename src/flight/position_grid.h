#pragma once
// Finding the points near a position quickly: the points are kept in cells of a fixed
// size in latitude and longitude (longitude cells wrap round at the 180th meridian), and
// a query looks only at the cells around the position as far as a point it wants could
// lie. The one spatial index of the program's nearest-point queries.

#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

#include "storage/navaid_position.h"

namespace korvelin {

class PositionGrid {
public:
    // Cells of `cellDeg` degrees on each side; 360 must be a whole number of cells.
    explicit PositionGrid(double cellDeg = 1.0);

    // Adds a point carrying `id`.
    void add(const Position& position, std::size_t id);
    bool empty() const { return points_.empty(); }

    struct Hit {
        std::size_t id;
        double distanceNm;
    };
    // The nearest point by arcNm (flight/geometry.h), or none when the grid is empty.
    // Equal distances keep the point added first.
    std::optional<Hit> nearest(const Position& position) const;

    // The id of every point whose cell may lie within `radiusNm` of the position (more
    // than those within it: the caller measures), cell by cell from south to north and,
    // in a row of cells, from the east (longitude grows westward), each cell's points in
    // the order added.
    template <typename Visit>
    void around(const Position& position, double radiusNm, Visit visit) const {
        const Span span = spanAround(position, radiusNm);
        forEachCell(span, [&](const std::vector<Point>& cell) {
            for (const Point& p : cell) visit(p.id);
        });
    }

private:
    struct Point {
        Position position;
        std::size_t id;
        std::size_t order;
    };
    struct Span {
        long latFrom, latTo, lonFrom, lonTo;
    };
    long latitudeCell(double latDeg) const;
    long longitudeCell(double lonDeg) const;  // wrapped into [-cells/2, cells/2)
    long wrapped(long lonCell) const;
    // The cells within `radiusNm` of the position, whole rows of them near the poles.
    Span spanAround(const Position& position, double radiusNm) const;
    Span clamped(Span span) const;
    template <typename Each>
    void forEachCell(Span span, Each each) const {
        span = clamped(span);
        for (long la = span.latFrom; la <= span.latTo; ++la)
            for (long lo = span.lonFrom; lo <= span.lonTo; ++lo) {
                const auto cell = cells_.find(cellKey(la, wrapped(lo)));
                if (cell != cells_.end()) each(cell->second);
            }
    }
    static long long cellKey(long latCell, long lonCell);

    double cellDeg_;
    long lonCells_;  // cells round the circle
    std::unordered_map<long long, std::vector<Point>> cells_;
    std::vector<Point> points_;
};

}  // namespace korvelin
