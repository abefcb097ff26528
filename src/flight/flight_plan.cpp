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

std::int16_t integer16(double value) { return static_cast<std::int16_t>(integerValue(value)); }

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

}  // namespace

void prepareFlightPlan(FlightPlan& plan, const FlightRoute& route) {
    plan.totalTimeMin = 0;
    plan.totalDistanceNm = 0;
    plan.totalFuel = 0.0;
    plan.initialClimbDone = false;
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
    const GreatCircleResult leg =
        greatCircleLeg(from.longitudeDeg, from.latitudeDeg, to.longitudeDeg, to.latitudeDeg);
    plan.distanceNm[1] = static_cast<std::uint16_t>(integerValue(leg.distanceNm));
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
    const std::size_t n = route.size();
    std::array<std::int16_t, 61> altitudes = plan.enteredAltitudeFt;
    for (std::size_t j = 2; j <= std::min<std::size_t>(n - 1, altitudes.size() - 1); ++j)
        if (altitudes[j] == 0) altitudes[j] = altitudes[j - 1];
    std::vector<PlannedLeg> legs;
    Position previous = readNavaidPosition(route.navaids.front());
    for (std::size_t k = 1; k < n; ++k) {
        if (!route.flagged(k)) continue;
        PlannedLeg leg;
        leg.from = previous;
        leg.to = readNavaidPosition(route.navaids[k]);
        leg.courseTrueDeg =
            greatCircleLeg(leg.from.longitudeDeg, leg.from.latitudeDeg, leg.to.longitudeDeg, leg.to.latitudeDeg)
                .courseTrueDeg;
        std::tie(leg.variation1, leg.variation2) = courseVariations(route, k);
        const int courseMag = integer16(magneticCourse(leg.courseTrueDeg, leg.variation1.magnitudeDeg,
                                                       leg.variation2.magnitudeDeg, leg.variation1.letter));
        const std::size_t number = legs.size() + 1;
        leg.altitudeFt = number < altitudes.size() ? altitudes[number] : 0;
        if (plan.vfrRules && eastbound != (courseMag < 180)) leg.altitudeFt = integer16(leg.altitudeFt + 1000);
        legs.push_back(leg);
        previous = leg.to;
    }
    return legs;
}

void computeFlightPlan(FlightPlan& plan, const FlightRoute& route, const AircraftRecord& aircraft,
                       const SetupRecord& setup) {
    const bool eastbound = plan.currentCourseMagDeg < 180;
    plan.legAltitudeFt = plan.enteredAltitudeFt;

    const std::size_t n = route.size();  // records, flagged or not
    Position previous = readNavaidPosition(route.navaids.front());
    std::size_t leg = 1;
    Wind lastWind1, lastWind2;
    for (std::size_t k = 1; k < n; ++k) {  // record number r = k + 1
        if (!route.flagged(k)) continue;
        const NavaidRecord& point = route.navaids[k];
        const Position here = readNavaidPosition(point);
        const GreatCircleResult geometry =
            greatCircleLeg(previous.longitudeDeg, previous.latitudeDeg, here.longitudeDeg, here.latitudeDeg);
        plan.distanceNm[leg] = static_cast<std::uint16_t>(integerValue(geometry.distanceNm));
        plan.courseTrueDeg[leg] = integer16(geometry.courseTrueDeg);

        // The last two records of the file fly toward the destination surface wind, and
        // the entered wind of leg N - 1 becomes that wind.
        const Wind wind1 = towardWind(plan.enteredWind[leg]);
        Wind wind2 = wind1;
        if (k + 1 >= n - 1) {
            wind2 = towardWind(plan.destinationSurfaceWind);
            if (n - 1 < plan.enteredWind.size()) plan.enteredWind[n - 1] = plan.destinationSurfaceWind;
        }

        const auto [start, stop] = courseVariations(route, k);
        plan.currentCourseMagDeg = integer16(
            magneticCourse(geometry.courseTrueDeg, start.magnitudeDeg, stop.magnitudeDeg, start.letter));

        // A leg without an altitude flies at the one before it.
        const std::size_t fillTo = std::min<std::size_t>(n - 1, plan.legAltitudeFt.size() - 1);
        for (std::size_t j = 2; j <= fillTo; ++j)
            if (plan.legAltitudeFt[j] == 0) plan.legAltitudeFt[j] = plan.legAltitudeFt[j - 1];

        // VFR hemispheric rule: a leg against the first leg's hemisphere flies 1000 ft higher.
        const bool eastCourse = plan.currentCourseMagDeg < 180;
        if (plan.vfrRules && eastbound != eastCourse)
            plan.legAltitudeFt[leg] = integer16(plan.legAltitudeFt[leg] + 1000);

        LegInput input;
        input.distanceNm = plan.distanceNm[leg];
        input.courseMagDeg = plan.currentCourseMagDeg;
        input.legAltitudeFt = plan.legAltitudeFt[leg];
        input.currentAltitudeFt = plan.currentAltitudeFt;
        input.wind1 = wind1;
        input.wind2 = wind2;
        input.initialClimbDone = plan.initialClimbDone;
        const LegResult result = legPerformance(input, aircraft);

        plan.legWindTowardDeg[leg] = roundToReal6(result.windTowardDeg);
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

        plan.currentAltitudeFt = plan.legAltitudeFt[leg];
        plan.totalTimeMin += plan.timeEnRouteMin[leg];
        plan.totalFuel = roundToReal6(plan.totalFuel + plan.fuel[leg]);
        plan.totalDistanceNm += plan.distanceNm[leg];
        lastWind1 = wind1;
        lastWind2 = wind2;
        ++leg;
        previous = here;
    }
    const std::size_t lastLeg = leg - 1;

    // Descent advisory: from the last leg's altitude to the pattern altitude (800 ft
    // above the destination) or the descent altitude, at the takeoff rate.
    const int elevation = textToInt(route.navaids.back().Elevation.view());
    const int target = plan.patternAltitude ? elevation + 800 : plan.descentAltitudeFt;
    const int height = std::max(0, plan.legAltitudeFt[lastLeg] - target);
    const int rate = aircraftPerformance(aircraft).takeoffRateFpm;
    plan.descentTimeMin = integer16(rate == 0 ? 0.0 : static_cast<double>(height) / rate);
    // The ground speed comes in knots, so the distance is in NM for any aircraft.
    const Wind wind = legWind(lastWind1, lastWind2, plan.currentCourseMagDeg);
    const WindTriangle triangle =
        segmentWindTriangle(plan.currentCourseMagDeg, wind, plan.airspeed, knotsPerSpeedUnit(aircraft));
    plan.correctionDeg = roundToReal6(triangle.correctionDeg);
    plan.groundSpeed = roundToReal6(triangle.groundSpeed);
    const int descentNm = integerValue(plan.groundSpeed / 60.0 * plan.descentTimeMin);
    const DistanceInUnit inUnit = distanceInUnit(descentNm, setup.distanceUnit.get());
    if (inUnit.suffix) plan.distanceUnitSuffix = *inUnit.suffix;
    plan.descentDistanceText = realToText(inUnit.value, 0, 1);
}

}  // namespace korvelin
