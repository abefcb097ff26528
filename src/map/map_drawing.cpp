/*
 * Turns a route's records and their projected pixel positions into a flat list of shapes in
 * painting order. drawRecords walks the records once and carries two things forward: the last
 * known type colour and the pixel position of the last waypoint, which starts the next line. For
 * each placed point it picks the label's alignment from the point's place in the window. The two
 * drawRouteMap overloads differ only in how a record's label text is found.
 */
#include "map/map_drawing.h"

#include <algorithm>

#include "storage/navaid_conversion.h"

namespace korvelin {

namespace {

struct Alignment {
    LabelAlignH h;
    LabelAlignV v;
};

// The departure's label leans away from the middle of the window.
Alignment departureAlignment(PixelPoint p, MapSize client) {
    // A point exactly on the middle line counts as left or top.
    const LabelAlignH h = p.x > client.width / 2 ? LabelAlignH::Right : LabelAlignH::Left;
    const LabelAlignV v = p.y > client.height / 2 ? LabelAlignV::Bottom : LabelAlignV::Top;
    return {h, v};
}

// Every other label by quadrant, then kept inside the window near its edges.
Alignment pointAlignment(PixelPoint p, MapSize client) {
    // The checks run in order, so a point within 3 pixels of the left edge stays Left/Top even
    // when it is also near the bottom or right edge. The right margin allows 30 pixels, the others
    // 3.
    if (p.x <= 3) return {LabelAlignH::Left, LabelAlignV::Top};
    if (p.x >= client.width - 30) return {LabelAlignH::Right, LabelAlignV::Top};
    if (p.y <= 3) return {LabelAlignH::Left, LabelAlignV::Top};
    if (p.y >= client.height - 3) return {LabelAlignH::Left, LabelAlignV::Bottom};
    const bool below = p.y > client.height / 2;
    // Inside the margins the upper right quadrant gets Centre/Top and the lower right Left/Bottom.
    // On the left, the lower half gets Centre/Bottom and the upper half Centre/Top. For example,
    // in a 400 × 300 window, (200, 200) is not right of 200 but is below 150, so it gets
    // Centre/Bottom.
    if (p.x > client.width / 2)
        return below ? Alignment{LabelAlignH::Left, LabelAlignV::Bottom}
                     : Alignment{LabelAlignH::Centre, LabelAlignV::Top};
    return below ? Alignment{LabelAlignH::Centre, LabelAlignV::Bottom}
                 : Alignment{LabelAlignH::Centre, LabelAlignV::Top};
}

// Only the two types whose text names a VOR get a ring.
bool hasRing(NavaidType type) { return type == NavaidType::VorNdbWithAirport || type == NavaidType::Vor; }

}  // namespace

std::optional<MapColour> typeColour(NavaidType type) {
    switch (type) {
        case NavaidType::VorNdbWithAirport: return MapColour{0, 0, 190};
        case NavaidType::Vor: return MapColour{0, 190, 0};
        case NavaidType::Airport: return MapColour{190, 0, 0};
        case NavaidType::Ndb: return MapColour{95, 95, 0};
        case NavaidType::Unknown: break;
    }
    // Covers Unknown and any value outside the enumerators.
    return std::nullopt;
}

namespace {

template <typename LabelOf>
std::vector<MapShape> drawRecords(const std::vector<RouteRecord>& records, const MapProjection& projection,
                                  const LabelOf& labelOf) {
    std::vector<MapShape> shapes;
    // A record of an unknown type takes the colour of the record before it; the first
    // record of an unknown type is drawn in black.
    MapColour colour = kMapBlack;
    std::optional<PixelPoint> previousWaypoint;
    // A screen table shorter than the records cuts the drawing short; the records beyond it are
    // never drawn.
    const std::size_t n = std::min(records.size(), projection.screen.size());
    for (std::size_t k = 0; k < n; ++k) {
        const RouteRecord& record = records[k];
        const NavaidType type = navaidTypeOf(record.NavType.view());
        // The colour is updated before the placement check, so an unplaced record still passes its
        // colour on to an unknown record after it.
        if (const std::optional<MapColour> own = typeColour(type)) colour = *own;
        const std::optional<PixelPoint>& at = projection.screen[k];
        if (!at) continue;

        // Ring, label, dot: later shapes paint over earlier ones, so the dot lies over its own
        // ring and label.
        if (hasRing(type)) shapes.push_back({MapShape::Kind::Ring, *at, {}, colour, {}, {}, {}});
        const Alignment align =
            k == 0 ? departureAlignment(*at, projection.client) : pointAlignment(*at, projection.client);
        shapes.push_back(
            {MapShape::Kind::Label, *at, {}, kMapBlack, labelOf(k), align.h, align.v});
        shapes.push_back({MapShape::Kind::Dot, *at, {}, colour, {}, {}, {}});
        // The first point starts the line; every later waypoint continues it.
        if (k == 0 || record.Waypoint != 0) {
            // When record 0 is not placed, previousWaypoint stays empty until the first placed
            // waypoint, which starts the line without drawing a segment.
            if (k != 0 && previousWaypoint)
                shapes.push_back({MapShape::Kind::Line, *previousWaypoint, *at, kMapBlack, {}, {}, {}});
            previousWaypoint = *at;
        }
    }
    return shapes;
}

}  // namespace

std::vector<MapShape> drawRouteMap(const MapRoute& route, const MapProjection& projection) {
    return drawRecords(route.records, projection, [&route](std::size_t k) { return route.label(k); });
}

std::vector<MapShape> drawRouteMap(const std::vector<RouteRecord>& records, const MapProjection& projection) {
    return drawRecords(records, projection, [&records](std::size_t k) { return routePointLabel(records[k]); });
}

}  // namespace korvelin
