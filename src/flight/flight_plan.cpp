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

std::string placeOf(const Navaid& navaid) { return (navaid.name + ", " + navaid.state).substr(0, kPlaceWidth); }

std::string lineOf(const Navaid& navaid, const std::string& place) {
    return (navaid.ident + "  " + place).substr(0, kLineWidth);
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
    return {route.navaids[k].variationOrZero(), route.navaids[next].variationOrZero()};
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
    Position previous = route.navaids.front().position;
    for (std::size_t k = 1; k < n; ++k) {
        if (!route.flagged(k)) continue;
        FlownLeg leg;
        leg.record = k;
        leg.from = previous;
        leg.to = route.navaids[k].position;
        leg.geometry = greatCircleLeg(leg.from, leg.to);
        std::tie(leg.variation1, leg.variation2) = courseVariations(route, k);
        leg.courseMagDeg = integer16(magneticCourse(leg.geometry.courseTrueDeg, leg.variation1.magnitudeDeg,
                                                    leg.variation2.magnitudeDeg, leg.variation1.east));
        visit(leg);
        previous = leg.to;
    }
}

// A working copy of an entry table (leg n at [n]) with room for every leg of the route.
template <typename T, std::size_t N>
std::vector<T> workingTable(const std::array<T, N>& entered, const FlightRoute& route) {
    std::vector<T> table(entered.begin(), entered.end());
    table.resize(std::max(table.size(), static_cast<std::size_t>(route.legCount()) + 1));
    return table;
}

// A leg against the first leg's hemisphere under VFR rules flies 1000 ft higher.
bool raisedByVfrRule(const FlightPlan& plan, bool eastbound, const FlownLeg& flown) {
    return plan.vfrRules && eastbound != (flown.courseMagDeg < 180);
}

