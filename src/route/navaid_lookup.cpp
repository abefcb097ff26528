/*
 * Checks a route's ends against kMaxRouteDistanceNm by great-circle distance. Each navaid is
 * measured at the position the snapshot holds under its key, or at its own position when the key
 * finds nothing. checkDistanceLimit reports the departure-to-destination distance, with a refusal
 * when it is over the limit. routeEndsRefusal refuses ends that share a key and a via navaid that
 * is too far from either end.
 */
#include "route/navaid_lookup.h"

#include <string>

#include "flight/geometry.h"
#include "storage/conversions.h"

namespace korvelin {

namespace {

// The position of the navaid that a route finds under the navaid's key.
Position measuredPosition(const NavaidSnapshot& navaids, const Navaid& navaid) {
    if (const std::optional<NavaidEntry> found = navaids.findByKey(navaid.key)) return found->position;
    return navaid.position;
}

}  // namespace

DistanceLimitCheck checkDistanceLimit(const NavaidSnapshot& navaids, const Navaid& from,
                                      std::string_view /*fromLine*/, const Navaid& to,
                                      std::string_view /*toLine*/) {
    const Position a = measuredPosition(navaids, from);
    const Position b = measuredPosition(navaids, to);
    DistanceLimitCheck check;
    check.distanceNm = greatCircleDistance(a, b);
    // Only a distance strictly over the limit is refused, so exactly 800.0 NM passes. The message
    // rounds half away from zero, so 812.5 shows as 813.
    if (check.distanceNm > kMaxRouteDistanceNm)
        check.refusal = UserMessage{
            "ERROR: " + from.ident + " TO " + to.ident +
                " = " + intToText(roundHalfAway(check.distanceNm)) + " NMs.",
            "KORVELIN FOR WINDOWS does not support distances over 800 NM due to Over-The-Horizon "
            "calculation errors."};
    return check;
}

std::optional<std::string> routeEndsRefusal(const NavaidSnapshot& navaids, const Navaid& from,
                                            const Navaid& to, const Navaid* via) {
    // Equal keys count as one navaid even when it is reached by two names. This check comes before
    // the via navaid is looked at.
    if (from.key == to.key)
        return "the departure and the destination are the same navaid, " + from.ident + ".";
    if (!via) return std::nullopt;
    const Position v = measuredPosition(navaids, *via);
    // The departure is checked first, so a via navaid that is too far from both ends is reported
    // against the departure.
    for (const Navaid* end : {&from, &to}) {
        const Position e = measuredPosition(navaids, *end);
        const double distanceNm = greatCircleDistance(v, e);
        if (distanceNm > kMaxRouteDistanceNm)
            return "the via navaid " + via->ident + " is " + intToText(roundHalfAway(distanceNm)) +
                   " NM from " + end->ident + "; it must lie within 800 NM of both ends.";
    }
    return std::nullopt;
}

}  // namespace korvelin
