/*
 * Maps each placed record's latitude and longitude, in hundredths of a degree, to a client pixel
 * and finds which point a click hits. projectRoute first shifts the longitudes next to the first
 * placed one's. It then takes the route's extent with setRouteExtent and divides each extent by
 * the usable client size to get a scale per axis. Every placed coordinate is then offset from the
 * north-west corner by that scale plus the margin. hitTest reads the finished screen table and
 * uses hitHalfSide to size the square around each point that a click can hit.
 */
#include "map/map_projection.h"

#include <algorithm>
#include <cmath>

#include "flight/geometry.h"
#include "storage/conversions.h"
#include "storage/real6.h"

namespace korvelin {

namespace {

constexpr double kMinimumHitHalfSide = 8.0;

// The width or height that the route fills: the client less its two margins, at least 1.
int usable(int extent, int marginDivisor) { return std::max(extent - extent / marginDivisor, 1); }

}  // namespace

std::vector<std::optional<MapCoordinate>> nearFirstLongitude(const std::vector<std::optional<MapCoordinate>>& coordinates) {
    // Works on a copy; the input is left unchanged, and unplaced entries stay empty.
    std::vector<std::optional<MapCoordinate>> near = coordinates;
    std::optional<int> reference;
    for (std::optional<MapCoordinate>& c : near) {
        if (!c) continue;
        if (!reference) reference = c->longitude;
        // Whole hundredths stay whole: the division and multiplication by 100 round back.
        c->longitude = static_cast<int>(std::lround(longitudeNear(c->longitude / 100.0, *reference / 100.0) * 100.0));
    }
    return near;
}

void setRouteExtent(MapProjection& projection, const std::vector<std::optional<MapCoordinate>>& coordinates) {
    // Each entry starts empty, and only projectRoute fills the entries of placed records.
    projection.screen.assign(coordinates.size(), std::nullopt);
    bool first = true;
    for (const std::optional<MapCoordinate>& c : coordinates) {
        if (!c) continue;
        // The first placed coordinate sets all four bounds. When none is placed the bounds keep
        // what the projection held; projectRoute passes a fresh projection, whose bounds are 0.
        if (first) {
            projection.minLatitude = projection.maxLatitude = c->latitude;
            projection.minLongitude = projection.maxLongitude = c->longitude;
            first = false;
        }
        projection.minLatitude = std::min(projection.minLatitude, c->latitude);
        projection.maxLatitude = std::max(projection.maxLatitude, c->latitude);
        projection.minLongitude = std::min(projection.minLongitude, c->longitude);
        projection.maxLongitude = std::max(projection.maxLongitude, c->longitude);
    }
}

MapProjection projectRoute(const std::vector<std::optional<MapCoordinate>>& placed, MapSize client) {
    const std::vector<std::optional<MapCoordinate>> coordinates = nearFirstLongitude(placed);
    MapProjection projection;
    projection.client = client;
    setRouteExtent(projection, coordinates);
    const int dLat = projection.maxLatitude - projection.minLatitude;
    const int dLon = projection.maxLongitude - projection.minLongitude;

    // The scales are stored reals.
    double scaleX = roundToReal6(static_cast<double>(dLon) / usable(client.width, 8));
    double scaleY = roundToReal6(static_cast<double>(dLat) / usable(client.height, 6));
    // Both extents are zero when every placed point shares one position, or when none is placed.
    // The scale 1.0 then puts such a point at the two margins (W/16, H/12).
    if (dLon == 0 && dLat == 0)
        scaleX = scaleY = 1.0;
    else if (dLon == 0)
        scaleX = scaleY;
    else if (dLat == 0)
        scaleY = scaleX;
    projection.scaleX = scaleX;
    projection.scaleY = scaleY;

    for (std::size_t k = 0; k < coordinates.size(); ++k) {
        const std::optional<MapCoordinate>& c = coordinates[k];
        if (!c) continue;
        // Longitude grows westward, so the largest longitude lands at the left margin. With W =
        // 640 and an extent of 560 hundredths the scale is 1. A point 280 hundredths east of the
        // maximum then lands at x = 280 + 40 = 320. Latitude is counted down from the maximum, so
        // north is up.
        const long x = roundHalfAway((projection.maxLongitude - c->longitude) / scaleX) + client.width / 16;
        const long y = roundHalfAway((projection.maxLatitude - c->latitude) / scaleY) + client.height / 12;
        projection.screen[k] = PixelPoint{static_cast<int>(x), static_cast<int>(y)};
    }
    return projection;
}

double hitHalfSide(const MapProjection& projection) {
    // 10 × scale X alone shrinks to a pixel or two on a short route; 8 pixels keep a
    // point clickable.
    return std::max(10.0 * projection.scaleX, kMinimumHitHalfSide);
}

std::optional<std::size_t> hitTest(const MapProjection& projection, PixelPoint at) {
    const double r = hitHalfSide(projection);
    for (std::size_t k = 0; k < projection.screen.size(); ++k) {
        const std::optional<PixelPoint>& p = projection.screen[k];
        // The square includes its edges: with r = 8, a point at x = 100 is hit for x from 92 to
        // 108. Where squares overlap, the first record in order wins.
        if (p && p->x - r <= at.x && at.x <= p->x + r && p->y - r <= at.y && at.y <= p->y + r) return k;
    }
    return std::nullopt;
}

}  // namespace korvelin
