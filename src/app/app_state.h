#pragma once
// The state that lives as long as the program runs, in parts that sit beside the layer
// that uses them; a dialog takes only the part it needs. The application owns one
// AppState and passes its parts by reference; tests build their own.

#include <functional>
#include <string>

#include "dialogs/flight/flight_plan_menu_dialog.h"
#include "flight/flight_plan.h"
#include "maintenance/navaid_entry_texts.h"
#include "route/route_request.h"
#include "storage/aircraft_file.h"
#include "storage/data_paths.h"
#include "storage/navaid.h"
#include "storage/navaid_snapshot.h"
#include "storage/setup_record.h"

namespace korvelin {

// Where the data files are and the setup record copy: start-up and the Setup dialog
// set them.
struct Session {
    // Where every data file but "setup.dat" lives; ends in '/'.
    std::string homeDirectory;
    // The process's current working directory, ending in '/' (where "setup.dat" lives).
    // Tests replace it.
    std::function<std::string()> workingDirectory = currentDirectory;
    SetupRecord setup{};
};

struct AppState {
    Session session;
    // The current navaid and CurrentNavaidLine.
    NavaidState navaid;
    // The navaid database as New Route and Previous Route last saw it.
    LoadedNavaids navaids;
    // The current aircraft and the selected aircraft index.
    AircraftState aircraft;
    RouteRequest routeRequest;
    NavaidEntryTexts navaidEntry;
    // Entered altitudes and winds, flags and the results of the last computation; the
    // same object korvelin-cli plan fills.
    FlightPlan flightPlan;
    // What the flight plan menu remembers (the navigation log's page size).
    FlightPlanMenuState flightPlanMenu;
};

}  // namespace korvelin
