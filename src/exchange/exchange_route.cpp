#include "exchange/exchange_route.h"

#include <algorithm>
#include <array>

#include "exchange/exchange_error.h"
#include "exchange/exchange_files.h"
#include "flight/geometry.h"
#include "storage/conversions.h"

namespace korvelin {

namespace {

constexpr std::array<std::string_view, 49> kContiguousStatesAndDc = {
    "AL", "AZ", "AR", "CA", "CO", "CT", "DE", "FL", "GA", "ID", "IL", "IN", "IA", "KS", "KY", "LA", "ME",
    "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NV", "NH", "NJ", "NM", "NY", "NC", "ND", "OH", "OK",
    "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY", "DC"};

constexpr std::array<std::string_view, 13> kCanadianProvinces = {"AB", "BC", "MB", "NB", "NL", "NS", "NT",
                                                                 "NU", "ON", "PE", "QC", "SK", "YT"};

bool contains(const auto& codes, std::string_view state) {
    const std::string upper = upperAscii(state);
    return std::find(codes.begin(), codes.end(), upper) != codes.end();
}

bool isThreeLetters(std::string_view ident) {
    return ident.size() == 3 &&
           std::all_of(ident.begin(), ident.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

bool isAirport(const NavaidRecord& navaid) {
    const std::string_view type = navaid.TypeCode.view();
    return type == "A" || type == "*";
}

}  // namespace

std::string exchangeIdent(std::string_view recordIdent) {
    std::string text = upperAscii(trimmed(recordIdent));
    std::replace(text.begin(), text.end(), ' ', '_');
    std::replace(text.begin(), text.end(), '\t', '_');
    return text.empty() ? std::string("WPT") : windows1252ToUtf8(text);
}

bool isContiguousUsState(std::string_view state) { return contains(kContiguousStatesAndDc, state); }
bool isCanadianProvince(std::string_view state) { return contains(kCanadianProvinces, state); }

std::optional<std::string> airportCode(const NavaidRecord& navaid, const AirportCodes& codes) {
    if (!isAirport(navaid)) return std::nullopt;
    if (const std::optional<std::string> code = codes.codeOf(navaid.Ident.view(), navaid.State.view());
        code && isSimulatorCode(*code))
        return exchangeIdent(*code);
    const std::string ident = exchangeIdent(navaid.Ident.view());
    if (isThreeLetters(navaid.Ident.view())) {
        if (isContiguousUsState(navaid.State.view())) return "K" + ident;
        if (isCanadianProvince(navaid.State.view())) return "C" + ident;
    }
    if (std::any_of(ident.begin(), ident.end(), [](char c) { return c >= '0' && c <= '9'; })) return ident;
    return std::nullopt;
}

SimulatorIdent simulatorIdent(const NavaidRecord& navaid, const AirportCodes& codes, RoutePlace place) {
    const std::string ident = exchangeIdent(navaid.Ident.view());
    const std::string_view type = navaid.TypeCode.view();
    if (type == "V") return {ident, ExchangeKind::Vor};
    if (type == "N") return {ident, ExchangeKind::Ndb};
    if (type == "*" && place == RoutePlace::Enroute) {
        const bool ndbOnly = navaid.Freq[freq::kVor - 1].empty() && !navaid.Freq[freq::kNdb - 1].empty();
        return {ident, ndbOnly ? ExchangeKind::Ndb : ExchangeKind::Vor};
    }
    if (const std::optional<std::string> code = airportCode(navaid, codes)) return {*code, ExchangeKind::Airport};
    return {ident, ExchangeKind::User};
}

std::vector<std::size_t> flownRecords(const std::vector<RouteRecord>& records) {
    std::vector<std::size_t> flown;
    for (std::size_t k = 0; k < records.size(); ++k)
        if (k == 0 || k + 1 == records.size() || records[k].Waypoint != 0) flown.push_back(k);
    return flown;
}

std::vector<NavaidRecord> flownNavaids(const NavaidSnapshot& navaids, const std::vector<RouteRecord>& records) {
    if (records.size() < 2)
        throw ExchangeError("The route has " + std::to_string(records.size()) +
                            " records; it needs at least a departure and a destination.");
    if (records.size() > kMaxRouteRecords)
        throw ExchangeError("The route holds " + std::to_string(records.size()) + " records; a route holds at most " +
                            std::to_string(kMaxRouteRecords) + ".");
    std::vector<NavaidRecord> flown;
    for (std::size_t k : flownRecords(records)) {
        const std::string_view key = records[k].Key.view();
        const std::optional<NavaidEntry> found = navaids.findByKey(key);
        if (!found)
            throw ExchangeError("The route point " + std::string(key) + " is no longer in the navaid database.");
        flown.push_back(*found->record);
    }
    return flown;
}

ExchangeRoute exchangeRoute(const std::vector<NavaidRecord>& flown, int cruiseAltitudeFt, const AirportCodes& codes) {
    ExchangeRoute route;
    route.cruiseAltitudeFt = cruiseAltitudeFt;
    for (std::size_t k = 0; k < flown.size(); ++k) {
        const NavaidRecord& navaid = flown[k];
        const bool end = k == 0 || k + 1 == flown.size();
        const SimulatorIdent sim = simulatorIdent(navaid, codes, end ? RoutePlace::End : RoutePlace::Enroute);
        ExchangePoint point;
        point.ident = sim.ident;
        point.kind = sim.kind;
        point.position = readNavaidPosition(navaid);
        point.altitudeFt = end ? textToInt(navaid.Elevation.view()) : cruiseAltitudeFt;
        point.name = windows1252ToUtf8(trimmed(navaid.Name.view()));
        point.state = windows1252ToUtf8(trimmed(navaid.State.view()));
        point.typeDescription = typeDescription(navaid.TypeCode.view());
        route.points.push_back(std::move(point));
    }
    return route;
}

}  // namespace korvelin
