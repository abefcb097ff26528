#pragma once
// FLIGHT_PLAN_MENU: the last step of planning. The report has been written when it
// opens; OK writes the route for the simulators beside it if asked, prints it, keeps or
// deletes it, saves the working route as the next free ".RTE" if asked, and deletes
// "ROUTE.DAT". Cancel deletes the report this opening wrote and leaves the working route.

#include <string>
#include <vector>

#include "flight/flight_route.h"
#include "ui/toolkit.h"

namespace korvelin {

namespace flight_plan_menu_ids {
constexpr int kHeading = 105, kSaveRoute = 1702, kPrint = 1703, kSaveAsAscii = 1704, kExportForSimulators = 1705;
}  // namespace flight_plan_menu_ids

const ui::DialogTemplate& flightPlanMenuTemplate();

// The lines of a report file (CR LF or LF line ends), each cut to 255 characters.
std::vector<std::string> readReportLines(const std::string& path);

// Runs the menu for the report `reportName` in `homeDirectory` of the plan of `route`,
// whose legs are planned at `legAltitudesFt` (leg 1 first; the simulator files carry
// them); true when it was confirmed (the working route is then gone).
bool runFlightPlanMenu(ui::Toolkit& toolkit, ui::Owner owner, const std::string& homeDirectory,
                       const std::string& reportName, const FlightRoute& route,
                       const std::vector<int>& legAltitudesFt);

}  // namespace korvelin
