#pragma once
// The route map as an SVG document, drawn from the same shapes as the map window, so a
// route can be looked at or shared without the program (korvelin-cli map).

#include <string>
#include <string_view>
#include <vector>

#include "map/map_drawing.h"

namespace korvelin {

// A standalone SVG document of `size` pixels: a white background, then every shape in
// drawing order. Rings and small circles carry class "ring" and "dot", labels "label",
// lines "line". Labels are Windows-1252 text and come out as UTF-8; `title` as well.
std::string mapSvg(const std::vector<MapShape>& shapes, MapSize size, std::string_view title);

}  // namespace korvelin
