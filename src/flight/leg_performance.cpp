#include "flight/leg_performance.h"

#include <algorithm>
#include <cmath>

#include "flight/geometry.h"
#include "storage/conversions.h"
#include "storage/real6.h"

namespace korvelin {

namespace {

constexpr double kTropopauseFt = 36089.0;

// Why the noise cleaning: degrees become radians with the truncated kDegreesPerRadian, so
// 90 and 270 degrees are not exactly a quarter and three quarters of a turn. Two opposite
// winds of equal speed (toward 90 and 270, say) then leave components of up to about 2e-10
// of their summed speed where the exact sum is 0, and atan2 of that noise would give the
// calm mean a direction. A component below 1e-7 of the summed speed is such noise, not
// wind: it is taken as 0, so the mean is calm as it should be.
double cleaned(double component, double speeds) {
    return std::fabs(component) < 1e-7 * speeds ? 0.0 : component;
}

// Angles between the course and the wind below this many degrees count as none.
constexpr double kAlongCourseDeg = 1e-4;

// a / b, or 0 when b is 0: a quotient that has no value counts as 0.
double quotientOrZero(double a, double b) { return b == 0.0 ? 0.0 : a / b; }

}  // namespace

int cruiseAirspeed(const AircraftRecord& aircraft, int altitudeFt) {
    const long entry = std::clamp<long>(roundHalfAway(altitudeFt / 1000.0), 0, 50);
    return textToInt(aircraft.ias[entry].view());
}

Wind windFromEntered(int fromDeg, int speed) {
    int toward = fromDeg + 180;
    if (toward > 359) toward -= 360;
    return {static_cast<double>(toward), static_cast<double>(speed)};
}

Wind legWind(const Wind& wind1, const Wind& wind2, double courseMagDeg) {
    const Wind calm{courseMagDeg, 0.0};
    if (wind1.speed == 0.0 && wind2.speed == 0.0) return calm;
    // The cases with an exact answer are taken as such, free of trigonometric noise.
    if (wind1.towardDeg == wind2.towardDeg) return {wind1.towardDeg, (wind1.speed + wind2.speed) / 2.0};
    if (wind2.speed == 0.0) return {wind1.towardDeg, wind1.speed / 2.0};
    if (wind1.speed == 0.0) return {wind2.towardDeg, wind2.speed / 2.0};
    const double speeds = std::fabs(wind1.speed) + std::fabs(wind2.speed);
    const double east = cleaned((wind1.speed * std::sin(wind1.towardDeg / kDegreesPerRadian) +
                                 wind2.speed * std::sin(wind2.towardDeg / kDegreesPerRadian)) /
                                    2.0,
                                speeds);
    const double north = cleaned((wind1.speed * std::cos(wind1.towardDeg / kDegreesPerRadian) +
                                  wind2.speed * std::cos(wind2.towardDeg / kDegreesPerRadian)) /
                                     2.0,
                                 speeds);
    if (east == 0.0 && north == 0.0) return calm;
    double direction = std::atan2(east, north) * kDegreesPerRadian;
    if (direction < 0.0) direction += 360.0;
    if (direction >= 360.0) direction -= 360.0;
    return {direction, std::hypot(east, north)};
}

WindTriangle windTriangle(double courseMagDeg, double windTowardDeg, double windSpeed, double airspeed) {
    if (airspeed == 0.0) return {0.0, 0.0};
    double theta = std::fabs(courseMagDeg - windTowardDeg);
    if (theta > 180.0) theta = 360.0 - theta;
    // A wind direction carried through radians with the degree constant comes back off by
    // up to about 1e-7 degrees (a turn of 360 degrees is not exactly 2 pi radians with it).
    // Such an angle is a wind along the course or against it: at a near-zero angle the
    // triangle's sine ratio would be nothing but that error.
    if (theta < kAlongCourseDeg) theta = 0.0;
    if (theta > 180.0 - kAlongCourseDeg) theta = 180.0;
    const double r = std::sin(theta / kDegreesPerRadian) * windSpeed / airspeed;
    double correction;
    if (r >= 1.0)
        correction = 90.0;
    else if (r <= -1.0)
        correction = -90.0;
    else
        correction = std::atan(r / std::sqrt(1.0 - r * r)) * kDegreesPerRadian;
    if (theta == 0.0) return {correction, airspeed + windSpeed};
    if (theta == 180.0) return {0.0, airspeed - windSpeed};
    const double beta = 180.0 - (theta + correction);
    return {correction, airspeed * std::sin(beta / kDegreesPerRadian) / std::sin(theta / kDegreesPerRadian)};
}

double densityRatio(double altitudeFt) {
    if (altitudeFt <= kTropopauseFt) return std::pow(1.0 - 6.8756e-6 * altitudeFt, 4.2559);
    return 0.2971 * std::exp(-(altitudeFt - kTropopauseFt) / 20806.0);
}

namespace {
constexpr double kKelvinAtZeroC = 273.15;
}  // namespace

double isaTemperatureC(double altitudeFt) {
    return 288.15 * (1.0 - 6.8756e-6 * std::min(altitudeFt, kTropopauseFt)) - kKelvinAtZeroC;
}

double densityRatio(double altitudeFt, double temperatureC) {
    // The ratio first: at the standard temperature it is exactly 1.
    const double temperatureRatio = (isaTemperatureC(altitudeFt) + kKelvinAtZeroC) / (temperatureC + kKelvinAtZeroC);
    return densityRatio(altitudeFt) * temperatureRatio;
}

double trueAirspeed(double ias, double altitudeFt, std::optional<double> temperatureC) {
    const double sigma = temperatureC ? densityRatio(altitudeFt, *temperatureC) : densityRatio(altitudeFt);
    return ias / std::sqrt(sigma);
}

double knotsPerSpeedUnit(const AircraftRecord& aircraft) {
    return aircraft.speedUnit == kSpeedUnitMph ? kKnotsPerMph : 1.0;
}

WindTriangle segmentWindTriangle(double courseMagDeg, const Wind& wind, double trueSpeed, double knotsPerUnit) {
    if (knotsPerUnit == 1.0) return windTriangle(courseMagDeg, wind.towardDeg, wind.speed, trueSpeed);
    return windTriangle(courseMagDeg, wind.towardDeg, roundToReal6(wind.speed) * knotsPerUnit,
                        trueSpeed * knotsPerUnit);
}

int magneticHeading(double courseMagDeg, double windTowardDeg, double correctionDeg) {
    const double course = courseMagDeg;
    const double w = windTowardDeg;
    bool windToTheLeft;
    if (course > 180.0)
        windToTheLeft = course - 180.0 < w && w < course;
    else
        windToTheLeft = !(course < w && w < course + 180.0);
    double heading = windToTheLeft ? course + correctionDeg : course - correctionDeg;
    if (heading > 360.0) heading -= 360.0;
    if (heading < 0.0) heading += 360.0;
    return roundClampedToInt16(heading);
}

AircraftPerformance aircraftPerformance(const AircraftRecord& aircraft) {
    AircraftPerformance p;
    p.takeoffRateFpm = textToInt(aircraft.takeoffRate.view());
    p.climbRateFpm = textToInt(aircraft.climbRate.view());
    p.takeoffIas = textToInt(aircraft.ias[0].view());
    p.takeoffFuelPerHour = textToReal(aircraft.takeoffFuel.view());
    p.cruiseFuelPerHour = textToReal(aircraft.cruiseFuel.view());
    return p;
}

LegResult legPerformance(const LegInput& leg, const AircraftRecord& aircraft) {
    const AircraftPerformance perf = aircraftPerformance(aircraft);
    const double knotsPerUnit = knotsPerSpeedUnit(aircraft);
    LegResult result;
    result.legAltitudeFt = leg.legAltitudeFt;
    result.initialClimbDone = leg.initialClimbDone;

    const auto temperatureAt = [&leg](double altitudeFt) {
        return leg.temperatureC ? leg.temperatureC(altitudeFt) : std::nullopt;
    };
    // One wind triangle at an indicated airspeed flown at an altitude: leg wind, triangle
    // at the true airspeed and heading, kept as the working values of the last triangle.
    // Returns the ground speed in knots.
    const auto fly = [&](int airspeed, double altitudeFt) {
        const Wind wind = legWind(leg.wind1, leg.wind2, leg.courseMagDeg);
        result.windTowardDeg = wind.towardDeg;
        result.windSpeed = wind.speed;
        result.airspeed = airspeed;
        const double tas = trueAirspeed(airspeed, altitudeFt, temperatureAt(altitudeFt));
        result.trueAirspeed = roundClampedToInt16(tas);
        result.lastTriangle = segmentWindTriangle(leg.courseMagDeg, wind, tas, knotsPerUnit);
        result.headingMagDeg =
            magneticHeading(leg.courseMagDeg, wind.towardDeg, result.lastTriangle.correctionDeg);
        return result.lastTriangle.groundSpeed;
    };
    // The mean ground speed is shown in the aircraft's unit.
    const auto shownSpeed = [&](double knots) { return roundClampedToInt16(knots / knotsPerUnit); };
    const double distance = leg.distanceNm;

    if (leg.legAltitudeFt <= leg.currentAltitudeFt) {
        // Level flight at the leg altitude, also when it lies below the current altitude.
        const double groundSpeed = fly(cruiseAirspeed(aircraft, leg.legAltitudeFt), leg.legAltitudeFt);
        result.timeMin = groundSpeed > 0.0 ? roundClampedToInt16(distance / groundSpeed * 60.0) : 0;
        result.fuel = perf.cruiseFuelPerHour / 60.0 * result.timeMin;
        result.meanGroundSpeed = shownSpeed(groundSpeed);
        return result;
    }

    // The leg starts with a climb.
    const bool done = leg.initialClimbDone;
    const int climbFt = leg.legAltitudeFt - leg.currentAltitudeFt;
    const int rate = done ? perf.climbRateFpm : perf.takeoffRateFpm;
    const double climbTime = roundClampedToInt16(quotientOrZero(climbFt, rate));
    const double middleOfClimbFt = (leg.currentAltitudeFt + leg.legAltitudeFt) / 2.0;
    const double climbSpeed =
        fly(done ? cruiseAirspeed(aircraft, leg.legAltitudeFt) : perf.takeoffIas, middleOfClimbFt);
    const int climbHeading = result.headingMagDeg;
    const double climbDistance = roundClampedToInt16(climbSpeed / 60.0 * climbTime);
    result.climbDistanceNm = climbDistance;
    const double remaining = distance - climbDistance;
    const double climbBurn = done ? perf.cruiseFuelPerHour : perf.takeoffFuelPerHour;
    const double climbFuel = climbBurn / 60.0 * climbTime;

    if (remaining > 0.0) {
        // The climb ends within the leg; the rest is cruise.
        const double cruiseSpeed = fly(cruiseAirspeed(aircraft, leg.legAltitudeFt), leg.legAltitudeFt);
        if (remaining < 0.5 * distance) result.headingMagDeg = climbHeading;  // the longer part's heading
        const double cruiseTime = cruiseSpeed > 0.0 ? remaining / cruiseSpeed * 60.0 : 0.0;
        result.fuel = perf.cruiseFuelPerHour / 60.0 * cruiseTime + climbFuel;
        const int total = roundClampedToInt16(climbTime + cruiseTime);
        result.timeMin = total;
        result.meanGroundSpeed = shownSpeed(quotientOrZero(cruiseTime, total) * cruiseSpeed +
                                            quotientOrZero(climbTime, total) * climbSpeed);
        result.initialClimbDone = true;
    } else {
        // The climb goes on past the leg's end: the leg ends at the altitude reached and is
        // charged the part f of the climb flown on it; the next leg climbs the rest.
        const double part = quotientOrZero(distance, climbDistance);
        result.legAltitudeFt = roundClampedToInt16(leg.currentAltitudeFt + climbFt * part);
        result.timeMin = roundClampedToInt16(climbTime * part);
        result.fuel = climbFuel * part;
        result.meanGroundSpeed = shownSpeed(climbSpeed);
    }
    return result;
}

}  // namespace korvelin