// The altitude rules of a leg, on the leg altitudes of a route of `recordCount` records:
// a leg without an altitude flies at the one before it; a leg `raise`d by the VFR rule
// flies 1000 ft higher.
void applyAltitudeRules(std::vector<std::int16_t>& altitudes, std::size_t leg, std::size_t recordCount,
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

// One run of the computation over a route. It works on its own copies of the entered
// altitudes (filled forward, raised, and each replaced by the altitude its leg reached,
// which a later leg without an altitude flies at); the entered winds are read as typed.
class FlightComputation {
public:
    FlightComputation(FlightPlan& plan, const FlightRoute& route, const AircraftRecord& aircraft)
        : plan_(plan),
          route_(route),
          aircraft_(aircraft),
          eastbound_(plan.currentCourseMagDeg < 180),
          altitudes_(workingTable(plan.enteredAltitudeFt, route)),
          winds_(workingTable(plan.enteredWind, route)) {
        plan_.legs.clear();
    }

    // Flies leg `flown`: its values join the plan's legs and totals.
    void fly(const FlownLeg& flown) {
        const std::size_t number = plan_.legs.size() + 1;
        ComputedLeg leg;
        leg.distanceNm = static_cast<std::uint16_t>(roundClampedToInt16(flown.geometry.distanceNm));
        leg.courseTrueDeg = integer16(flown.geometry.courseTrueDeg);
        const auto [wind1, wind2] = legWinds(flown.record, number);
        plan_.currentCourseMagDeg = leg.courseMagDeg = flown.courseMagDeg;
        applyAltitudeRules(altitudes_, number, route_.size(), raisedByVfrRule(plan_, eastbound_, flown));
        leg.plannedAltitudeFt = altitudes_[number];
        const LegResult result = legPerformance(legInput(leg, number, wind1, wind2), aircraft_);
        keepResult(leg, result);
        leg.windUsed = winds_[number];
        leg.windShown = shownWind(leg.windUsed, wind1, wind2, result);
        altitudes_[number] = leg.altitudeFt;
        plan_.legs.push_back(leg);
        addToTotals(leg);
        lastWind1_ = wind1;
        lastWind2_ = wind2;
    }

    // Descent advisory: from the last leg's altitude to the pattern altitude (800 ft
    // above the destination) or the descent altitude, at the takeoff rate.
    void adviseDescent(const SetupRecord& setup) {
        const int elevation = route_.navaids.back().elevationFt();
        const int target = plan_.patternAltitude ? elevation + 800 : plan_.descentAltitudeFt;
        const int lastAltitudeFt = plan_.legs.empty() ? 0 : plan_.legs.back().altitudeFt;
        const int height = std::max(0, lastAltitudeFt - target);
        const int rate = aircraftPerformance(aircraft_).takeoffRateFpm;
        plan_.descentTimeMin = integer16(rate == 0 ? 0.0 : static_cast<double>(height) / rate);
        keepDescentTriangle((lastAltitudeFt + target) / 2.0);
        // The ground speed comes in knots, so the distance is in NM for any aircraft.
        const int descentNm = roundClampedToInt16(plan_.groundSpeed / 60.0 * plan_.descentTimeMin);
        const DistanceInUnit inUnit = distanceInUnit(descentNm, distanceUnitOf(setup));
        if (inUnit.suffix) plan_.distanceUnitSuffix = *inUnit.suffix;
        plan_.descentDistanceText = realToText(inUnit.value, 0, 1);
    }

private:
    // The leg's two winds, blowing toward: its entered wind, and for the leg that ends
    // at the destination (the route's last record) the destination surface wind; every
    // other leg flies its entered wind alone. Candidates that are not flown play no part.
    std::pair<Wind, Wind> legWinds(std::size_t record, std::size_t number) const {
        const Wind wind1 = towardWind(winds_[number]);
        if (record + 1 < route_.size()) return {wind1, wind1};
        return {wind1, towardWind(plan_.destinationSurfaceWind)};
    }

    LegInput legInput(const ComputedLeg& leg, std::size_t number, const Wind& wind1, const Wind& wind2) const {
        LegInput input;
        input.distanceNm = leg.distanceNm;
        input.courseMagDeg = leg.courseMagDeg;
        input.legAltitudeFt = leg.plannedAltitudeFt;
        input.currentAltitudeFt = plan_.currentAltitudeFt;
        input.wind1 = wind1;
        input.wind2 = wind2;
        input.initialClimbDone = plan_.initialClimbDone;
        if (plan_.forecastTemperatures) {
            input.temperatureC = [&plan = plan_, number](double altitudeFt) {
                return plan.forecastTemperatures(static_cast<int>(number), altitudeFt);
            };
        }
        return input;
    }

    // The leg's performance into the leg, and the plan-wide values it leaves: the climb
    // state, the altitude reached and the working values of its last wind triangle.
    void keepResult(ComputedLeg& leg, const LegResult& result) {
        leg.windTowardDeg = roundToReal6(result.windTowardDeg);
        leg.headingMagDeg = integer16(result.headingMagDeg);
        leg.timeEnRouteMin = integer16(result.timeMin);
        leg.meanGroundSpeed = integer16(result.meanGroundSpeed);
        leg.fuel = roundToReal6(result.fuel);
        leg.altitudeFt = integer16(result.legAltitudeFt);
        leg.indicatedAirspeed = integer16(result.airspeed);
        leg.climbDistanceNm = integer16(result.climbDistanceNm);
        leg.trueAirspeed = integer16(result.trueAirspeed);
        plan_.initialClimbDone = result.initialClimbDone;
        plan_.correctionDeg = roundToReal6(result.lastTriangle.correctionDeg);
        plan_.groundSpeed = roundToReal6(result.lastTriangle.groundSpeed);
        plan_.airspeed = leg.indicatedAirspeed;
        plan_.currentAltitudeFt = leg.altitudeFt;
    }

    void addToTotals(const ComputedLeg& leg) {
        plan_.totalTimeMin += leg.timeEnRouteMin;
        plan_.totalFuel = roundToReal6(plan_.totalFuel + leg.fuel);
        plan_.totalDistanceNm += leg.distanceNm;
    }

    // The descent's wind triangle: the last leg's winds, the true airspeed at the
    // descent's middle altitude.
    void keepDescentTriangle(double middleOfDescentFt) {
        const int lastLeg = static_cast<int>(plan_.legs.size());
        const Wind wind = legWind(lastWind1_, lastWind2_, plan_.currentCourseMagDeg);
        const std::optional<double> temperatureC =
            plan_.forecastTemperatures ? plan_.forecastTemperatures(lastLeg, middleOfDescentFt) : std::nullopt;
        const WindTriangle triangle =
            segmentWindTriangle(plan_.currentCourseMagDeg, wind,
                                trueAirspeed(plan_.airspeed, middleOfDescentFt, temperatureC), knotsPerSpeedUnit(aircraft_));
        plan_.correctionDeg = roundToReal6(triangle.correctionDeg);
        plan_.groundSpeed = roundToReal6(triangle.groundSpeed);
    }

    FlightPlan& plan_;
    const FlightRoute& route_;
    const AircraftRecord& aircraft_;
    const bool eastbound_;  // the first leg's hemisphere, for the VFR rule
    std::vector<std::int16_t> altitudes_;
    const std::vector<EnteredWind> winds_;
    Wind lastWind1_, lastWind2_;
};

const ComputedLeg kNoLeg{};

}  // namespace

