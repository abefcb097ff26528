#include "flight/flight_plan.h"

#include <algorithm>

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

Wind towardWind(const EnteredWind& wind) { return windFromEntered(wind.fromDeg, wind.speed); }

// A flown leg: the records it joins, its ends, its great-circle geometry, the two
// variations of its magnetic course and that course.
struct FlownLeg {
    RouteLeg points;
    Position from, to;
    GreatCircleResult geometry;
    MagneticVariation variation1, variation2;
    std::int16_t courseMagDeg = 0;
};

// Calls `visit` for every flown leg in route order. A leg's magnetic course uses the
// variations of the navaid it ends at and of the point the next leg ends at (its own
// end's again for the last leg).
template <typename Visit>
void forEachFlownLeg(const FlightRoute& route, const Visit& visit) {
    const std::vector<RouteLeg> legs = route.legs();
    for (std::size_t i = 0; i < legs.size(); ++i) {
        const RouteLeg& points = legs[i];
        const std::size_t next = i + 1 < legs.size() ? legs[i + 1].to : points.to;
        FlownLeg leg;
        leg.points = points;
        leg.from = route.navaids[points.from].position;
        leg.to = route.navaids[points.to].position;
        leg.geometry = greatCircleLeg(leg.from, leg.to);
        leg.variation1 = route.navaids[points.to].variationOrZero();
        leg.variation2 = route.navaids[next].variationOrZero();
        leg.courseMagDeg = integer16(magneticCourse(leg.geometry.courseTrueDeg, leg.variation1.magnitudeDeg,
                                                    leg.variation2.magnitudeDeg, leg.variation1.east));
        visit(leg);
    }
}

// The entered altitudes as the altitude rules work on them: leg n at [n - 1], one per leg
// of the route (a leg past the entries has none).
std::vector<std::int16_t> enteredAltitudes(const FlightPlan& plan, const FlightRoute& route) {
    std::vector<std::int16_t> altitudes(static_cast<std::size_t>(route.legCount()), 0);
    for (std::size_t i = 0; i < altitudes.size() && i < plan.legEntries.size(); ++i)
        altitudes[i] = plan.legEntries[i].altitudeFt;
    return altitudes;
}

// A leg against the first leg's hemisphere under VFR rules flies 1000 ft higher.
bool raisedByVfrRule(const FlightPlan& plan, bool eastbound, const FlownLeg& flown) {
    return plan.vfrRules && eastbound != (flown.courseMagDeg < 180);
}

