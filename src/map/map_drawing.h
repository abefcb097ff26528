#pragma once
// The drawing of a route map as a list of shapes in drawing order: for every placed
// record its ring (navaids with a VOR), its label and its small circle, and the lines
// joining the waypoints. The map window paints the list on a canvas, the print-out on
// a page and korvelin-cli map into an SVG file.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "map/map_projection.h"
#include "map/map_route.h"
#include "storage/route_record.h"

namespace korvelin {

struct MapColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const MapColour&, const MapColour&) = default;
};

constexpr MapColour kMapBlack{0, 0, 0};
constexpr MapColour kMapWhite{255, 255, 255};

// Radii of the ring around a navaid with a VOR (diameter 35) and of the small circle
// on every navaid (diameter 5).
constexpr int kRingRadius = 17;
constexpr int kDotRadius = 2;

enum class LabelAlignH { Left, Centre, Right };
enum class LabelAlignV { Top, Baseline, Bottom };

struct MapShape {
    enum class Kind {
        Ring,   // circle of kRingRadius around `at`, outlined in `colour`, white inside
        Dot,    // circle of kDotRadius around `at`, outlined in `colour`, white inside
        Label,  // `text` placed at `at` by the alignment, in the default font, black
        Line,   // black 1-pixel line from `at` to `to`
    };
    Kind kind = Kind::Dot;
    PixelPoint at;
    PixelPoint to;
    MapColour colour;
    std::string text;
    LabelAlignH alignH = LabelAlignH::Left;
    LabelAlignV alignV = LabelAlignV::Top;
    friend bool operator==(const MapShape&, const MapShape&) = default;
};

// The colour of a navaid type: a VOR or NDB with an airport blue, a VOR green, an airport
// red, an NDB olive; nothing for an unknown type (such a record takes the colour of the
// record before it).
std::optional<MapColour> typeColour(NavaidType type);

// The shapes of the route at the projection's positions, the flags and types taken from
// its records, each point labelled with its navaid's identifier. Records that are not
// placed are left out; a line joins each waypoint to the next placed waypoint.
std::vector<MapShape> drawRouteMap(const MapRoute& route, const MapProjection& projection);

// The same for records whose navaids are not at hand: each point is labelled with the
// first three characters of its key.
std::vector<MapShape> drawRouteMap(const std::vector<RouteRecord>& records, const MapProjection& projection);

}  // namespace korvelin
