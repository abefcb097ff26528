#include "route/navaid_lookup.h"

#include <string>

#include "flight/geometry.h"
#include "storage/conversions.h"

namespace korvelin {

namespace {

// The position of the navaid that a route finds under the record's key.
Position measuredPosition(const NavaidSnapshot& navaids, const NavaidRecord& record) {
    if (const std::optional<NavaidEntry> found = navaids.findByKey(navaidKey(record))) return found->position;
    return readNavaidPosition(record);
}

}  // namespace

DistanceLimitCheck checkDistanceLimit(const NavaidSnapshot& navaids, const NavaidRecord& from,
                                      std::string_view /*fromLine*/, const NavaidRecord& to,
                                      std::string_view /*toLine*/) {
    const Position a = measuredPosition(navaids, from);
    const Position b = measuredPosition(navaids, to);
    DistanceLimitCheck check;
    check.distanceNm = greatCircleDistance(a, b);
    if (check.distanceNm > kMaxRouteDistanceNm)
        check.refusal = UserMessage{
            "ERROR: " + from.Ident.text() + " TO " + to.Ident.text() +
                " = " + intToText(roundHalfAway(check.distanceNm)) + " NMs.",
            "KORVELIN FOR WINDOWS does not support distances over 800 NM due to Over-The-Horizon "
            "calculation errors."};
    return check;
}

std::optional<std::string> routeEndsRefusal(const NavaidSnapshot& navaids, const NavaidRecord& from,
                                            const NavaidRecord& to, const NavaidRecord* via) {
    if (navaidKey(from) == navaidKey(to))
        return "the departure and the destination are the same navaid, " + from.Ident.text() + ".";
    if (!via) return std::nullopt;
    const Position v = measuredPosition(navaids, *via);
    for (const NavaidRecord* end : {&from, &to}) {
        const Position e = measuredPosition(navaids, *end);
        const double distanceNm = greatCircleDistance(v, e);
        if (distanceNm > kMaxRouteDistanceNm)
            return "the via navaid " + via->Ident.text() + " is " + intToText(roundHalfAway(distanceNm)) +
                   " NM from " + end->Ident.text() + "; it must lie within 800 NM of both ends.";
    }
    return std::nullopt;
}

}  // namespace korvelin
