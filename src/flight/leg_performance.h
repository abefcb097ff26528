#pragma once
// How the aircraft flies one leg: airspeed, the leg's wind, the wind triangle, the
// heading, and the leg's time, fuel and mean ground speed with an optional climb.
//
// The model: the indicated airspeeds entered for the aircraft are flown as the true
// airspeeds of the standard atmosphere at each segment's altitude, or of the air at a
// forecast temperature when the plan holds one (pressure altitude = altitude), one wind per leg, a constant-rate climb. Airspeeds and winds are entered in the
// aircraft's own unit (knots or miles per hour); the wind triangle works in knots, since
// distances are nautical miles, so an MPH aircraft's speeds are turned into knots on the
// way in. Times are minutes, altitudes feet. Wind directions here are the directions the
// wind blows toward (0 to 359).

#include <functional>
#include <optional>

#include "storage/aircraft_record.h"

namespace korvelin {

// IAS table entry for an altitude: entry round(altitude / 1000) (halves away from zero),
// so below 500 ft the takeoff IAS (entry 0). Altitudes beyond the table read its ends.
int cruiseAirspeed(const AircraftRecord& aircraft, int altitudeFt);

struct Wind {
    double towardDeg = 0.0;  // direction the wind blows toward
    double speed = 0.0;
};

// An entered wind (from-direction) as its toward-direction: from + 180, less 360 above 359.
Wind windFromEntered(int fromDeg, int speed);

// The vector mean of the leg's two winds; a calm mean (both calm, or two opposite
// winds of equal speed) blows toward the course with speed 0. Direction in [0, 360).
Wind legWind(const Wind& wind1, const Wind& wind2, double courseMagDeg);

struct WindTriangle {
    double correctionDeg = 0.0;  // wind correction angle, 0 to 90 for positive speeds
    double groundSpeed = 0.0;
};

// Correction angle and ground speed for a course flown at `airspeed` in a wind blowing
// toward `windTowardDeg`. An airspeed of 0 has no triangle: both results are 0.
WindTriangle windTriangle(double courseMagDeg, double windTowardDeg, double windSpeed, double airspeed);

// Density ratio sigma of the standard atmosphere at a pressure altitude in feet:
// (1 - 6.8756e-6 h)^4.2559 up to the tropopause at 36,089 ft, 0.2971 e^(-(h - 36089) / 20806)
// above it.
double densityRatio(double altitudeFt);

// The standard atmosphere's temperature at an altitude in feet, in degrees C:
// 288.15 K (1 - 6.8756e-6 h) up to the tropopause, 216.65 K above.
double isaTemperatureC(double altitudeFt);

// Density ratio of air at a temperature in degrees C and the standard pressure of the
// altitude: sigma = (p/p0)(T0/T), computed as sigma(h) T_ISA / T so that the standard
// temperature gives densityRatio(h) exactly.
double densityRatio(double altitudeFt, double temperatureC);

// True airspeed of an indicated airspeed at an altitude in feet: IAS / sqrt(sigma), in
// the unit of the IAS; sigma of the standard atmosphere, or of the air at the temperature
// when one is given.
double trueAirspeed(double ias, double altitudeFt, std::optional<double> temperatureC = std::nullopt);

// Knots in one mile per hour: a statute mile is 1609.344 m, a nautical mile 1852 m.
constexpr double kKnotsPerMph = 1609.344 / 1852.0;

// Knots in one of the aircraft's speed units: 1 for a knots aircraft, kKnotsPerMph for
// one whose speed unit byte is 0 (miles per hour).
double knotsPerSpeedUnit(const AircraftRecord& aircraft);

// The wind triangle of one segment, with the true airspeed and the leg wind in the
// aircraft's unit (`knotsPerUnit` from knotsPerSpeedUnit). In miles per hour the wind speed
// is taken as the plan holds it (a 6-byte real) and both speeds are turned into knots; the
// ground speed returned is in knots either way.
WindTriangle segmentWindTriangle(double courseMagDeg, const Wind& wind, double trueSpeed, double knotsPerUnit);

// The heading to fly, whole degrees in [0, 360]: a wind blowing toward the right of the
// course is corrected to the left, and the reverse.
int magneticHeading(double courseMagDeg, double windTowardDeg, double correctionDeg);

// The aircraft's figures as the computation uses them (texts that are not numbers are 0).
struct AircraftPerformance {
    int takeoffRateFpm = 0;
    int climbRateFpm = 0;
    int takeoffIas = 0;
    double takeoffFuelPerHour = 0.0;
    double cruiseFuelPerHour = 0.0;
};
AircraftPerformance aircraftPerformance(const AircraftRecord& aircraft);

struct LegInput {
    int distanceNm = 0;     // whole NM
    int courseMagDeg = 0;   // whole degrees
    int legAltitudeFt = 0;  // the leg's cruise altitude
    int currentAltitudeFt = 0;
    Wind wind1, wind2;
    bool initialClimbDone = false;
    // The forecast temperature (degrees C) at an altitude on this leg, or nothing: the
    // standard atmosphere. Empty: no forecast.
    std::function<std::optional<double>(double altitudeFt)> temperatureC;
};

struct LegResult {
    // The climb that starts the leg, whole NM (0 without one); longer than the leg when
    // the climb goes on past its end.
    double climbDistanceNm = 0.0;
    double windTowardDeg = 0.0;  // the leg's (mean) wind direction
    double windSpeed = 0.0;      // and its speed
    int headingMagDeg = 0;
    int timeMin = 0;
    int meanGroundSpeed = 0;  // time-weighted over climb and cruise, in the aircraft's unit
    double fuel = 0.0;
    int legAltitudeFt = 0;  // the cruise altitude, or the altitude reached when the climb
                            // does not end within the leg
    bool initialClimbDone = false;
    // The last wind triangle's working values (ground speed in knots) and the indicated
    // airspeed it used, in the aircraft's unit.
    WindTriangle lastTriangle;
    int airspeed = 0;
    int trueAirspeed = 0;  // of the last triangle, whole, in the aircraft's unit
};

// One leg: a climb from the current altitude to the leg altitude when that is higher
// (at the takeoff rate, IAS and fuel until the initial climb is done), then cruise. A
// climb flies its true airspeed at the middle of the climb, a cruise at the leg altitude.
// A leg that ends before its climb does is charged the part of the climb flown on it.
// A divisor of 0 (rate, ground speed of 0 or below, climb distance, rounded time) never
// gives an infinity: the affected time, ground speed or fuel is 0.
LegResult legPerformance(const LegInput& leg, const AircraftRecord& aircraft);

}  // namespace korvelin
