/*
 * Prints a route's records for a person. Each record becomes a row of seven texts, with the
 * identifier, name and state taken from the navaid snapshot by the record's key. The column widths
 * are then measured over all rows, header included, and each row is padded to them. printRoute
 * chooses this table when stdout is a terminal, and the tab-separated records otherwise.
 */
#include "cli/route_lines.h"

#include <unistd.h>

#include <algorithm>
#include <array>

#include "storage/navaid_conversion.h"

namespace korvelin::cli {

namespace {

constexpr std::size_t kColumns = 7;
using Row = std::array<std::string, kColumns>;

// The type as a route record stores it, by name; an unknown code as it is stored.
std::string typeName(std::string_view typeCode) {
    // Maps the stored code to a readable type name; a code that maps to no known type is shown as
    // it is stored.
    switch (navaidTypeOf(typeCode)) {
        case NavaidType::Airport: return "airport";
        case NavaidType::Vor: return "VOR";
        case NavaidType::Ndb: return "NDB";
        case NavaidType::VorNdbWithAirport: return "airport+VOR/NDB";
        case NavaidType::Unknown: break;
    }
    return std::string(typeCode);
}

}  // namespace

void printRouteTable(std::ostream& out, const NavaidSnapshot& navaids, const std::vector<RouteRecord>& route) {
    std::vector<Row> rows{{"IDENT", "NAME", "STATE", "TYPE", "COURSE", "DISTANCE", "WAYPOINT"}};
    for (const RouteRecord& record : route) {
        Row row;
        // A key missing from the snapshot shows only the record's point label, leaving the name
        // and the state blank.
        if (const std::optional<NavaidEntry> entry = navaids.findByKey(record.Key.view())) {
            row[0] = entry->ident;
            row[1] = entry->name;
            row[2] = entry->state;
        } else {
            row[0] = routePointLabel(record);
        }
        row[3] = typeName(record.NavType.view());
        row[4] = std::to_string(record.SearchCourse.get());
        row[5] = std::to_string(record.SearchDistance.get());
        row[6] = record.Waypoint == 1 ? "yes" : "no";
        // Cells are escaped before the widths are measured, so the widths count the escaped text.
        for (std::string& cell : row) cell = terminalText(cell);
        rows.push_back(std::move(row));
    }
    std::array<std::size_t, kColumns> widths{};
    for (const Row& row : rows)
        for (std::size_t c = 0; c < kColumns; ++c) widths[c] = std::max(widths[c], row[c].size());
    // Numbers are aligned on the right, texts on the left.
    const auto rightAligned = [](std::size_t column) { return column == 4 || column == 5; };
    for (const Row& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < kColumns; ++c) {
            // Widths are the maximum size in each column, so the padding is never negative.
            const std::string padding(widths[c] - row[c].size(), ' ');
            if (c > 0) line += "  ";
            // The course and distance columns are right-aligned, for example "90" in a width of 6
            // becomes "    90"; the last column gets no trailing spaces.
            line += rightAligned(c) ? padding + row[c] : row[c] + (c + 1 < kColumns ? padding : "");
        }
        out << line << '\n';
    }
}

void printRoute(const NavaidSnapshot& navaids, const std::vector<RouteRecord>& route) {
    if (isatty(STDOUT_FILENO) == 1)
        printRouteTable(std::cout, navaids, route);
    else
        printRouteRecords(std::cout, route);
}

}  // namespace korvelin::cli
