/*
 * These tests cover drawRouteMap, which turns route records and a projection into an ordered list
 * of rings, labels, dots and lines. describe flattens each shape into one string, so a whole
 * drawing compares as a vector of strings. Points are placed by the projection's screen list
 * rather than by coordinates, so the helper puts every navaid at the same spot. Together the tests
 * check colour by navaid type, the waypoint flag, label alignment near the centre and the edges,
 * points with no screen position, and label text taken from the navaid.
 */
#include <gtest/gtest.h>

#include "map/map_drawing.h"
#include "map_fixture.h"
#include "storage/navaid_conversion.h"
#include "storage/route_files.h"
#include "support/records.h"

namespace korvelin {
namespace {

using test::navaid;
using test::routePoint;
using Kind = MapShape::Kind;

// Ring and dot give position and RGB, and a line gives both ends. A label's alignment is named by
// indexing arrays with the enum's value, so those enums must keep the order left, centre, right
// and top, baseline, bottom.
std::string describe(const MapShape& s) {
    const auto point = [](PixelPoint p) { return std::to_string(p.x) + "," + std::to_string(p.y); };
    const auto colour = [](MapColour c) {
        return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
    };
    switch (s.kind) {
        case Kind::Ring:
            return "ring " + point(s.at) + " " + colour(s.colour);
        case Kind::Dot:
            return "dot " + point(s.at) + " " + colour(s.colour);
        case Kind::Line:
            return "line " + point(s.at) + "-" + point(s.to);
        case Kind::Label: {
            const char* h[] = {"left", "centre", "right"};
            const char* v[] = {"top", "baseline", "bottom"};
            return "label " + s.text + " " + point(s.at) + " " + h[static_cast<int>(s.alignH)] + " " +
                   v[static_cast<int>(s.alignV)];
        }
    }
    // Reached only for a kind outside the four listed; it yields an empty string.
    return {};
}

std::vector<std::string> describeAll(const std::vector<MapShape>& shapes) {
    std::vector<std::string> out;
    for (const MapShape& s : shapes) out.push_back(describe(s));
    return out;
}

// Every point has name "N", state "ST" and the same position; only the identifier, type and
// waypoint flag differ.
RouteRecord point(const std::string& ident, const std::string& type, bool waypoint = true) {
    return routePoint(navaid(ident, "N", "ST", type, 40, 0, 75, 0), waypoint);
}

// Each point is drawn as an optional ring, then a label, then a dot, followed by a line from the
// previous waypoint. Rings appear only for types V and "*". Colours by type: A is 190,0,0, V is
// 0,190,0, N is 95,95,0 and "*" is 0,0,190.
TEST(MapDrawing, ColoursRingsLabelsAndLinesByTypeAndFlag) {
    // Departure airport, a VOR candidate, an NDB waypoint, a VOR-with-airport destination.
    const std::vector<RouteRecord> records{point("AAA", "A"), point("VVV", "V", false), point("NNN", "N"),
                                           point("SSS", "*")};
    MapProjection p;
    p.client = {800, 600};
    p.screen = {PixelPoint{50, 550}, PixelPoint{200, 400}, PixelPoint{400, 300}, PixelPoint{750, 50}};
    const std::vector<std::string> drawn = describeAll(drawRouteMap(records, p));
    const std::vector<std::string> want{
        "label AAA 50,550 left bottom",  // an airport: no ring
        "dot 50,550 190,0,0",
        "ring 200,400 0,190,0",  // a candidate VOR: ring, label, circle, no line
        "label VVV 200,400 centre bottom",
        "dot 200,400 0,190,0",
        "label NNN 400,300 centre top",
        "dot 400,300 95,95,0",
        "line 50,550-400,300",  // straight on from the departure past the candidate
        "ring 750,50 0,0,190",
        "label SSS 750,50 centre top",
        "dot 750,50 0,0,190",
        "line 400,300-750,50",
    };
    EXPECT_EQ(drawn, want);
}

// BBB's unknown type "?" reuses AAA's 95,95,0. CCC has no screen position, so it draws nothing,
// and the line runs from BBB straight to DDD.
TEST(MapDrawing, UnknownTypeTakesThePreviousColourAndUnplacedPointsAreLeftOut) {
    const std::vector<RouteRecord> records{point("AAA", "N"), point("BBB", "?"), point("CCC", "V"),
                                           point("DDD", "A")};
    MapProjection p;
    p.client = {800, 600};
    p.screen = {PixelPoint{50, 50}, PixelPoint{300, 100}, std::nullopt, PixelPoint{600, 100}};
    const std::vector<std::string> drawn = describeAll(drawRouteMap(records, p));
    const std::vector<std::string> want{
        "label AAA 50,50 left top", "dot 50,50 95,95,0",    "label BBB 300,100 centre top",
        "dot 300,100 95,95,0",      "line 50,50-300,100",   "label DDD 600,100 centre top",
        "dot 600,100 190,0,0",      "line 300,100-600,100",
    };
    EXPECT_EQ(drawn, want);
}

// The departure is aligned right when x > 400 and bottom when y > 300. Other points use the
// quadrant: at (401,301) left bottom, at (401,300) centre top, at (400,301) centre bottom. Edges
// override this in order: x ≤ 3 gives left top, x ≥ 770 gives right top, y ≤ 3 gives left top, y ≥
// 597 gives left bottom. So (2,599) is left top because the x test comes first, and (770,2) is
// right top.
TEST(MapDrawing, LabelAlignmentByQuadrantAndNearTheEdges) {
    struct Case {
        PixelPoint at;
        bool departure;
        const char* alignment;
    };
    // Client 800 × 600: the middle is x 400, y 300; the edge tests come first, in order.
    const std::vector<Case> cases{
        {{401, 301}, true, "right bottom"},   {{401, 300}, true, "right top"},
        {{400, 301}, true, "left bottom"},    {{400, 300}, true, "left top"},
        {{401, 301}, false, "left bottom"},   {{401, 300}, false, "centre top"},
        {{400, 301}, false, "centre bottom"}, {{400, 300}, false, "centre top"},
        {{3, 500}, false, "left top"},        {{4, 500}, false, "centre bottom"},
        {{770, 500}, false, "right top"},     {{769, 500}, false, "left bottom"},
        {{770, 2}, false, "right top"},       {{100, 3}, false, "left top"},
        {{600, 3}, false, "left top"},        {{100, 597}, false, "left bottom"},
        {{600, 596}, false, "left bottom"},   {{100, 596}, false, "centre bottom"},
        {{2, 599}, false, "left top"},
    };
    for (const Case& c : cases) {
        std::vector<RouteRecord> records{point("AAA", "A")};
        MapProjection p;
        p.client = {800, 600};
        // For a departure case, the point under test is the only one. Otherwise a departure at
        // 10,10 comes first, and the label is found by its position.
        p.screen = {c.departure ? c.at : PixelPoint{10, 10}};
        if (!c.departure) {
            records.push_back(point("BBB", "A"));
            p.screen.push_back(c.at);
        }
        std::string found;
        for (const MapShape& s : drawRouteMap(records, p))
            if (s.kind == Kind::Label && s.at == c.at) found = describe(s);
        const std::string label = c.departure ? "AAA" : "BBB";
        EXPECT_EQ(found, "label " + label + " " + std::to_string(c.at.x) + "," + std::to_string(c.at.y) +
                             " " + c.alignment);
    }
}

// The unflagged first point still begins the line to the next waypoint.
TEST(MapDrawing, TheDepartureStartsTheLineEvenWhenNotFlagged) {
    const std::vector<RouteRecord> records{point("AAA", "A", false), point("BBB", "A")};
    MapProjection p;
    p.client = {800, 600};
    p.screen = {PixelPoint{50, 50}, PixelPoint{700, 500}};
    const std::vector<MapShape> shapes = drawRouteMap(records, p);
    EXPECT_EQ(describe(shapes.back()), "line 50,50-700,500");
}

// A point is labelled with its navaid's identifier, so a two-letter NDB reads "OO", not
// the key's "OOO"; a point whose navaid is gone keeps the key's first three characters.
TEST(MapDrawing, LabelsAreTheNavaidsIdentifiers) {
    // ZZ's navaid is missing, so its label is the first three characters of the key built from
    // "ZZ" and "N", which is "ZZN".
    MapRoute route;
    const NavaidRecord ndb = navaid("OO", "OSHAWA", "ON", "N", 43, 55, 78, 54);
    route.records = {point("AAA", "A"), routePoint(ndb), point("ZZ", "N")};
    route.navaids = {toNavaid(navaid("AAA", "N", "ST", "A", 40, 0, 75, 0)), toNavaid(ndb), std::nullopt};
    // One default coordinate per record; the drawing is placed by p.screen.
    route.coordinates.assign(3, MapCoordinate{});
    MapProjection p;
    p.client = {800, 600};
    p.screen = {PixelPoint{50, 550}, PixelPoint{400, 300}, PixelPoint{750, 50}};
    std::vector<std::string> labels;
    for (const MapShape& s : drawRouteMap(route, p))
        if (s.kind == Kind::Label) labels.push_back(s.text);
    EXPECT_EQ(labels, (std::vector<std::string>{"AAA", "OO", "ZZN"}));
    EXPECT_EQ(route.label(1), "OO");
}

}  // namespace
}  // namespace korvelin
