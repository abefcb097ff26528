#pragma once
// FLIGHT_PLAN_MENU: the last step of planning. The report has been written when it
// opens; OK writes the route for the simulators and the navigation log (STEM.pdf)
// beside it if asked, prints it, keeps or
// deletes it, saves the working route as the next free ".RTE" if asked, and deletes
// "ROUTE.DAT". Cancel deletes the report this opening wrote and leaves the working route.

#include <string>
#include <vector>

#include "flight/flight_plan.h"
#include "flight/flight_route.h"
#include "storage/aircraft_record.h"
#include "ui/toolkit.h"

namespace korvelin {

namespace flight_plan_menu_ids {
constexpr int kHeading = 105, kSaveRoute = 1702, kPrint = 1703, kSaveAsAscii = 1704, kExportForSimulators = 1705;
constexpr int kNavlog = 1706, kNavlogLetter = 1707, kNavlogA4 = 1708, kNavlogKneeboard = 1709;
}  // namespace flight_plan_menu_ids

// What the menu keeps while the program runs; the application owns it.
struct FlightPlanMenuState {
    // The page size last chosen for the navigation log: 0 letter, 1 A4, 2 kneeboard.
    int navlogPageChoice = 0;
};

const ui::DialogTemplate& flightPlanMenuTemplate();

// The lines of a report file (CR LF or LF line ends), each cut to 255 characters.
std::vector<std::string> readReportLines(const std::string& path);

// Runs the menu for the report `reportName` in `homeDirectory` of the computed `plan` of
// `route` flown by `aircraft`; true when it was confirmed (the working route is then
// gone). The navigation log's page size is remembered in `menu`; its map takes the
// route's navaids from `navaids`.
bool runFlightPlanMenu(ui::Toolkit& toolkit, ui::Owner owner, const std::string& homeDirectory,
                       LoadedNavaids& navaids, const std::string& reportName, const FlightRoute& route,
                       FlightPlan& plan, FlightPlanMenuState& menu, const AircraftRecord& aircraft);

}  // namespace korvelin
