#pragma once
// Finding the nearest of many points quickly: the points are kept in cells of one
// degree of latitude and longitude, and a search looks at the cells around the query
// only as far as a nearer point could lie.

#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

namespace korvelin {

// Great-circle distance in NM between two positions in decimal degrees (north and west
// positive), not rounded.
double arcDistanceNm(double lat1Deg, double lon1Deg, double lat2Deg, double lon2Deg);

class NearestPointIndex {
public:
    // Adds a point (decimal degrees, north and west positive) carrying `id`.
    void add(double latDeg, double lonDeg, std::size_t id);
    bool empty() const { return points_.empty(); }

    struct Hit {
        std::size_t id;
        double distanceNm;
    };
    // The nearest point, or none when the index is empty. Equal distances keep the point
    // added first.
    std::optional<Hit> nearest(double latDeg, double lonDeg) const;

private:
    struct Point {
        double latDeg, lonDeg;
        std::size_t id;
        std::size_t order;
    };
    static long cellKey(int latCell, int lonCell);
    void searchCells(int latFrom, int latTo, int lonFrom, int lonTo, double latDeg, double lonDeg,
                     std::optional<Hit>& best, std::size_t& bestOrder) const;

    std::unordered_map<long, std::vector<Point>> cells_;
    std::vector<Point> points_;
};

}  // namespace korvelin
