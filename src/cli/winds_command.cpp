// korvelin-cli winds: what a winds aloft bulletin gives each leg of the working route,
// so the pilot can check it before `plan --forecast` uses it.
#include <cmath>
#include <iostream>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/route_lines.h"
#include "exchange/exchange_error.h"
#include "exchange/exchange_files.h"
#include "flight/flight_plan.h"
#include "flight/plan_inputs.h"
#include "forecast/forecast_fill.h"
#include "storage/conversions.h"
#include "storage/navaid_snapshot.h"
#include "codepage/windows1252.h"

namespace korvelin::cli {

namespace {

constexpr const char* kHelp =
    "Usage: korvelin-cli winds [--home DIR] --forecast FILE [--altitude FT]\n"
    "\n"
    "Reads a winds and temperatures aloft bulletin (the FB/FD text product, saved as a\n"
    "text file; several bulletins one after another are fine) and prints, for each leg\n"
    "of the working route ROUTE.DAT, what `plan --forecast` takes from it: the stations\n"
    "blended at the leg's middle point with their distances and weights, the blended\n"
    "true wind, the leg's variation, the magnetic wind and the temperature.\n"
    "\n"
    "Stations are found by identifier in the navaid files (a VOR first, then an airport,\n"
    "then any navaid). At the leg's altitude each station's wind and temperature are\n"
    "interpolated between the levels around it (below a station's lowest level, that\n"
    "level); the three nearest stations within 300 NM are blended by inverse distance,\n"
    "or the nearest alone within 25 NM. The variation is the one the leg's magnetic\n"
    "course uses (the report's Tr. Crse and MAG HD columns); east is subtracted, west\n"
    "added.\n"
    "\n"
    "Options:\n"
    "  --home DIR       directory of the data files (navaid files, ROUTE.DAT); default:\n"
    "                   the data directory\n"
    "  --forecast FILE  the bulletin\n"
    "  --altitude FT    the cruise altitude of every leg, feet; without it each station's\n"
    "                   lowest forecast level is used\n"
    "  --help           this text\n"
    "\n"
    "Winds are written from-direction/speed in whole degrees and knots; `plan` turns the\n"
    "speed into MPH for an MPH aircraft. Temperatures are degrees Celsius.\n"
    "\n"
    "Exit status: 0 printed, 1 the bulletin or a data file cannot be read, 2 bad arguments.\n";

// Bulletin and leg-name bytes are Windows-1252. They are turned into UTF-8 before terminalText
// handles them for the terminal.
std::string text(const std::string& bytes) { return terminalText(windows1252ToUtf8(bytes)); }

std::string whole(double value) { return std::to_string(roundHalfAway(value)); }

// The speed is rounded first. A speed that rounds to 0 is "calm" whatever the direction.
std::string windText(double fromDeg, double speedKt) {
    const long speed = roundHalfAway(speedKt);
    if (speed == 0) return "calm";
    long from = roundHalfAway(fromDeg);
    // A direction that rounds to 0 is written as 360, so 359.6° and 0.4° both read "360/…".
    if (from == 0) from = 360;
    return std::to_string(from) + "/" + std::to_string(speed) + " kt";
}

std::string variationText(const LegPoint& leg) {
    // The two magnitudes are averaged and rounded half up; for example, 3 and 4 give floor(3.5 +
    // 0.5) = 4, so "4E". The side, east or west, is taken from variation1 alone.
    const long mean = roundHalfAway(std::floor((leg.variation1.magnitudeDeg + leg.variation2.magnitudeDeg) / 2.0 + 0.5));
    const bool east = leg.variation1.east;
    return std::to_string(mean) + (east ? "E" : "W");
}

void printHeader(const Bulletin& bulletin) {
    // One line per bulletin header, since the file may hold several bulletins one after another.
    for (const BulletinHeader& header : bulletin.headers) {
        std::cout << "Bulletin of line " << header.line << ": valid "
                  << (header.valid.empty() ? "(not given)" : terminalText(header.valid));
        if (!header.forUse.empty()) std::cout << ", for use " << terminalText(header.forUse);
        if (!header.basedOn.empty()) std::cout << ", based on " << terminalText(header.basedOn);
        std::cout << "\n";
    }
}

int runWinds(const std::vector<std::string>& args) {
    const Arguments arguments(args, {"--home", "--forecast", "--altitude"}, {});
    const std::string home = homeWithoutPositionals(arguments);
    const std::string file = arguments.required("--forecast");
    // Without --altitude the value is 0, which the help text describes as using each station's
    // lowest forecast level. The value is range-checked from 0 to kMaxAltitudeFt.
    const long altitude = arguments.has("--altitude") ? arguments.integer("--altitude", 0, kMaxAltitudeFt) : 0;

    Bulletin bulletin;
    try {
        // A bulletin parse error is printed after the file's name. An exchange error is printed as
        // it comes. Both exit with 1 before ROUTE.DAT is read.
        bulletin = readBulletin(readExchangeFile(file, kBulletinFileKind));
    } catch (const BulletinError& e) {
        std::cerr << "korvelin-cli winds: " << terminalText(file) << ": " << terminalText(e.what()) << "\n";
        return 1;
    } catch (const ExchangeError& e) {
        std::cerr << "korvelin-cli winds: " << terminalText(e.what()) << "\n";
        return 1;
    }
    const std::optional<std::vector<RouteRecord>> records = readWorkingRoute("winds", home);
    if (!records) return 1;
    const NavaidSnapshot navaids = NavaidSnapshot::load(home);
    FlightRoute route;
    try {
        // A route that cannot be turned into legs ends here with exit 1, before any output on
        // stdout.
        route = loadFlightRoute(navaids, *records);
    } catch (const FlightPlanError& e) {
        std::cerr << "korvelin-cli winds: " << terminalText(e.what()) << "\n";
        return 1;
    }
    // Stations are matched to navaids by identifier. Those with no match are listed in notFound
    // and printed below.
    const PlacedForecast placed = placeStations(bulletin, navaids);
    FlightPlan plan;
    prepareFlightPlan(plan, route);
    // Only the first leg entry's altitude is set here. The altitudes printed for each leg come
    // from forecastForRoute's points.
    plan.legEntries[0].altitudeFt = static_cast<std::int16_t>(altitude);
    const RouteForecast forecast = forecastForRoute(plan, route, placed);

    printHeader(bulletin);
    std::cout << "Stations placed: " << placed.stations.size() << " of " << bulletin.stations.size() << "\n";
    if (!placed.notFound.empty()) {
        std::cout << "Not in the navaid database:";
        for (const std::string& ident : placed.notFound) std::cout << " " << terminalText(ident);
        std::cout << "\n";
    }
    const std::vector<std::string> names = legNames(route);
    // forecast.points, forecast.legs and names are indexed by the same leg number i.
    for (std::size_t i = 0; i < forecast.points.size(); ++i) {
        const LegPoint& point = forecast.points[i];
        std::cout << "\nLeg " << i + 1 << "  " << text(names[i]) << ", " << point.altitudeFt
                  << " ft, middle " << positionText(point.middle) << "\n";
        const std::optional<LegForecast>& leg = forecast.legs[i];
        // A leg without a forecast still prints its heading line, then says that no station was in
        // reach.
        if (!leg) {
            std::cout << "  no forecast station within " << whole(kStationReachNm) << " NM\n";
            continue;
        }
        std::cout << "  stations     ";
        // The stations are printed on one line, separated by ", ", with the distance and weight of
        // each.
        for (std::size_t s = 0; s < leg->stations.size(); ++s)
            std::cout << (s ? ", " : "") << terminalText(leg->stations[s].ident) << " "
                      << realToText(leg->stations[s].distanceNm, 0, 1) << " NM weight "
                      << realToText(leg->stations[s].weight, 0, 2);
        std::cout << "\n  true wind    " << windText(leg->trueFromDeg, leg->speedKt)
                  << "\n  variation    " << variationText(point)
                  << "\n  magnetic     " << windText(leg->magneticFromDeg, leg->speedKt)
                  << "\n  temperature  "
                  << (leg->temperatureC ? whole(*leg->temperatureC) + " C" : std::string("not given")) << "\n";
    }
    return 0;
}

const CommandRegistration kWinds{
    {"winds", "show what a winds aloft bulletin gives each leg of ROUTE.DAT", runWinds, kHelp}};

}  // namespace

}  // namespace korvelin::cli
