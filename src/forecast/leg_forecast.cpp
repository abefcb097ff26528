#include "forecast/leg_forecast.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <numbers>

#include "flight/leg_performance.h"
#include "storage/conversions.h"

namespace korvelin {

namespace {

// Degrees per radian, exact: the forecast's arithmetic is bound to no earlier result, unlike
// the truncated kDegreesPerRadian of the leg computation (flight/geometry.h).
constexpr double kExactDegreesPerRadian = 180.0 / std::numbers::pi;

// The wind blowing from `fromDeg` at `speedKt`, as a vector.
WindVector vectorOf(double fromDeg, double speedKt) {
    return {speedKt * std::cos(fromDeg / kExactDegreesPerRadian),
            speedKt * std::sin(fromDeg / kExactDegreesPerRadian)};
}

WindVector vectorOf(const LevelForecast& level) {
    if (level.lightAndVariable) return {};
    return vectorOf(level.fromDeg, level.speedKt);
}

// Linear interpolation over the levels that give a value (`valueOf` answers nothing for
// a level without one); outside them, the nearest end.
template <class Value, class ValueOf>
std::optional<Value> interpolate(const std::vector<LevelForecast>& levels, double altitudeFt, ValueOf valueOf,
                                 Value (*mix)(const Value&, const Value&, double)) {
    const LevelForecast* below = nullptr;
    std::optional<Value> belowValue;
    for (const LevelForecast& level : levels) {
        const std::optional<Value> value = valueOf(level);
        if (!value) continue;
        if (level.altitudeFt >= altitudeFt) {
            if (!below) return value;
            const double t = (altitudeFt - below->altitudeFt) / static_cast<double>(level.altitudeFt - below->altitudeFt);
            return mix(*belowValue, *value, t);
        }
        below = &level;
        belowValue = value;
    }
    return belowValue;
}

WindVector mixWind(const WindVector& a, const WindVector& b, double t) {
    return {a.northKt + (b.northKt - a.northKt) * t, a.eastKt + (b.eastKt - a.eastKt) * t};
}
double mixTemperature(const double& a, const double& b, double t) { return a + (b - a) * t; }

// Whole degrees, halves away from zero; north is 360.
int wholeDirection(double deg) {
    const int whole = roundClampedToInt16(deg);
    return whole == 0 ? 360 : whole;
}

// The record a station stands on among the records of its identifier (in database
// order): a VOR first, then an airport, then any type.
std::optional<std::size_t> stationRecord(const NavaidSnapshot& navaids, char letter,
                                         const std::vector<std::size_t>& found) {
    const auto typeOf = [&](std::size_t i) { return navaids.entry({letter, i}).type; };
    for (std::size_t i : found)
        if (typeOf(i) == NavaidType::Vor) return i;
    for (std::size_t i : found)
        if (hasAirport(typeOf(i))) return i;
    if (found.empty()) return std::nullopt;
    return found.front();
}

// An identifier of up to three characters, 'a' to 'z' in capitals, with its length, as
// one number (the identifier comparison of NavaidSnapshot::findByIdent).
std::uint32_t identKey(std::string_view ident) {
    std::uint32_t key = static_cast<std::uint32_t>(ident.size());
    for (char c : ident) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        key = key << 8 | static_cast<unsigned char>(c);
    }
    return key;
}

}  // namespace

// One pass over each letter file that holds stations instead of an identifier index per
// file: a bulletin names a few hundred stations spread over every letter file.
PlacedForecast placeStations(const Bulletin& bulletin, const NavaidSnapshot& navaids) {
    std::map<char, std::unordered_map<std::uint32_t, std::vector<std::size_t>>> wanted;  // letter, ident
    for (const StationForecast& station : bulletin.stations)
        wanted[NavaidSnapshot::letterOf(station.ident[0])][identKey(station.ident)];
    for (auto& [letter, idents] : wanted) {
        if (!navaids.fileExists(letter)) continue;
        const std::size_t count = navaids.count(letter);
        for (std::size_t i = 0; i < count; ++i)
            if (const auto it = idents.find(identKey(navaids.entry({letter, i}).ident)); it != idents.end())
                it->second.push_back(i);
    }
    PlacedForecast placed;
    for (const StationForecast& station : bulletin.stations) {
        const char letter = NavaidSnapshot::letterOf(station.ident[0]);
        const std::vector<std::size_t>& found = wanted[letter][identKey(station.ident)];
        const std::optional<std::size_t> index =
            navaids.fileExists(letter) ? stationRecord(navaids, letter, found) : std::nullopt;
        if (!index) {
            placed.notFound.push_back(station.ident);
            continue;
        }
        const Position position = navaids.position({letter, *index});
        placed.stations.push_back({station, position});
    }
    return placed;
}

StationAtAltitude stationAtAltitude(const StationForecast& station, double altitudeFt) {
    StationAtAltitude at;
    at.wind = interpolate<WindVector>(
                  station.levels, altitudeFt, [](const LevelForecast& l) { return std::optional(vectorOf(l)); },
                  mixWind)
                  .value_or(WindVector{});
    at.temperatureC = interpolate<double>(
        station.levels, altitudeFt,
        [](const LevelForecast& l) -> std::optional<double> {
            if (!l.temperatureC) return std::nullopt;
            return static_cast<double>(*l.temperatureC);
        },
        mixTemperature);
    return at;
}

