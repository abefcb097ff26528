#pragma once
// The map's projection: a plain linear scaling of latitude and longitude, each axis
// stretched on its own to fill the client area less margins of W/16 left and right and
// H/12 above and below. East is to the right and north is up. Values only; nothing here
// draws.

#include <cstddef>
#include <optional>
#include <vector>

#include "map/map_route.h"

namespace korvelin {

// Client pixels: x to the right, y downwards.
struct PixelPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

struct MapSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const MapSize&, const MapSize&) = default;
};

struct MapProjection {
    MapSize client;
    // The route's extent in hundredths of a degree (longitude positive west).
    int minLatitude = 0, maxLatitude = 0;
    int minLongitude = 0, maxLongitude = 0;
    // Hundredths of a degree per pixel.
    double scaleX = 1.0;
    double scaleY = 1.0;
    // The screen table: the pixel position of each record; nothing for a record that is
    // not placed (its navaid was not found).
    std::vector<std::optional<PixelPoint>> screen;
};

// The coordinates with each longitude taken within 180 degrees of the first placed one's
// (flight/geometry.h's longitudeNear): a route across the 180th meridian keeps its shape
// instead of stretching round the world. Nothing changes for a route that does not cross it.
std::vector<std::optional<MapCoordinate>> nearFirstLongitude(const std::vector<std::optional<MapCoordinate>>& coordinates);

// Sets the projection's extent from the placed coordinates (all 0 when none is placed)
// and makes its screen table as long as `coordinates`, every entry empty.
void setRouteExtent(MapProjection& projection, const std::vector<std::optional<MapCoordinate>>& coordinates);

// Projects the placed coordinates onto a client area (their longitudes as
// nearFirstLongitude takes them). An axis with zero extent takes
// the other axis's scale; with both zero, one hundredth of a degree per pixel; a usable
// width or height of 0 counts as 1.
MapProjection projectRoute(const std::vector<std::optional<MapCoordinate>>& coordinates, MapSize client);

// Half the side of the square around a point that a click hits, in pixels: 10 × scale X,
// but at least 8.
double hitHalfSide(const MapProjection& projection);

// The first record (in file order) whose square holds `at`.
std::optional<std::size_t> hitTest(const MapProjection& projection, PixelPoint at);

}  // namespace korvelin
