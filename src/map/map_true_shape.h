#pragma once
// The route true to shape, for paper: one scale for both axes, a degree of longitude
// drawn cos(middle latitude) as long as a degree of latitude, north up, the route
// centred in the area. The window's projection stretches each axis on its own instead.
// Values only; nothing here draws.

#include <optional>
#include <vector>

#include "map/map_projection.h"
#include "map/map_route.h"

namespace korvelin {

// Projects the placed coordinates into `client` less `margin` pixels on every side, as
// large as fits. scaleY is hundredths of a degree of latitude per pixel, scaleX of
// longitude. A route of one point (or none) takes one hundredth of a degree per pixel.
MapProjection projectTrueShape(const std::vector<std::optional<MapCoordinate>>& coordinates, MapSize client,
                               int margin);

// Pixels per nautical mile (a minute of latitude) of a true-shape projection.
double pixelsPerNm(const MapProjection& projection);

}  // namespace korvelin
