#include <gtest/gtest.h>

#include <vector>

#include "flight/geometry.h"
#include "flight/position_grid.h"

namespace korvelin {
namespace {

// Positions: latitude north, longitude west positive.

TEST(PositionGrid, NearestTable) {
    PositionGrid grid;
    const std::vector<Position> points{
        {40.0, 75.0},   // 0
        {40.0, 75.5},   // 1
        {-33.9, -151.2},  // 2: Sydney, south and east
        {51.9, 176.6},  // 3: Adak, just east of the 180th meridian
        {89.5, 0.0},    // 4: near the north pole
        {40.0, 75.0},   // 5: the same place as 0
    };
    for (std::size_t i = 0; i < points.size(); ++i) grid.add(points[i], i);
    const struct {
        Position query;
        std::size_t expected;
    } cases[] = {
        {{40.1, 75.1}, 0},      // equal distances keep the point added first (0, not 5)
        {{40.0, 75.4}, 1},
        {{-35.0, -149.0}, 2},
        {{52.7, -174.1}, 3},    // Shemya, west of the meridian: Adak lies across it
        {{89.9, 170.0}, 4},     // over the pole
        {{0.0, 0.0}, 0},        // far from everything: the ring grows until it finds one
    };
    for (const auto& c : cases) {
        const auto hit = grid.nearest(c.query);
        ASSERT_TRUE(hit) << c.expected;
        EXPECT_EQ(hit->id, c.expected) << c.query.latitudeDeg << " " << c.query.longitudeWestDeg;
        EXPECT_DOUBLE_EQ(hit->distanceNm, arcNm(c.query, points[hit->id]));
    }
    EXPECT_FALSE(PositionGrid().nearest({0, 0}));
}

TEST(PositionGrid, AroundFindsEveryPointWithinReach) {
    // Tenth-of-a-degree cells: every point within the radius is visited, across the 180th
    // meridian too, and none twice.
    PositionGrid grid(0.1);
    std::vector<Position> points;
    for (double lat = 51.80; lat <= 52.001; lat += 0.02)
        for (double lon = 179.80; lon <= 180.201; lon += 0.02) points.push_back({lat, lon > 180.0 ? lon - 360.0 : lon});
    for (std::size_t i = 0; i < points.size(); ++i) grid.add(points[i], i);
    for (const Position query : {Position{51.9, 180.0}, Position{51.9, -179.99}, Position{51.9, 179.95}}) {
        std::vector<int> seen(points.size(), 0);
        grid.around(query, 3.0, [&](std::size_t id) { ++seen[id]; });
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_LE(seen[i], 1) << i;
            if (arcNm(query, points[i]) <= 3.0) {
                EXPECT_EQ(seen[i], 1) << i;
            }
        }
    }
}

}  // namespace
}  // namespace korvelin
