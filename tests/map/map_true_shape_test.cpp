// The true-shape projection of the navigation log's map, and its label placement.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "map/map_labels.h"
#include "map/map_true_shape.h"

namespace korvelin {
namespace {

// The direction from a to b on the page, clockwise from up (north), in degrees.
double pageBearing(PixelPoint a, PixelPoint b) {
    const double deg = std::atan2(b.x - a.x, a.y - b.y) * 180.0 / std::numbers::pi;
    return deg < 0.0 ? deg + 360.0 : deg;
}

struct BearingCase {
    const char* name;
    MapCoordinate from, to;  // hundredths of a degree, longitude positive west
    double courseDeg;
};

// Rhumb lines from 40N 100W: a degree of longitude there is cos(latitude) of a degree of
// latitude, so north-east climbs 2 degrees of latitude over 2 / cos(41) = 2.65 degrees of
// longitude; 168 degrees goes 3 degrees south and 3 tan(12) / cos(38.5) = 0.81 east.
const BearingCase kBearings[] = {
    {"north-east", {4000, 10000}, {4200, 9735}, 45.0},
    {"course 168", {4000, 10000}, {3700, 9919}, 168.0},
    {"due east", {4000, 10000}, {4000, 9500}, 90.0},
    {"due north", {4000, 10000}, {4300, 10000}, 360.0},
};

TEST(TrueShapeProjection, CoursesKeepTheirDirectionOnThePage) {
    for (const BearingCase& c : kBearings) {
        for (const MapSize client : {MapSize{800, 600}, MapSize{300, 900}}) {
            const MapProjection p = projectTrueShape({c.from, c.to}, client, 20);
            double bearing = pageBearing(*p.screen[0], *p.screen[1]);
            if (c.courseDeg == 360.0 && bearing < 180.0) bearing += 360.0;
            EXPECT_NEAR(bearing, c.courseDeg, 1.0) << c.name << " in " << client.width << "x" << client.height;
        }
    }
    // The window's projection stretches each axis on its own: the same course drawn there
    // in 1200 x 800 pixels lies far from 168 degrees.
    const MapProjection window = projectRoute({kBearings[1].from, kBearings[1].to}, {1200, 800});
    EXPECT_GT(std::abs(pageBearing(*window.screen[0], *window.screen[1]) - 168.0), 10.0);
}

TEST(TrueShapeProjection, OneScaleFillsTheAreaCentredWithinTheMargin) {
    // A route 4 degrees wide at 45N and 1 degree high: the width limits the scale.
    const MapProjection p = projectTrueShape({MapCoordinate{4500, 10400}, MapCoordinate{4600, 10000}, std::nullopt},
                                             {1000, 1000}, 50);
    ASSERT_TRUE(p.screen[0] && p.screen[1]);
    EXPECT_FALSE(p.screen[2]);
    EXPECT_EQ(p.screen[0]->x, 50);
    EXPECT_EQ(p.screen[1]->x, 950);
    EXPECT_NEAR(p.scaleY, p.scaleX * std::cos(45.5 * std::numbers::pi / 180.0), 1e-9);
    // Centred vertically: the degree of latitude is 60 NM tall, around the middle.
    const double height = 60.0 * pixelsPerNm(p);
    EXPECT_NEAR(p.screen[0]->y - p.screen[1]->y, height, 1.0);
    EXPECT_NEAR((p.screen[0]->y + p.screen[1]->y) / 2.0, 500.0, 1.0);
    // One point alone sits in the middle.
    const MapProjection one = projectTrueShape({MapCoordinate{4500, 10400}}, {400, 200}, 10);
    EXPECT_EQ(*one.screen[0], (PixelPoint{200, 100}));
}

TEST(LabelPlacement, KeptLabelsComeFirstAndNoTwoOverlap) {
    const LabelMetrics metrics{[](std::string_view s) { return static_cast<int>(s.size()) * 6; }, 10};
    // Three points close together: the candidate in the middle has no room left.
    const std::vector<LabelRequest> requests{
        {{100, 100}, "CANDIDATE", false, 3},
        {{100, 88}, "WPT1", true, 3},
        {{100, 112}, "WPT2", true, 3},
        {{60, 100}, "LEFTWPT", true, 3},
        {{140, 100}, "RIGHTW", true, 3},
    };
    const MapBox area{0, 0, 300, 300};
    const std::vector<PlacedLabel> placed = placeLabels(requests, {}, area, metrics);
    std::vector<std::string> texts;
    for (const PlacedLabel& p : placed) texts.push_back(p.shape.text);
    EXPECT_EQ(texts.front(), "WPT1") << "kept labels are placed first";
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "WPT2"), 1);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_TRUE(placed[i].box.inside(area)) << placed[i].shape.text;
        for (std::size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_FALSE(placed[i].box.overlaps(placed[j].box)) << placed[i].shape.text << " " << placed[j].shape.text;
    }
    // A label that fits nowhere inside a tiny area is dropped unless it is kept.
    const std::vector<PlacedLabel> tiny =
        placeLabels({{{5, 5}, "LONG NAME", false, 3}, {{5, 5}, "KEPT NAME", true, 3}}, {}, {0, 0, 20, 20}, metrics);
    ASSERT_EQ(tiny.size(), 1u);
    EXPECT_EQ(tiny[0].shape.text, "KEPT NAME");
}

TEST(LabelPlacement, CrowdedKeptLabelsMoveOutWithALineAndNeverOverlap) {
    const LabelMetrics metrics{[](std::string_view s) { return static_cast<int>(s.size()) * 6; }, 10};
    // Forty waypoints within a few pixels of each other, as on a small map of a long route:
    // more than the near rings around them hold.
    std::vector<LabelRequest> requests;
    std::vector<MapBox> dots;
    for (int k = 0; k < 40; ++k) {
        const PixelPoint at{150 + (k % 8) * 2, 150 + (k / 8) * 2};
        requests.push_back({at, "P" + std::to_string(k), true, 3});
        dots.push_back({at.x - 1, at.y - 1, at.x + 2, at.y + 2});
    }
    const MapBox area{0, 0, 300, 300};
    const std::vector<PlacedLabel> placed = placeLabels(requests, dots, area, metrics);
    ASSERT_EQ(placed.size(), requests.size()) << "kept labels all placed";
    int led = 0;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_TRUE(placed[i].box.inside(area)) << placed[i].shape.text;
        for (std::size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_FALSE(placed[i].box.overlaps(placed[j].box)) << placed[i].shape.text << " " << placed[j].shape.text;
        if (!placed[i].leader) continue;
        // The line runs from the point to the edge of its label.
        ++led;
        const MapBox& b = placed[i].box;
        const PixelPoint end = placed[i].leader->to;
        EXPECT_EQ(placed[i].leader->at, requests[i].anchor) << placed[i].shape.text;
        EXPECT_TRUE(end.x >= b.left && end.x < b.right && end.y >= b.top && end.y < b.bottom) << placed[i].shape.text;
    }
    EXPECT_GT(led, 0) << "the farthest labels lead back to their points";
}

}  // namespace
}  // namespace korvelin
