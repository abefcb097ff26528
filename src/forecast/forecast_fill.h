#pragma once
// The forecast put into the flight plan: each leg's wind as the wind entry holds it, and
// the texts that tell the user what was used and what was left out.

#include <functional>
#include <string>
#include <vector>

#include "flight/flight_plan.h"
#include "flight/flight_route.h"
#include "forecast/leg_forecast.h"

namespace korvelin {

struct ForecastFill {
    std::vector<int> legsWithoutStation;  // leg numbers, from 1
    struct TooFast {
        int leg;
        EnteredWind wind;  // what the forecast gives, beyond kLargestEnteredWindSpeed
    };
    std::vector<TooFast> tooFast;     // left as entered: the wind entry holds two digits
    std::vector<std::string> stationsUsed;  // in order of first use
};

// Stores the forecast wind of each leg (enteredForecastWind) into the plan's leg entries, for
// the legs `wanted` accepts (all when it is empty). A leg without a station, or whose
// forecast speed does not fit the wind entry, keeps its wind.
ForecastFill fillForecastWinds(FlightPlan& plan, const RouteForecast& forecast, double knotsPerUnit,
                               const std::function<bool(int leg)>& wanted = {});

// "ABC to DEF" for each leg, leg 1 first: the identifiers of the flown points.
std::vector<std::string> legNames(const FlightRoute& route);

// One line naming the bulletin's valid time and use period and the stations used, e.g.
// "Valid 301800Z for use 1400-2100Z, stations OAK SAC FAT".
std::string forecastSummary(const Bulletin& bulletin, const ForecastFill& fill);

// The lines a user must know, or none: stations not in the navaid database, legs without
// a station, winds too fast for the wind entry.
std::vector<std::string> forecastWarnings(const PlacedForecast& placed, const ForecastFill& fill,
                                          const std::vector<std::string>& legNames);

}  // namespace korvelin
