#pragma once
// Finding the nearest of many points quickly: the points are kept in cells of one
// degree of latitude and longitude, and a search looks at the cells around the query
// only as far as a nearer point could lie.

#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

#include "storage/navaid_position.h"

namespace korvelin {

// Distances are arcDistanceNm (flight/geometry.h).
class NearestPointIndex {
public:
    // Adds a point carrying `id`.
    void add(const Position& position, std::size_t id);
    bool empty() const { return points_.empty(); }

    struct Hit {
        std::size_t id;
        double distanceNm;
    };
    // The nearest point by arcDistanceNm, or none when the index is empty. Equal distances keep the point
    // added first.
    std::optional<Hit> nearest(const Position& position) const;

private:
    struct Point {
        Position position;
        std::size_t id;
        std::size_t order;
    };
    static long cellKey(int latCell, int lonCell);
    void searchCells(int latFrom, int latTo, int lonFrom, int lonTo, const Position& position,
                     std::optional<Hit>& best, std::size_t& bestOrder) const;

    std::unordered_map<long, std::vector<Point>> cells_;
    std::vector<Point> points_;
};

}  // namespace korvelin
