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

constexpr MapColour kLeaderGrey{140, 140, 140};

// Kept labels try three rings around their anchor before they move farther out.
constexpr int kNearRings = 3;

// A line from an anchor to the nearest point of a label's box.
MapShape leaderTo(PixelPoint anchor, const MapBox& box) {
    const PixelPoint end{std::clamp(anchor.x, box.left, box.right - 1), std::clamp(anchor.y, box.top, box.bottom - 1)};
    return {MapShape::Kind::Line, anchor, end, kLeaderGrey, {}, {}, {}};
}

}  // namespace

std::vector<PlacedLabel> placeLabels(const std::vector<LabelRequest>& requests, const std::vector<MapBox>& obstacles,
                                     MapBox area, const LabelMetrics& metrics) {
    std::vector<PlacedLabel> placed;
    const auto overlapsLabel = [&](const MapBox& box) {
        return std::any_of(placed.begin(), placed.end(), [&box](const PlacedLabel& p) { return box.overlaps(p.box); });
    };
    const auto free = [&](const MapBox& box) {
        if (!box.inside(area) || overlapsLabel(box)) return false;
        return std::none_of(obstacles.begin(), obstacles.end(), [&box](const MapBox& o) { return box.overlaps(o); });
    };
    const auto place = [&](const LabelRequest& request, const MapBox& box) {
        MapShape shape{MapShape::Kind::Label, {box.left, box.top}, {}, kMapBlack, request.text,
                       LabelAlignH::Left,     LabelAlignV::Top};
        placed.push_back({std::move(shape), box});
    };
    // How far out a kept label may go: until every place of its ring is beyond the area.
    const int farthest = std::max(area.right - area.left, area.bottom - area.top);
    for (const bool kept : {true, false}) {
        for (const LabelRequest& request : requests) {
            if (request.keep != kept) continue;
            const int w = metrics.textWidth(request.text), h = metrics.lineHeight;
            // The gap between the anchor and the label's box on ring `distance` (from 1).
            const auto ringGap = [&](int distance) { return request.gap * distance + (distance - 1) * h; };
            bool done = false;
            for (int distance = 1; !done; ++distance) {
                const int d = ringGap(distance);
                if (distance > (kept ? kNearRings : 1) && (!kept || d > farthest)) break;
                for (const MapBox& box : places(request.anchor, w, h, d)) {
                    if (!free(box)) continue;
                    place(request, box);
                    // Beyond the near rings a line leads from the point to its label.
                    if (distance > kNearRings) placed.back().leader = leaderTo(request.anchor, box);
                    done = true;
                    break;
                }
            }
            // At last a kept label takes a near place over a dot or past the area's edge,
            // still never over another label.
            for (int distance = 1; kept && !done && distance <= kNearRings; ++distance)
                for (const MapBox& box : places(request.anchor, w, h, ringGap(distance)))
                    if (!overlapsLabel(box)) {
                        place(request, box);
                        done = true;
                        break;
                    }
        }
    }
    return placed;
}

std::vector<LabelRequest> routeLabelRequests(const MapRoute& route, const MapProjection& projection, int dotRadius) {
    std::vector<LabelRequest> requests;
    const std::size_t n = std::min(route.size(), projection.screen.size());
    for (std::size_t k = 0; k < n; ++k) {
        if (!projection.screen[k]) continue;
        const bool flown = k == 0 || k + 1 == n || route.records[k].Waypoint != 0;
        requests.push_back({*projection.screen[k], route.label(k), flown, dotRadius + 3});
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
