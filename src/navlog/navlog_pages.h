#pragma once
// The navigation log drawn on pages: the head with both airports, the route map true to
// shape, the fuel plan, and the leg table, continued on further pages with its head
// repeated. Drawn on any canvas; navlogPdf() makes the PDF.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "map/map_route.h"
#include "navlog/navlog_data.h"
#include "ui/canvas.h"

namespace korvelin {

enum class NavlogPage { Letter, A4, Kneeboard };

// "letter", "a4", "kneeboard"; nothing for another name (letter case ignored).
std::optional<NavlogPage> navlogPageFromName(std::string_view name);
const char* navlogPageName(NavlogPage page);

// Page width and height in points, portrait.
struct PagePoints {
    double width = 0.0, height = 0.0;
};
PagePoints pagePoints(NavlogPage page);

// Device units per point of the pages the log is drawn on.
inline constexpr int kNavlogUnitsPerPoint = 4;

// Draws the log on pages of `page`'s size, each canvas `kNavlogUnitsPerPoint` units to
// the point, asking `newPage` for every page. `map` holds the route's points (flown
// and not) with their positions. Returns the number of pages.
int drawNavlog(const Navlog& log, const MapRoute& map, NavlogPage page, const std::function<ui::Canvas&()>& newPage);

// The log as a PDF document's bytes.
std::string navlogPdf(const Navlog& log, const MapRoute& map, NavlogPage page);

// Writes the PDF to `path` through a temporary file renamed over it. IoError when the
// file cannot be written; ui::cairo::CairoError when cairo cannot make the document.
void writeNavlogPdf(const std::string& path, const Navlog& log, const MapRoute& map, NavlogPage page);

}  // namespace korvelin
