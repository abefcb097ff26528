#include "map/map_labels.h"

#include <array>

#include <algorithm>

namespace korvelin {

namespace {

// The eight places around an anchor for a label of w × h at distance d.
std::array<MapBox, 8> places(PixelPoint a, int w, int h, int d) {
    const int midTop = a.y - h / 2, midLeft = a.x - w / 2;
    return {{
        {a.x + d, midTop, a.x + d + w, midTop + h},           // right
        {a.x - d - w, midTop, a.x - d, midTop + h},           // left
        {midLeft, a.y - d - h, midLeft + w, a.y - d},         // above
        {midLeft, a.y + d, midLeft + w, a.y + d + h},         // below
        {a.x + d, a.y - d - h, a.x + d + w, a.y - d},         // above right
        {a.x - d - w, a.y - d - h, a.x - d, a.y - d},         // above left
        {a.x + d, a.y + d, a.x + d + w, a.y + d + h},         // below right
        {a.x - d - w, a.y + d, a.x - d, a.y + d + h},         // below left
    }};
}

}  // namespace

std::vector<PlacedLabel> placeLabels(const std::vector<LabelRequest>& requests, const std::vector<MapBox>& obstacles,
                                     MapBox area, const LabelMetrics& metrics) {
    std::vector<PlacedLabel> placed;
    const auto free = [&](const MapBox& box) {
        if (!box.inside(area)) return false;
        for (const MapBox& o : obstacles)
            if (box.overlaps(o)) return false;
        for (const PlacedLabel& p : placed)
            if (box.overlaps(p.box)) return false;
        return true;
    };
    const auto place = [&](const LabelRequest& request, const MapBox& box) {
        MapShape shape{MapShape::Kind::Label, {box.left, box.top}, {}, kMapBlack, request.text,
                       LabelAlignH::Left,     LabelAlignV::Top};
        placed.push_back({std::move(shape), box});
    };
    for (const bool kept : {true, false}) {
        for (const LabelRequest& request : requests) {
            if (request.keep != kept) continue;
            const int w = metrics.textWidth(request.text), h = metrics.lineHeight;
            bool done = false;
            for (int distance = 1; distance <= (kept ? 3 : 1) && !done; ++distance) {
                for (const MapBox& box : places(request.anchor, w, h, request.gap * distance + (distance - 1) * h)) {
                    if (!free(box)) continue;
                    place(request, box);
                    done = true;
                    break;
                }
            }
            if (!done && kept) place(request, places(request.anchor, w, h, request.gap)[0]);
        }
    }
    return placed;
}

std::vector<LabelRequest> routeLabelRequests(const std::vector<RouteRecord>& records, const MapProjection& projection,
                                             int dotRadius) {
    std::vector<LabelRequest> requests;
    const std::size_t n = std::min(records.size(), projection.screen.size());
    for (std::size_t k = 0; k < n; ++k) {
        if (!projection.screen[k]) continue;
        const bool flown = k == 0 || k + 1 == n || records[k].Waypoint != 0;
        requests.push_back({*projection.screen[k], routePointLabel(records[k]), flown, dotRadius + 3});
    }
    return requests;
}

std::vector<MapBox> dotBoxes(const MapProjection& projection, int dotRadius) {
    std::vector<MapBox> boxes;
    for (const std::optional<PixelPoint>& p : projection.screen)
        if (p) boxes.push_back({p->x - dotRadius, p->y - dotRadius, p->x + dotRadius + 1, p->y + dotRadius + 1});
    return boxes;
}

}  // namespace korvelin
