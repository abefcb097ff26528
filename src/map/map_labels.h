#pragma once
// Labels placed so that no two overlap: each tries eight places around its anchor
// (right, left, above, below, then the corners) and takes the first whose box touches no
// label placed before it, no point's dot and stays inside the area. Labels that must
// stay (the waypoints') are placed first and try rings farther out, beyond the third
// with a line leading from the point to the label; the others are dropped when no place
// next to their point is free.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "map/map_drawing.h"
#include "map/map_projection.h"
#include "storage/route_record.h"

namespace korvelin {

// A box in pixels: left and top inside, right and bottom just outside.
struct MapBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool overlaps(const MapBox& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    bool inside(const MapBox& area) const {
        return left >= area.left && top >= area.top && right <= area.right && bottom <= area.bottom;
    }
};

struct LabelRequest {
    PixelPoint anchor;
    std::string text;
    bool keep = false;  // placed before the others and never dropped
    int gap = 4;        // pixels between the anchor and the nearest edge of the label
};

// How large text is: its width and the height of a line, in pixels.
struct LabelMetrics {
    std::function<int(std::string_view)> textWidth;
    int lineHeight = 0;
};

struct PlacedLabel {
    MapShape shape;  // a Label, left and top aligned at the box's corner
    MapBox box;
    std::optional<MapShape> leader = {};  // a Line from the anchor, for a label moved far out
};

// Places the requests, kept ones first, each group in the order given. `obstacles` are
// boxes no label may cover (the dots). A kept label with no free place goes twice, three
// times and farther out; with none in the whole area it takes a near place over a dot or
// past the area's edge where that is free of labels, else it is left out. No two labels
// ever overlap.
std::vector<PlacedLabel> placeLabels(const std::vector<LabelRequest>& requests, const std::vector<MapBox>& obstacles,
                                     MapBox area, const LabelMetrics& metrics);

// The label requests of a route's placed points (the first, the last and the waypoints
// kept), each labelled with its navaid's identifier as the map window shows it, and the
// boxes of their dots, at the projection's positions.
std::vector<LabelRequest> routeLabelRequests(const MapRoute& route, const MapProjection& projection, int dotRadius);
std::vector<MapBox> dotBoxes(const MapProjection& projection, int dotRadius);

}  // namespace korvelin
