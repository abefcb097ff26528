/*
 * Turns a stored route into the form written to simulator files. flownRecords picks the records
 * that are flown. flownNavaids checks the route's size and looks each flown record up in the
 * navaid snapshot. exchangeRoute then gives each navaid a simulator identifier, a kind, an
 * altitude and UTF-8 texts. simulatorIdent chooses the identifier: VORs and NDBs keep their own,
 * and combined records depend on where they lie in the route. Airports go through airportCode,
 * which prefers the database's table of codes before building a code from the identifier and
 * state.
 */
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

// State codes are compared in capitals, so "ca" matches "CA".
bool contains(const auto& codes, std::string_view state) {
    const std::string upper = upperAscii(state);
    return std::find(codes.begin(), codes.end(), upper) != codes.end();
}

bool isThreeLetters(std::string_view ident) {
    // Only ASCII letters count, so any digit fails the test.
    return ident.size() == 3 &&
           std::all_of(ident.begin(), ident.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

}  // namespace

std::string exchangeIdent(std::string_view recordIdent) {
    // The text is trimmed and capitalised, then inner blanks and tabs become underscores before
    // conversion from Windows-1252; " ab c " becomes "AB_C".
    std::string text = upperAscii(trimmed(recordIdent));
    std::replace(text.begin(), text.end(), ' ', '_');
    std::replace(text.begin(), text.end(), '\t', '_');
    return text.empty() ? std::string("WPT") : windows1252ToUtf8(text);
}

bool isContiguousUsState(std::string_view state) { return contains(kContiguousStatesAndDc, state); }
bool isCanadianProvince(std::string_view state) { return contains(kCanadianProvinces, state); }

namespace {

std::optional<std::string> airportCodeOf(std::string_view recordIdent, std::string_view state, NavaidType type,
                                         const AirportCodes& codes) {
    if (!hasAirport(type)) return std::nullopt;
    // A table code is used only when isSimulatorCode accepts it; otherwise the code is built from
    // the record's own identifier.
    if (const std::optional<std::string> code = codes.codeOf(recordIdent, state); code && isSimulatorCode(*code))
        return exchangeIdent(*code);
    const std::string ident = exchangeIdent(recordIdent);
    // The letter test applies to the record identifier as stored. For example, "sfo" with state
    // "CA" gives "KSFO", and a three-letter identifier with state "ON" gets a C in front.
    if (isThreeLetters(recordIdent)) {
        if (isContiguousUsState(state)) return "K" + ident;
        if (isCanadianProvince(state)) return "C" + ident;
    }
    // An identifier holding a digit is returned bare in any state, e.g. "1N7". A three-letter code
    // outside the US and Canada, or a longer all-letter one, gives nothing.
    if (std::any_of(ident.begin(), ident.end(), [](char c) { return c >= '0' && c <= '9'; })) return ident;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> airportCode(const Navaid& navaid, const AirportCodes& codes) {
    return airportCodeOf(navaid.ident, navaid.state, navaid.type, codes);
}

std::optional<std::string> airportCode(const NavaidEntry& entry, const AirportCodes& codes) {
    return airportCodeOf(entry.ident, entry.state, entry.type, codes);
}

SimulatorIdent simulatorIdent(const Navaid& navaid, const AirportCodes& codes, RoutePlace place) {
    const std::string ident = exchangeIdent(navaid.ident);
    if (navaid.type == NavaidType::Vor) return {ident, ExchangeKind::Vor};
    if (navaid.type == NavaidType::Ndb) return {ident, ExchangeKind::Ndb};
    // A combined record is written as its VOR or NDB only between the ends; at either end it falls
    // through to airportCode.
    if (navaid.type == NavaidType::VorNdbWithAirport && place == RoutePlace::Enroute) {
        // The record is an NDB only when the VOR slot is empty and the NDB slot is not; both empty
        // still gives a VOR.
        const bool ndbOnly = navaid.frequency(freq::kVor).empty() && !navaid.frequency(freq::kNdb).empty();
        return {ident, ndbOnly ? ExchangeKind::Ndb : ExchangeKind::Vor};
    }
    if (const std::optional<std::string> code = airportCode(navaid, codes)) return {*code, ExchangeKind::Airport};
    // An airport without a usable code, and any other navaid type, becomes a user point named by
    // its own identifier.
    return {ident, ExchangeKind::User};
}

std::vector<std::size_t> flownRecords(const std::vector<RouteRecord>& records) {
    std::vector<std::size_t> flown;
    for (std::size_t k = 0; k < records.size(); ++k)
        if (k == 0 || k + 1 == records.size() || records[k].Waypoint != 0) flown.push_back(k);
    return flown;
}

std::vector<Navaid> flownNavaids(const NavaidSnapshot& navaids, const std::vector<RouteRecord>& records) {
    // Checked before flownRecords runs, so the first and last flown records are always distinct.
    if (records.size() < 2)
        throw ExchangeError("The route has " + std::to_string(records.size()) +
                            " records; it needs at least a departure and a destination.");
    if (records.size() > kMaxRouteRecords)
        throw ExchangeError("The route holds " + std::to_string(records.size()) + " records; a route holds at most " +
                            std::to_string(kMaxRouteRecords) + ".");
    std::vector<Navaid> flown;
    for (std::size_t k : flownRecords(records)) {
        const std::string_view key = records[k].Key.view();
        const std::optional<NavaidEntry> found = navaids.findByKey(key);
        // A missing key fails the whole conversion rather than skipping the point.
        if (!found)
            throw ExchangeError("The route point " + std::string(key) + " is no longer in the navaid database.");
        flown.push_back(found->navaid());
    }
    return flown;
}

ExchangeRoute exchangeRoute(const std::vector<Navaid>& flown, int cruiseAltitudeFt, const AirportCodes& codes) {
    ExchangeRoute route;
    route.cruiseAltitudeFt = cruiseAltitudeFt;
    for (std::size_t k = 0; k < flown.size(); ++k) {
        const Navaid& navaid = flown[k];
        // Both the first and the last index count as ends; with two navaids, both are.
        const bool end = k == 0 || k + 1 == flown.size();
        const SimulatorIdent sim = simulatorIdent(navaid, codes, end ? RoutePlace::End : RoutePlace::Enroute);
        ExchangePoint point;
        point.ident = sim.ident;
        point.kind = sim.kind;
        point.position = navaid.position;
        // With a cruise altitude of 8500, the departure and destination carry their own elevations
        // and every point between them carries 8500.
        point.altitudeFt = end ? navaid.elevationFt() : cruiseAltitudeFt;
        point.name = windows1252ToUtf8(trimmed(navaid.name));
        point.state = windows1252ToUtf8(trimmed(navaid.state));
        point.typeDescription = typeDescription(navaid.type);
        route.points.push_back(std::move(point));
    }
    return route;
}

}  // namespace korvelin
