#pragma once
// The three exchange formats together: choosing one by file name, writing a route in
// one, and reading the points of any route file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/exchange_route.h"

namespace korvelin {

enum class ExchangeFormat { Fms, Pln, Gpx };

// "fms", "pln", "gpx" (any letter case); nothing for another name.
std::optional<ExchangeFormat> exchangeFormatNamed(std::string_view name);
// The format a file name's ending names ("x.fms", "dir/x.GPX"); nothing for another
// ending or none.
std::optional<ExchangeFormat> exchangeFormatOfFile(std::string_view fileName);
// ".fms", ".pln", ".gpx".
std::string exchangeExtension(ExchangeFormat format);

// The file's contents; `cycle` is the AIRAC cycle an .fms file names.
std::string writeExchange(const ExchangeRoute& route, ExchangeFormat format, const std::string& cycle);

// The points of a route file: .fms, .pln and .gpx by their extension, any other name by
// its contents. `fileName` names the file in errors.
RouteFile parseRouteFile(std::string_view bytes, const std::string& fileName);

// Reads (at most 10 MB) and parses the file at `path`.
RouteFile readRouteFile(const std::string& path);

}  // namespace korvelin