const ComputedLeg& computedLeg(const FlightPlan& plan, std::size_t number) {
    return number >= 1 && number <= plan.legs.size() ? plan.legs[number - 1] : kNoLeg;
}

void clearRouteEntries(FlightPlan& plan) {
    plan.enteredWind.fill({});
    plan.enteredAltitudeFt.fill(0);
    plan.descentAltitudeFt = 0;
    plan.departureSurfaceWind = {};
    plan.destinationSurfaceWind = {};
}

void prepareFlightPlan(FlightPlan& plan, const FlightRoute& route) {
    plan.legs.clear();
    plan.totalTimeMin = 0;
    plan.totalDistanceNm = 0;
    plan.totalFuel = 0.0;
    plan.initialClimbDone = false;
    plan.forecastTemperatures = {};
    plan.forecastSource.clear();
    plan.waypointCount = static_cast<std::uint8_t>(route.waypointCount());

    const Navaid& departure = route.navaids.front();
    const Navaid& destination = route.navaids.back();
    plan.currentAltitudeFt = static_cast<std::int16_t>(departure.elevationFt());
    plan.departurePlace = placeOf(departure);
    plan.departureLine = lineOf(departure, plan.departurePlace);
    plan.destinationPlace = placeOf(destination);
    plan.destinationLine = lineOf(destination, plan.destinationPlace);
    plan.destinationElevationFt = static_cast<std::int16_t>(destination.elevationFt());

    const std::size_t end = nextFlagged(route, 0);
    const Position from = departure.position;
    const Position to = route.navaids[end].position;
    const GreatCircleResult leg = greatCircleLeg(from, to);
    const MagneticVariation start = departure.variationOrZero();
    const MagneticVariation stop = route.navaids[end].variationOrZero();
    plan.currentCourseMagDeg =
        integer16(magneticCourse(leg.courseTrueDeg, start.magnitudeDeg, stop.magnitudeDeg, start.east));
}

int beginAltitudeWindEntry(FlightPlan& plan, const FlightRoute& route) {
    plan.legs.clear();
    return route.waypointCount() - 1;
}

std::vector<PlannedLeg> plannedLegs(const FlightPlan& plan, const FlightRoute& route) {
    const bool eastbound = plan.currentCourseMagDeg < 180;
    std::vector<std::int16_t> altitudes = workingTable(plan.enteredAltitudeFt, route);
    std::vector<PlannedLeg> legs;
    forEachFlownLeg(route, [&](const FlownLeg& flown) {
        const std::size_t number = legs.size() + 1;
        applyAltitudeRules(altitudes, number, route.size(), raisedByVfrRule(plan, eastbound, flown));
        PlannedLeg leg;
        leg.from = flown.from;
        leg.to = flown.to;
        leg.courseTrueDeg = flown.geometry.courseTrueDeg;
        leg.variation1 = flown.variation1;
        leg.variation2 = flown.variation2;
        leg.altitudeFt = altitudes[number];
        legs.push_back(leg);
    });
    return legs;
}

std::vector<int> plannedLegAltitudes(const FlightPlan& plan, const FlightRoute& route) {
    std::vector<int> planned;
    for (const PlannedLeg& leg : plannedLegs(plan, route)) planned.push_back(leg.altitudeFt);
    return planned;
}

std::vector<int> plannedLegAltitudes(const FlightPlan& plan) {
    std::vector<int> planned;
    for (const ComputedLeg& leg : plan.legs) planned.push_back(leg.plannedAltitudeFt);
    return planned;
}

void computeFlightPlan(FlightPlan& plan, const FlightRoute& route, const AircraftRecord& aircraft,
                       const SetupRecord& setup) {
    FlightComputation computation(plan, route, aircraft);
    forEachFlownLeg(route, [&computation](const FlownLeg& flown) { computation.fly(flown); });
    computation.adviseDescent(setup);
}

}  // namespace korvelin
