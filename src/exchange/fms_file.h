#pragma once
// X-Plane 11 and 12 flight plans: the text format "1100 Version" (.fms).

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/exchange_route.h"

namespace korvelin {

// The AIRAC cycle in effect on `date` as its four digits, year and number: "2401" from
// 25 January 2024 to 21 February 2024. Cycles are 28 days long and counted from the
// first one that begins in the year.
std::string airacCycle(std::chrono::year_month_day date);

// The whole file; `cycle` is its CYCLE line's number.
std::string writeFms(const ExchangeRoute& route, const std::string& cycle);

// The enroute points of an .fms file of version 1100 (or of the older version 3);
// `fileName` names it in errors. A point count in the header that disagrees with the
// point lines is a note: the lines are read.
RouteFile readFms(std::string_view text, const std::string& fileName);

}  // namespace korvelin
