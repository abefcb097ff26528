/*
 * Fits placed coordinates into a pixel area at one scale: after nearFirstLongitude and
 * setRouteExtent, longitude is shortened by the cosine of the middle latitude, the scale makes the
 * tighter extent fill its side, and each point is placed relative to the extent's centre at the
 * area's centre.
 */
#include "map/map_true_shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korvelin {

MapProjection projectTrueShape(const std::vector<std::optional<MapCoordinate>>& placed, MapSize client,
                               int margin) {
    const std::vector<std::optional<MapCoordinate>> coordinates = nearFirstLongitude(placed);
    MapProjection projection;
    projection.client = client;
    setRouteExtent(projection, coordinates);
    // Dividing by 200 averages the two latitudes and turns hundredths into degrees: 3700 and 3800
    // give 37.5.
    const double middleLatitude = (projection.minLatitude + projection.maxLatitude) / 200.0;
    // The floor of 0.01 keeps scaleX finite for a route near a pole.
    const double shrink = std::max(std::cos(middleLatitude * std::numbers::pi / 180.0), 0.01);
    // Both extents in hundredths of a degree of latitude.
    const double width = (projection.maxLongitude - projection.minLongitude) * shrink;
    const double height = projection.maxLatitude - projection.minLatitude;
    const double usableWidth = std::max(client.width - 2 * margin, 1);
    const double usableHeight = std::max(client.height - 2 * margin, 1);
    // The larger ratio wins so both extents fit: 600 wide and 300 high in a 300 by 300 usable area
    // give 2 hundredths per pixel.
    double scale = std::max(width / usableWidth, height / usableHeight);
    if (scale <= 0.0) scale = 1.0;
    projection.scaleY = scale;
    projection.scaleX = scale / shrink;

    const double centreLatitude = (projection.minLatitude + projection.maxLatitude) / 2.0;
    const double centreLongitude = (projection.minLongitude + projection.maxLongitude) / 2.0;
    for (std::size_t k = 0; k < coordinates.size(); ++k) {
        const std::optional<MapCoordinate>& c = coordinates[k];
        if (!c) continue;
        // Longitude grows westward, so a larger longitude lies further left.
        const double x = client.width / 2.0 + (centreLongitude - c->longitude) / projection.scaleX;
        const double y = client.height / 2.0 + (centreLatitude - c->latitude) / projection.scaleY;
        projection.screen[k] = PixelPoint{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
    }
    return projection;
}

// A nautical mile is a minute of latitude, 100/60 hundredths of a degree, so scaleY 2 gives about
// 0.83 pixels per nautical mile.
double pixelsPerNm(const MapProjection& projection) { return 100.0 / 60.0 / projection.scaleY; }

}  // namespace korvelin
