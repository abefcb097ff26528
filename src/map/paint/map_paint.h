#pragma once
// Paints the shapes of a route map on a canvas: the map window, its print-out, the
// PNG and PDF maps of korvelin-cli and the map of the navigation log.

#include <vector>

#include "map/map_drawing.h"
#include "ui/canvas.h"

namespace korvelin {

// Sizes in the canvas's device units. The window's are the defaults; paper wants them
// scaled to its resolution.
struct MapPaintStyle {
    int ringRadius = kRingRadius;
    int dotRadius = kDotRadius;
    int labelPixels = 0;  // label font height; 0 for the canvas's default font
    int lineWidth = 1;
};

void paintMapShapes(ui::Canvas& canvas, const std::vector<MapShape>& shapes, const MapPaintStyle& style = {});

}  // namespace korvelin
