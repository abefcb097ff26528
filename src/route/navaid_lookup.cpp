#include "route/navaid_lookup.h"

#include "storage/conversions.h"

namespace korvelin {

namespace {

// The position of the navaid that routes find under the record's key.
Position measuredPosition(const NavaidSnapshot& navaids, const NavaidRecord& record) {
    if (const std::optional<std::size_t> found = navaids.findByKey(navaidKey(record)))
        return navaids.position(*found);
    return readNavaidPosition(record);
}

}  // namespace

std::vector<std::size_t> findNavaidsByIdent(const NavaidSnapshot& navaids, std::string_view ident,
                                            bool airportsOnly) {
    return navaids.findByIdent(ident, airportsOnly);
}

std::vector<std::size_t> findNavaidsByState(const NavaidSnapshot& navaids, std::string_view state) {
    return navaids.findByState(state);
}

std::vector<std::size_t> databaseNavaids(const NavaidSnapshot& navaids) {
    std::vector<std::size_t> all(navaids.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    return all;
}

DistanceLimitCheck checkDistanceLimit(const NavaidSnapshot& navaids, const NavaidRecord& from,
                                      std::string_view fromLine, const NavaidRecord& to,
                                      std::string_view toLine) {
    const Position a = measuredPosition(navaids, from);
    const Position b = measuredPosition(navaids, to);
    DistanceLimitCheck check;
    check.distanceNm = greatCircleDistance(a.longitudeDeg, a.latitudeDeg, b.longitudeDeg, b.latitudeDeg);
    if (check.distanceNm > kMaxRouteDistanceNm)
        check.refusal = UserMessage{
            "ERROR: " + std::string(fromLine.substr(0, 3)) + " TO " + std::string(toLine.substr(0, 3)) +
                " = " + intToText(roundHalfAway(check.distanceNm)) + " NMs.",
            "KORVELIN FOR WINDOWS does not support distances over 800 NM due to Over-The-Horizon "
            "calculation errors."};
    return check;
}

}  // namespace korvelin
