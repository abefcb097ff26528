/*
 * Turns the computed flight route into the simulator files. exportForSimulators keeps the navaids
 * of the flown records and builds an exchange route with the database's airport codes. It then
 * overwrites the point altitudes with the planned leg altitudes and stages each format's text
 * under the report's stem, committing them together through one SafeFileWriter. Names and formats
 * are paired by position, so simulatorFileNames and the formats array must list Fms, Pln and Gpx
 * in the same order.
 */
#include "exchange/simulator_export.h"

#include <algorithm>

#include "exchange/exchange_formats.h"
#include "exchange/fms_file.h"
#include "storage/airport_codes.h"
#include "storage/data_paths.h"
#include "storage/safe_write.h"

namespace korvelin {

std::vector<std::string> simulatorFileNames(const std::string& reportName) {
    // Only the last extension is cut: "A.B.TXT" gives the stem "A.B", and a name without a dot is
    // the stem whole.
    const std::size_t dot = reportName.find_last_of('.');
    const std::string stem = dot == std::string::npos ? reportName : reportName.substr(0, dot);
    std::vector<std::string> names;
    for (ExchangeFormat format : {ExchangeFormat::Fms, ExchangeFormat::Pln, ExchangeFormat::Gpx})
        names.push_back(stem + exchangeExtension(format));
    return names;
}

void flyPlannedAltitudes(ExchangeRoute& route, const std::vector<int>& legAltitudesFt) {
    // The cruise altitude is the highest of every entry, index 0 included, and is 0 when there are
    // none. The loop skips the first and last points. Point i takes index i, the leg that leaves
    // it: for points D,A,B,Z and {4500,6500,5500}, A gets 6500 and B gets 5500, with a cruise of
    // 6500. A point past the vector's end gets 0.
    route.cruiseAltitudeFt = legAltitudesFt.empty() ? 0 : *std::max_element(legAltitudesFt.begin(), legAltitudesFt.end());
    for (std::size_t i = 1; i + 1 < route.points.size(); ++i)
        route.points[i].altitudeFt = i < legAltitudesFt.size() ? legAltitudesFt[i] : 0;
}

std::vector<std::string> exportForSimulators(const std::string& homeDirectory, const std::string& reportName,
                                             const FlightRoute& route, const std::vector<int>& legAltitudesFt,
                                             std::chrono::year_month_day date, std::string* codesWarning) {
    std::vector<Navaid> flown;
    for (std::size_t k : flownRecords(route.records)) flown.push_back(route.navaids[k]);
    const AirportCodes codes = AirportCodes::load(homeDirectory);
    // An empty string means no line of the codes table was skipped.
    if (codesWarning != nullptr) *codesWarning = codes.skippedWarning().value_or("");
    ExchangeRoute exchange = exchangeRoute(flown, 0, codes);
    flyPlannedAltitudes(exchange, legAltitudesFt);
    const std::vector<std::string> names = simulatorFileNames(reportName);
    const std::string cycle = airacCycle(date);
    SafeFileWriter writer;
    // Must stay in the order simulatorFileNames builds the names, since formats[i] is written to
    // names[i].
    const ExchangeFormat formats[] = {ExchangeFormat::Fms, ExchangeFormat::Pln, ExchangeFormat::Gpx};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string text = writeExchange(exchange, formats[i], cycle);
        writer.stage(resolveDataPath(homeDirectory, names[i]), text.data(), text.size());
    }
    // Only reached once all three texts are staged, so an exception from writeExchange or stage
    // never commits part of the set.
    writer.commit();
    return names;
}

std::chrono::year_month_day todayUtc() {
    // system_clock counts from the Unix epoch in UTC, so flooring to whole days gives the UTC
    // calendar date.
    return std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
}

}  // namespace korvelin
