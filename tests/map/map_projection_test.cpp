#include <gtest/gtest.h>

#include "map/map_projection.h"
#include "map/map_true_shape.h"

namespace korvelin {
namespace {

using Coords = std::vector<std::optional<MapCoordinate>>;

// Latitude and longitude in hundredths of a degree (longitude positive west).
std::optional<MapCoordinate> at(int latitude, int longitude) { return MapCoordinate{latitude, longitude}; }

TEST(MapProjection, TwoPointsWestToEastFillTheAreaLessItsMargins) {
    const MapSize client{800, 600};
    const MapProjection p = projectRoute({at(4000, 7500), at(4100, 7400)}, client);
    EXPECT_NEAR(p.scaleX, 100.0 / 700.0, 1e-11);
    EXPECT_NEAR(p.scaleY, 100.0 / 500.0, 1e-11);
    // West at W div 16, east at W − W div 8 + W div 16; north at H div 12, south at
    // H − H div 6 + H div 12.
    EXPECT_EQ(p.screen[0], (PixelPoint{50, 550}));
    EXPECT_EQ(p.screen[1], (PixelPoint{750, 50}));
    EXPECT_EQ(p.minLatitude, 4000);
    EXPECT_EQ(p.maxLongitude, 7500);
}

TEST(MapProjection, ARouteAcrossThe180thMeridianKeepsItsShape) {
    // 179.50 W to 179.50 E (-179.50 W) is one degree westward, as 99.50 W to 100.50 W is:
    // the same pixels, not a map stretched round the world.
    const MapSize client{800, 600};
    const MapProjection across = projectRoute({at(4000, 17950), at(4100, -17950)}, client);
    const MapProjection shifted = projectRoute({at(4000, 9950), at(4100, 10050)}, client);
    EXPECT_EQ(across.screen, shifted.screen);
    EXPECT_EQ(across.maxLongitude - across.minLongitude, 100);
    EXPECT_EQ(projectTrueShape({at(4000, 17950), at(4100, -17950)}, client, 20).screen,
              projectTrueShape({at(4000, 9950), at(4100, 10050)}, client, 20).screen);
    EXPECT_EQ(nearFirstLongitude({std::nullopt, at(0, -17000), at(0, 17000), at(0, 100)}),
              (Coords{std::nullopt, at(0, -17000), at(0, -19000), at(0, 100)}));
}

TEST(MapProjection, PointsBetweenAreScaledOnEachAxis) {
    const MapProjection p = projectRoute({at(3000, 12000), at(3050, 11900), at(3100, 11800)}, {1000, 700});
    // Usable 875 × 584; margins 62 and 58.
    EXPECT_EQ(p.screen[1], (PixelPoint{62 + 438, 58 + 292}));  // 437.5 rounds away from zero
}

TEST(MapProjection, ZeroExtentsNeverDivideByZero) {
    struct Case {
        const char* name;
        Coords coords;
        MapSize client;
        double scaleX, scaleY;
        std::vector<PixelPoint> screen;
    };
    const std::vector<Case> cases{
        // One rounded meridian: the longitude axis takes the latitude scale.
        {"one meridian", {at(4000, 7500), at(4100, 7500)}, {800, 600}, 0.2, 0.2, {{50, 550}, {50, 50}}},
        // One rounded parallel: the latitude axis takes the longitude scale.
        {"one parallel", {at(4000, 7500), at(4000, 7430)}, {800, 600}, 0.1, 0.1, {{50, 50}, {750, 50}}},
        // One point (or all on it): a hundredth of a degree per pixel.
        {"one point", {at(4000, 7500), at(4000, 7500)}, {800, 600}, 1.0, 1.0, {{50, 50}, {50, 50}}},
        // A client area too small: a usable width and height of 0 count as 1.
        {"no client area", {at(4000, 7500), at(4001, 7499)}, {0, 0}, 1.0, 1.0, {{0, 1}, {1, 0}}},
        {"one pixel", {at(4000, 7500), at(4002, 7498)}, {1, 1}, 2.0, 2.0, {{0, 1}, {1, 0}}},
    };
    for (const Case& c : cases) {
        const MapProjection p = projectRoute(c.coords, c.client);
        EXPECT_NEAR(p.scaleX, c.scaleX, 1e-11) << c.name;
        EXPECT_NEAR(p.scaleY, c.scaleY, 1e-11) << c.name;
        for (std::size_t k = 0; k < c.screen.size(); ++k)
            EXPECT_EQ(p.screen[k], c.screen[k]) << c.name << " point " << k;
    }
}

TEST(MapProjection, UnplacedPointsTakeNoPartAndGetNoPosition) {
    const MapProjection p = projectRoute({at(4000, 7500), std::nullopt, at(4100, 7400)}, {800, 600});
    EXPECT_EQ(p.screen[0], (PixelPoint{50, 550}));
    EXPECT_FALSE(p.screen[1].has_value());
    EXPECT_EQ(p.screen[2], (PixelPoint{750, 50}));
}

TEST(MapHitTest, SquareOfTenTimesScaleXButAtLeastEightPixels) {
    // A long route: 20 degrees over 700 pixels gives a scale of 2.857, a half side of 28.6.
    const MapProjection wide = projectRoute({at(4000, 9000), at(4000, 7000)}, {800, 600});
    EXPECT_NEAR(hitHalfSide(wide), 28.571, 1e-3);
    EXPECT_EQ(hitTest(wide, {50 + 28, 50 - 28}), std::optional<std::size_t>(0));
    EXPECT_EQ(hitTest(wide, {50 + 29, 50}), std::nullopt);
    // A short route: 10 × scale X is about 1.4 pixels; 8 pixels are used.
    const MapProjection shortRoute = projectRoute({at(4000, 7500), at(4100, 7400)}, {800, 600});
    EXPECT_EQ(hitHalfSide(shortRoute), 8.0);
    EXPECT_EQ(hitTest(shortRoute, {58, 542}), std::optional<std::size_t>(0));
    EXPECT_EQ(hitTest(shortRoute, {59, 550}), std::nullopt);
    EXPECT_EQ(hitTest(shortRoute, {745, 55}), std::optional<std::size_t>(1));
}

TEST(MapHitTest, TheEarlierOfTwoOverlappingPointsWins) {
    const MapProjection p =
        projectRoute({at(4000, 7500), at(4050, 7460), at(4051, 7459), at(4100, 7400)}, {800, 600});
    ASSERT_TRUE(p.screen[1] && p.screen[2]);
    const PixelPoint between{(p.screen[1]->x + p.screen[2]->x) / 2, (p.screen[1]->y + p.screen[2]->y) / 2};
    EXPECT_EQ(hitTest(p, between), std::optional<std::size_t>(1));
    EXPECT_EQ(hitTest(p, {400, 10}), std::nullopt);
}

}  // namespace
}  // namespace korvelin