std::vector<LegPoint> legPoints(const std::vector<PlannedLeg>& legs) {
    std::vector<LegPoint> points;
    points.reserve(legs.size());
    for (const PlannedLeg& leg : legs)
        points.push_back({greatCircleMidpoint(leg.from, leg.to), leg.altitudeFt, leg.variation1, leg.variation2});
    return points;
}

namespace {

// The stations blended at a point: the three nearest within reach, or the nearest alone
// when it is close, with weights 1/d summing to 1. Empty when none is within reach.
struct Blend {
    std::size_t station;
    double distanceNm;
    double weight;
};
std::vector<Blend> blendAt(const PlacedForecast& forecast, const Position& point) {
    std::vector<Blend> near;
    for (std::size_t i = 0; i < forecast.stations.size(); ++i) {
        const double d = arcNm(point, forecast.stations[i].position);
        if (d <= kStationReachNm) near.push_back({i, d, 0.0});
    }
    if (near.empty()) return near;
    const std::size_t count = near.size() < 3 ? near.size() : 3;
    std::partial_sort(near.begin(), near.begin() + static_cast<std::ptrdiff_t>(count), near.end(),
                      [](const Blend& a, const Blend& b) {
                          return a.distanceNm != b.distanceNm ? a.distanceNm < b.distanceNm : a.station < b.station;
                      });
    near.resize(near.front().distanceNm <= kStationAloneNm ? 1 : count);
    double total = 0.0;
    for (Blend& b : near) total += (b.weight = near.size() == 1 ? 1.0 : 1.0 / b.distanceNm);
    for (Blend& b : near) b.weight /= total;
    return near;
}

// The weighted temperature of the blend at an altitude, over the stations that give one.
std::optional<double> blendedTemperature(const PlacedForecast& forecast, const std::vector<Blend>& blend,
                                         double altitudeFt) {
    double sum = 0.0, weight = 0.0;
    for (const Blend& b : blend) {
        const std::optional<double> t = stationAtAltitude(forecast.stations[b.station].forecast, altitudeFt).temperatureC;
        if (!t) continue;
        sum += b.weight * *t;
        weight += b.weight;
    }
    if (weight == 0.0) return std::nullopt;
    return sum / weight;
}

}  // namespace

std::optional<LegForecast> forecastForLeg(const PlacedForecast& forecast, const LegPoint& leg) {
    const std::vector<Blend> blend = blendAt(forecast, leg.middle);
    if (blend.empty()) return std::nullopt;
    LegForecast result;
    WindVector wind;
    for (const Blend& b : blend) {
        const PlacedStation& station = forecast.stations[b.station];
        result.stations.push_back({station.forecast.ident, b.distanceNm, b.weight});
        const StationAtAltitude at = stationAtAltitude(station.forecast, leg.altitudeFt);
        wind.northKt += b.weight * at.wind.northKt;
        wind.eastKt += b.weight * at.wind.eastKt;
    }
    result.temperatureC = blendedTemperature(forecast, blend, leg.altitudeFt);
    result.speedKt = std::hypot(wind.northKt, wind.eastKt);
    if (result.speedKt > 0.0) {
        result.trueFromDeg = std::atan2(wind.eastKt, wind.northKt) * kExactDegreesPerRadian;
        if (result.trueFromDeg <= 0.0) result.trueFromDeg += 360.0;
        result.magneticFromDeg = magneticCourse(result.trueFromDeg, leg.variation1.magnitudeDeg,
                                                leg.variation2.magnitudeDeg, leg.variation1.east);
    }
    return result;
}

LegTemperatures legTemperatures(const PlacedForecast& forecast, const std::vector<LegPoint>& legs) {
    std::vector<std::vector<Blend>> blends;
    for (const LegPoint& leg : legs) blends.push_back(blendAt(forecast, leg.middle));
    return [forecast, blends = std::move(blends)](int leg, double altitudeFt) -> std::optional<double> {
        if (leg < 1 || static_cast<std::size_t>(leg) > blends.size()) return std::nullopt;
        return blendedTemperature(forecast, blends[static_cast<std::size_t>(leg - 1)], altitudeFt);
    };
}

RouteForecast forecastForRoute(const FlightPlan& plan, const FlightRoute& route, const PlacedForecast& forecast) {
    RouteForecast result;
    result.points = legPoints(plannedLegs(plan, route));
    for (const LegPoint& point : result.points) result.legs.push_back(forecastForLeg(forecast, point));
    return result;
}

EnteredWind enteredForecastWind(const LegForecast& leg, double knotsPerUnit) {
    const int speed = roundClampedToInt16(leg.speedKt / knotsPerUnit);
    if (speed == 0) return {};
    return {static_cast<std::int16_t>(wholeDirection(leg.magneticFromDeg)), static_cast<std::int16_t>(speed)};
}

int magneticFromDeg(double trueFromDeg, const LegPoint& leg) {
    return wholeDirection(
        magneticCourse(trueFromDeg, leg.variation1.magnitudeDeg, leg.variation2.magnitudeDeg, leg.variation1.east));
}

std::string positionText(const Position& p) {
    return realToText(std::fabs(p.latitudeDeg), 0, 2) + (p.latitudeDeg < 0 ? "S " : "N ") +
           realToText(std::fabs(p.longitudeWestDeg), 0, 2) + (p.longitudeWestDeg < 0 ? "E" : "W");
}

}  // namespace korvelin
