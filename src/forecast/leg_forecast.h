#pragma once
// From the bulletin to each leg: its stations placed in the navaid database, each
// station's wind and temperature at an altitude, and their blend at a leg's middle point,
// turned magnetic with the leg's variation.
//
// Winds here are the direction they blow from, as the bulletin and the wind entry give
// them; speeds are knots until enteredForecastWind turns them into the aircraft's unit.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "flight/flight_plan.h"
#include "flight/geometry.h"
#include "forecast/bulletin.h"
#include "storage/navaid_snapshot.h"

namespace korvelin {

// Blending: the three nearest stations within this distance of a leg's middle point...
constexpr double kStationReachNm = 300.0;
// ...or the nearest alone when it is this close.
constexpr double kStationAloneNm = 25.0;

struct PlacedStation {
    StationForecast forecast;
    Position position;
};

struct PlacedForecast {
    std::vector<PlacedStation> stations;  // in bulletin order
    std::vector<std::string> notFound;    // identifiers missing from the database
};

// Each station by its identifier: a VOR first, then an airport (alone, or with a VOR or
// NDB of its identifier), then a record of any type; the first such record in database
// order.
PlacedForecast placeStations(const Bulletin& bulletin, const NavaidSnapshot& navaids);

// A wind as a vector: north and east components of the direction it blows from, knots.
struct WindVector {
    double northKt = 0.0;
    double eastKt = 0.0;
};

// One station at an altitude (feet): its wind and its temperature, each interpolated
// linearly between the two levels around the altitude that give it (u/v components;
// light and variable is calm); below the lowest such level that level, above the highest
// the highest. No temperature when the station gives none.
struct StationAtAltitude {
    WindVector wind;
    std::optional<double> temperatureC;
};
StationAtAltitude stationAtAltitude(const StationForecast& station, double altitudeFt);

// What the forecast needs of one leg.
struct LegPoint {
    Position middle;
    int altitudeFt = 0;  // the planned altitude
    MagneticVariation variation1, variation2;  // as the leg's magnetic course uses them
};

// The middle point of each planned leg (on the great circle) with its altitude and variations.
std::vector<LegPoint> legPoints(const std::vector<PlannedLeg>& legs);

// A position as "37.62N 122.38W", two decimals; south and east with their own letters
// (a middle across the antimeridian is "179.50E").
std::string positionText(const Position& position);

struct StationUsed {
    std::string ident;
    double distanceNm = 0.0;
    double weight = 0.0;  // of the blend, the weights sum to 1
};

struct LegForecast {
    std::vector<StationUsed> stations;  // nearest first
    double trueFromDeg = 0.0;           // in (0, 360]; 0 when calm
    double magneticFromDeg = 0.0;       // the leg's variation applied, in [0, 360]
    double speedKt = 0.0;
    std::optional<double> temperatureC;  // weighted over the stations that give one
};

// The blend for one leg by inverse-distance weights (1/d) of the three nearest stations
// within kStationReachNm (the nearest alone within kStationAloneNm); nothing when no
// station is within reach.
std::optional<LegForecast> forecastForLeg(const PlacedForecast& forecast, const LegPoint& leg);

// The forecast temperature (°C) of leg `leg` (from 1) at an altitude: the temperatures of
// the leg's blended stations at that altitude, weighted as for its wind, over the stations
// that give one; nothing for a leg without a station or where no station gives one.
LegTemperatures legTemperatures(const PlacedForecast& forecast, const std::vector<LegPoint>& legs);

// Every leg of the route with the plan's entries as they are now, leg 1 first.
struct RouteForecast {
    std::vector<LegPoint> points;
    std::vector<std::optional<LegForecast>> legs;  // nothing: no station within reach
};
RouteForecast forecastForRoute(const FlightPlan& plan, const FlightRoute& route, const PlacedForecast& forecast);

// The wind as the wind entry holds it: magnetic from-direction and speed, both to whole
// numbers (halves away from zero), the speed in the aircraft's unit (`knotsPerUnit` from
// knotsPerSpeedUnit); a direction of 0 is written 360, a speed of 0 is 0/0.
EnteredWind enteredForecastWind(const LegForecast& leg, double knotsPerUnit);

// A true from-direction turned magnetic with the leg's variation, to whole degrees
// (halves away from zero), 0 written 360.
int magneticFromDeg(double trueFromDeg, const LegPoint& leg);

// The largest speed the wind entry holds (two characters).
constexpr int kLargestEnteredWindSpeed = 99;

}  // namespace korvelin