// The altitude rules of leg `index` (from 0): a leg without an altitude flies at the one
// before it; a leg `raise`d by the VFR rule flies 1000 ft higher.
void applyAltitudeRules(std::vector<std::int16_t>& altitudes, std::size_t index, bool raise) {
    for (std::size_t j = 1; j < altitudes.size(); ++j)
        if (altitudes[j] == 0) altitudes[j] = altitudes[j - 1];
    if (raise) altitudes[index] = integer16(altitudes[index] + 1000);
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
// which a later leg without an altitude flies at) and keeps its climb state, the altitude
// reached and the course flown to itself; the entered winds are read as typed.
class FlightComputation {
public:
    FlightComputation(FlightPlan& plan, const FlightRoute& route, const AircraftRecord& aircraft)
        : plan_(plan),
          route_(route),
          aircraft_(aircraft),
          eastbound_(plan.firstCourseMagDeg < 180),
          altitudes_(enteredAltitudes(plan, route)),
          courseMagDeg_(plan.firstCourseMagDeg),
          altitudeFt_(static_cast<std::int16_t>(route.navaids.front().elevationFt())) {
        plan_.legs.clear();
        plan_.totalDistanceNm = 0;
        plan_.totalFuel = 0.0;
    }

    // Flies leg `flown`: its values join the plan's legs and totals.
    void fly(const FlownLeg& flown) {
        const std::size_t index = plan_.legs.size();
        const EnteredWind entered = index < plan_.legEntries.size() ? plan_.legEntries[index].wind : EnteredWind{};
        ComputedLeg leg;
        leg.points = flown.points;
        leg.distanceNm = static_cast<std::uint16_t>(roundClampedToInt16(flown.geometry.distanceNm));
        leg.courseTrueDeg = integer16(flown.geometry.courseTrueDeg);
        const auto [wind1, wind2] = legWinds(flown.points.to, entered);
        courseMagDeg_ = leg.courseMagDeg = flown.courseMagDeg;
        applyAltitudeRules(altitudes_, index, raisedByVfrRule(plan_, eastbound_, flown));
        leg.plannedAltitudeFt = altitudes_[index];
        const LegResult result = legPerformance(legInput(leg, index + 1, wind1, wind2), aircraft_);
        keepResult(leg, result);
        leg.windShown = shownWind(entered, wind1, wind2, result);
        altitudes_[index] = leg.altitudeFt;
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
        // The ground speed comes in knots, so the distance is in NM for any aircraft.
        const double groundSpeed = descentGroundSpeed((lastAltitudeFt + target) / 2.0);
        const int descentNm = roundClampedToInt16(groundSpeed / 60.0 * plan_.descentTimeMin);
        const DistanceInUnit inUnit = distanceInUnit(descentNm, distanceUnitOf(setup));
        if (inUnit.suffix) plan_.distanceUnitSuffix = *inUnit.suffix;
        plan_.descentDistanceText = realToText(inUnit.value, 0, 1);
    }

private:
    // The leg's two winds, blowing toward: its entered wind, and for the leg that ends
    // at the destination (the route's last record) the destination surface wind; every
    // other leg flies its entered wind alone. Candidates that are not flown play no part.
    std::pair<Wind, Wind> legWinds(std::size_t endRecord, const EnteredWind& entered) const {
        const Wind wind1 = towardWind(entered);
        if (endRecord + 1 < route_.size()) return {wind1, wind1};
        return {wind1, towardWind(plan_.destinationSurfaceWind)};
    }

    LegInput legInput(const ComputedLeg& leg, std::size_t number, const Wind& wind1, const Wind& wind2) const {
        LegInput input;
        input.distanceNm = leg.distanceNm;
        input.courseMagDeg = leg.courseMagDeg;
        input.legAltitudeFt = leg.plannedAltitudeFt;
        input.currentAltitudeFt = altitudeFt_;
        input.wind1 = wind1;
        input.wind2 = wind2;
        input.initialClimbDone = initialClimbDone_;
        if (plan_.forecastTemperatures) {
            input.temperatureC = [&plan = plan_, number](double altitudeFt) {
                return plan.forecastTemperatures(static_cast<int>(number), altitudeFt);
            };
        }
        return input;
    }

    // The leg's performance into the leg, and what the next leg starts from: the climb
    // state and the altitude reached.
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
        initialClimbDone_ = result.initialClimbDone;
        altitudeFt_ = leg.altitudeFt;
    }

    void addToTotals(const ComputedLeg& leg) {
        plan_.totalFuel = roundToReal6(plan_.totalFuel + leg.fuel);
        plan_.totalDistanceNm += leg.distanceNm;
    }

    // The ground speed (knots) of the descent's wind triangle: the last leg's course and
    // winds, the true airspeed of its indicated airspeed at the descent's middle altitude.
    double descentGroundSpeed(double middleOfDescentFt) const {
        const int lastLeg = static_cast<int>(plan_.legs.size());
        const std::int16_t airspeed = plan_.legs.empty() ? 0 : plan_.legs.back().indicatedAirspeed;
        const Wind wind = legWind(lastWind1_, lastWind2_, courseMagDeg_);
        const std::optional<double> temperatureC =
            plan_.forecastTemperatures ? plan_.forecastTemperatures(lastLeg, middleOfDescentFt) : std::nullopt;
        const WindTriangle triangle = segmentWindTriangle(
            courseMagDeg_, wind, trueAirspeed(airspeed, middleOfDescentFt, temperatureC), knotsPerSpeedUnit(aircraft_));
        return roundToReal6(triangle.groundSpeed);
    }

    FlightPlan& plan_;
    const FlightRoute& route_;
    const AircraftRecord& aircraft_;
    const bool eastbound_;  // the first leg's hemisphere, for the VFR rule
    std::vector<std::int16_t> altitudes_;
    std::int16_t courseMagDeg_;  // the magnetic course of the leg flown last
    std::int16_t altitudeFt_;    // the altitude reached so far
    bool initialClimbDone_ = false;
    Wind lastWind1_, lastWind2_;
};

}  // namespace

void clearRouteEntries(FlightPlan& plan) {
    plan.legEntries.fill({});
    plan.descentAltitudeFt = 0;
    plan.departureSurfaceWind = {};
    plan.destinationSurfaceWind = {};
}

void prepareFlightPlan(FlightPlan& plan, const FlightRoute& route) {
    plan.legs.clear();
    plan.totalDistanceNm = 0;
    plan.totalFuel = 0.0;
    plan.forecastTemperatures = {};
    plan.forecastSource.clear();

    const Navaid& departure = route.navaids.front();
    const Navaid& destination = route.navaids.back();
    plan.departureLine = lineOf(departure, placeOf(departure));
    plan.destinationLine = lineOf(destination, placeOf(destination));

    const std::vector<RouteLeg> legs = route.legs();
    const std::size_t end = legs.empty() ? route.size() - 1 : legs.front().to;
    const Position from = departure.position;
    const Position to = route.navaids[end].position;
    const GreatCircleResult leg = greatCircleLeg(from, to);
    const MagneticVariation start = departure.variationOrZero();
    const MagneticVariation stop = route.navaids[end].variationOrZero();
    plan.firstCourseMagDeg =
        integer16(magneticCourse(leg.courseTrueDeg, start.magnitudeDeg, stop.magnitudeDeg, start.east));
}

int beginAltitudeWindEntry(FlightPlan& plan, const FlightRoute& route) {
    plan.legs.clear();
    return route.waypointCount() - 1;
}

std::vector<PlannedLeg> plannedLegs(const FlightPlan& plan, const FlightRoute& route) {
    const bool eastbound = plan.firstCourseMagDeg < 180;
    std::vector<std::int16_t> altitudes = enteredAltitudes(plan, route);
    std::vector<PlannedLeg> legs;
    forEachFlownLeg(route, [&](const FlownLeg& flown) {
        const std::size_t index = legs.size();
        applyAltitudeRules(altitudes, index, raisedByVfrRule(plan, eastbound, flown));
        PlannedLeg leg;
        leg.points = flown.points;
        leg.from = flown.from;
        leg.to = flown.to;
        leg.courseTrueDeg = flown.geometry.courseTrueDeg;
        leg.variation1 = flown.variation1;
        leg.variation2 = flown.variation2;
        leg.altitudeFt = altitudes[index];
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
