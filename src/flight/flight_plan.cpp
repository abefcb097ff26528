#include "flight/flight_plan.h"

#include <algorithm>
#include <tuple>

#include "flight/geometry.h"
#include "storage/conversions.h"
#include "storage/real6.h"

namespace korvelin {

namespace {

constexpr std::size_t kPlaceWidth = 30;
constexpr std::size_t kLineWidth = 255;

std::int16_t integer16(double value) { return static_cast<std::int16_t>(roundClampedToInt16(value)); }

std::string placeOf(const NavaidRecord& navaid) {
    return (navaid.Name.text() + ", " + navaid.State.text()).substr(0, kPlaceWidth);
}

std::string lineOf(const NavaidRecord& navaid, const std::string& place) {
    return (navaid.Ident.text() + "  " + place).substr(0, kLineWidth);
}

// The next flagged record after k, or the last record when none is flagged.
std::size_t nextFlagged(const FlightRoute& route, std::size_t k) {
    for (std::size_t j = k + 1; j < route.size(); ++j)
        if (route.flagged(j)) return j;
    return route.size() - 1;
}

// The variations the magnetic course of the leg ending at flown record k uses: the
// navaid at k and the one at the next flown record (k itself for the last).
std::pair<MagneticVariation, MagneticVariation> courseVariations(const FlightRoute& route, std::size_t k) {
    const std::size_t next = k + 1 < route.size() ? nextFlagged(route, k) : k;
    return {readMagneticVariation(route.navaids[k]), readMagneticVariation(route.navaids[next])};
}

Wind towardWind(const EnteredWind& wind) { return windFromEntered(wind.fromDeg, wind.speed); }

// A flown leg: the record it ends at, its ends, its great-circle geometry, the two
// variations of its magnetic course and that course.
struct FlownLeg {
    std::size_t record = 0;
    Position from, to;
    GreatCircleResult geometry;
    MagneticVariation variation1, variation2;
    std::int16_t courseMagDeg = 0;
};

// Calls `visit` for every flown leg in route order.
template <typename Visit>
void forEachFlownLeg(const FlightRoute& route, const Visit& visit) {
    const std::size_t n = route.size();
    Position previous = readNavaidPosition(route.navaids.front());
    for (std::size_t k = 1; k < n; ++k) {
        if (!route.flagged(k)) continue;
        FlownLeg leg;
        leg.record = k;
        leg.from = previous;
        leg.to = readNavaidPosition(route.navaids[k]);
        leg.geometry = greatCircleLeg(leg.from, leg.to);
        std::tie(leg.variation1, leg.variation2) = courseVariations(route, k);
        leg.courseMagDeg = integer16(magneticCourse(leg.geometry.courseTrueDeg, leg.variation1.magnitudeDeg,
                                                    leg.variation2.magnitudeDeg, leg.variation1.letter));
        visit(leg);
        previous = leg.to;
    }
}

// The altitude rules of a leg, on the leg altitudes of a route of `recordCount` records:
// a leg without an altitude flies at the one before it; a leg against the first leg's
// hemisphere under VFR rules (`raise`) flies 1000 ft higher.
void applyAltitudeRules(std::array<std::int16_t, 61>& altitudes, std::size_t leg, std::size_t recordCount,
                        bool raise) {
    const std::size_t fillTo = std::min<std::size_t>(recordCount - 1, altitudes.size() - 1);
    for (std::size_t j = 2; j <= fillTo; ++j)
        if (altitudes[j] == 0) altitudes[j] = altitudes[j - 1];
    if (raise && leg < altitudes.size()) altitudes[leg] = integer16(altitudes[leg] + 1000);
}

// The wind a leg line prints: the entered wind where the leg's two winds are equal,
// otherwise the mean wind flown, turned back into a from-direction (whole degrees, 360 for
// north) and a whole speed; a calm flown wind prints 0 and 0.
EnteredWind shownWind(const EnteredWind& entered, const Wind& wind1, const Wind& wind2, const LegResult& leg) {
    if (wind1.towardDeg == wind2.towardDeg && wind1.speed == wind2.speed) return entered;
    const std::int16_t speed = integer16(roundToReal6(leg.windSpeed));
    if (speed == 0) return {0, 0};
    int fromDeg = roundClampedToInt16(roundToReal6(leg.windTowardDeg) + 180.0) % 360;
    if (fromDeg == 0) fromDeg = 360;
    return {static_cast<std::int16_t>(fromDeg), speed};
}

}  // namespace

void prepareFlightPlan(FlightPlan& plan, const FlightRoute& route) {
    plan.totalTimeMin = 0;
    plan.totalDistanceNm = 0;
    plan.totalFuel = 0.0;
    plan.initialClimbDone = false;
    plan.forecastTemperatures = {};
    plan.waypointCount = static_cast<std::uint8_t>(route.waypointCount());

    const NavaidRecord& departure = route.navaids.front();
    const NavaidRecord& destination = route.navaids.back();
    plan.currentAltitudeFt = textToInt(departure.Elevation.view());
    plan.departurePlace = placeOf(departure);
    plan.departureLine = lineOf(departure, plan.departurePlace);
    plan.destinationPlace = placeOf(destination);
    plan.destinationLine = lineOf(destination, plan.destinationPlace);
    plan.destinationElevationFt = textToInt(destination.Elevation.view());

    const std::size_t end = nextFlagged(route, 0);
    const Position from = readNavaidPosition(departure);
    const Position to = readNavaidPosition(route.navaids[end]);
    const GreatCircleResult leg = greatCircleLeg(from, to);
    plan.distanceNm[1] = static_cast<std::uint16_t>(roundClampedToInt16(leg.distanceNm));
    plan.courseTrueDeg[1] = integer16(leg.courseTrueDeg);
    const MagneticVariation start = readMagneticVariation(departure);
    const MagneticVariation stop = readMagneticVariation(route.navaids[end]);
    plan.currentCourseMagDeg =
        integer16(magneticCourse(leg.courseTrueDeg, start.magnitudeDeg, stop.magnitudeDeg, start.letter));
}

int beginAltitudeWindEntry(FlightPlan& plan, const FlightRoute& route) {
    plan.distanceNm.fill(0);
    plan.courseTrueDeg.fill(0);
    return route.waypointCount() - 1;
}

std::vector<PlannedLeg> plannedLegs(const FlightPlan& plan, const FlightRoute& route) {
    const bool eastbound = plan.currentCourseMagDeg < 180;
    std::array<std::int16_t, 61> altitudes = plan.enteredAltitudeFt;
    std::vector<PlannedLeg> legs;
    forEachFlownLeg(route, [&](const FlownLeg& flown) {
        const std::size_t number = legs.size() + 1;
        applyAltitudeRules(altitudes, number, route.size(),
                           plan.vfrRules && eastbound != (flown.courseMagDeg < 180));
        PlannedLeg leg;
        leg.from = flown.from;
        leg.to = flown.to;
        leg.courseTrueDeg = flown.geometry.courseTrueDeg;
        leg.variation1 = flown.variation1;
        leg.variation2 = flown.variation2;
        leg.altitudeFt = number < altitudes.size() ? altitudes[number] : 0;
        legs.push_back(leg);
    });
    return legs;
}

std::vector<int> plannedLegAltitudes(const FlightPlan& plan, const FlightRoute& route) {
    std::vector<int> planned;
    for (const PlannedLeg& leg : plannedLegs(plan, route)) planned.push_back(leg.altitudeFt);
    return planned;
}

std::vector<int> plannedLegAltitudes(const FlightPlan& plan, int legCount) {
    std::vector<int> planned;
    for (int leg = 1; leg <= legCount; ++leg) planned.push_back(plan.plannedAltitudeFt[static_cast<std::size_t>(leg)]);
    return planned;
}

void computeFlightPlan(FlightPlan& plan, const FlightRoute& route, const AircraftRecord& aircraft,
                       const SetupRecord& setup) {
    const bool eastbound = plan.currentCourseMagDeg < 180;
    plan.legAltitudeFt = plan.enteredAltitudeFt;
    // The winds as this computation uses them; the user's entries are left as typed.
    std::array<EnteredWind, kMaxFlightLegs + 1> winds = plan.enteredWind;

    const std::size_t n = route.size();  // records, flagged or not
    std::size_t leg = 1;
    Wind lastWind1, lastWind2;
    forEachFlownLeg(route, [&](const FlownLeg& flown) {
        const std::size_t k = flown.record;
        plan.distanceNm[leg] = static_cast<std::uint16_t>(roundClampedToInt16(flown.geometry.distanceNm));
        plan.courseTrueDeg[leg] = integer16(flown.geometry.courseTrueDeg);

        // The last two records of the file fly toward the destination surface wind, and
        // from there on the wind of leg N - 1 is that wind.
        const Wind wind1 = towardWind(winds[leg]);
        Wind wind2 = wind1;
        if (k + 1 >= n - 1) {
            wind2 = towardWind(plan.destinationSurfaceWind);
            if (n - 1 < winds.size()) winds[n - 1] = plan.destinationSurfaceWind;
        }

        plan.currentCourseMagDeg = flown.courseMagDeg;
        applyAltitudeRules(plan.legAltitudeFt, leg, n, plan.vfrRules && eastbound != (flown.courseMagDeg < 180));
        plan.plannedAltitudeFt[leg] = plan.legAltitudeFt[leg];

        LegInput input;
        input.distanceNm = plan.distanceNm[leg];
        input.courseMagDeg = plan.currentCourseMagDeg;
        input.legAltitudeFt = plan.legAltitudeFt[leg];
        input.currentAltitudeFt = plan.currentAltitudeFt;
        input.wind1 = wind1;
        input.wind2 = wind2;
        input.initialClimbDone = plan.initialClimbDone;
        if (plan.forecastTemperatures) {
            input.temperatureC = [&plan, leg](double altitudeFt) {
                return plan.forecastTemperatures(static_cast<int>(leg), altitudeFt);
            };
        }
        const LegResult result = legPerformance(input, aircraft);

        plan.legWindTowardDeg[leg] = roundToReal6(result.windTowardDeg);
        plan.legWindShown[leg] = shownWind(winds[leg], wind1, wind2, result);
        plan.headingMagDeg[leg] = integer16(result.headingMagDeg);
        plan.timeEnRouteMin[leg] = integer16(result.timeMin);
        plan.meanGroundSpeed[leg] = integer16(result.meanGroundSpeed);
        plan.fuel[leg] = roundToReal6(result.fuel);
        plan.legAltitudeFt[leg] = integer16(result.legAltitudeFt);
        plan.initialClimbDone = result.initialClimbDone;
        plan.correctionDeg = roundToReal6(result.lastTriangle.correctionDeg);
        plan.groundSpeed = roundToReal6(result.lastTriangle.groundSpeed);
        plan.airspeed = integer16(result.airspeed);
        plan.legAirspeed[leg] = plan.airspeed;
        plan.courseMagDeg[leg] = plan.currentCourseMagDeg;
        plan.climbDistanceNm[leg] = integer16(result.climbDistanceNm);
        plan.legTrueAirspeed[leg] = integer16(result.trueAirspeed);

        plan.currentAltitudeFt = plan.legAltitudeFt[leg];
        plan.totalTimeMin += plan.timeEnRouteMin[leg];
        plan.totalFuel = roundToReal6(plan.totalFuel + plan.fuel[leg]);
        plan.totalDistanceNm += plan.distanceNm[leg];
        lastWind1 = wind1;
        lastWind2 = wind2;
        ++leg;
    });
    const std::size_t lastLeg = leg - 1;

    // Descent advisory: from the last leg's altitude to the pattern altitude (800 ft
    // above the destination) or the descent altitude, at the takeoff rate.
    const int elevation = textToInt(route.navaids.back().Elevation.view());
    const int target = plan.patternAltitude ? elevation + 800 : plan.descentAltitudeFt;
    const int height = std::max(0, plan.legAltitudeFt[lastLeg] - target);
    const int rate = aircraftPerformance(aircraft).takeoffRateFpm;
    plan.descentTimeMin = integer16(rate == 0 ? 0.0 : static_cast<double>(height) / rate);
    // The ground speed comes in knots, so the distance is in NM for any aircraft. The
    // descent flies the true airspeed at its middle.
    const Wind wind = legWind(lastWind1, lastWind2, plan.currentCourseMagDeg);
    const double middleOfDescentFt = (plan.legAltitudeFt[lastLeg] + target) / 2.0;
    const std::optional<double> descentTemperatureC =
        plan.forecastTemperatures ? plan.forecastTemperatures(static_cast<int>(lastLeg), middleOfDescentFt)
                                  : std::nullopt;
    const WindTriangle triangle =
        segmentWindTriangle(plan.currentCourseMagDeg, wind,
                            trueAirspeed(plan.airspeed, middleOfDescentFt, descentTemperatureC), knotsPerSpeedUnit(aircraft));
    plan.correctionDeg = roundToReal6(triangle.correctionDeg);
    plan.groundSpeed = roundToReal6(triangle.groundSpeed);
    const int descentNm = roundClampedToInt16(plan.groundSpeed / 60.0 * plan.descentTimeMin);
    const DistanceInUnit inUnit = distanceInUnit(descentNm, distanceUnitOf(setup));
    if (inUnit.suffix) plan.distanceUnitSuffix = *inUnit.suffix;
    plan.descentDistanceText = realToText(inUnit.value, 0, 1);
}

}  // namespace korvelin
