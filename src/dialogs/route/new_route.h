#pragma once
// The New Route command: the aircraft list, the cruise airspeed check, AUTOMATIC_MENU
// (From, To and Via through the lookups, the 800 NM limit, VOR Only) and NAVAID_SEARCH,
// whose Search writes the working route "ROUTE.DAT"; then the map takes over.

#include <functional>
#include <string>

#include "route/route_request.h"
#include "storage/aircraft_file.h"
#include "storage/navaid.h"
#include "storage/navaid_snapshot.h"
#include "ui/toolkit.h"

namespace korvelin {

namespace new_route_ids {
// AUTOMATIC_MENU
constexpr int kById = 101, kByState = 103, kByDatabase = 104, kVorOnly = 1107;
constexpr int kFromLine = 125, kToLine = 126, kViaLine = 127;
constexpr int kNoLine = 124;  // the line counter before the first choice
// NAVAID_SEARCH
constexpr int kFromLabel = 102, kToLabel = 105, kViaLabel = 106;
constexpr int kFromText = 901, kToText = 902, kViaText = 903, kFound = 1100;
constexpr int kSearch = 8;
}  // namespace new_route_ids

const ui::DialogTemplate& automaticMenuTemplate();
const ui::DialogTemplate& navaidSearchTemplate();

// AUTOMATIC_MENU. Each of ID, STATE and DATABASE fills the next line (From, To, Via)
// through its lookup on the database as it is at the press; OK sets VorOnly from its box
// and closes only when From and To are chosen. Returns kOk or kCancel.
int runAutomaticMenu(ui::Toolkit& toolkit, ui::Owner owner, const std::string& homeDirectory,
                     LoadedNavaids& navaids, NavaidState& navaid, RouteRequest& request);

// NAVAID_SEARCH. Search runs the waypoint search on the database as it is now and
// writes "ROUTE.DAT"; Cancel leaves it untouched. True when the route was written.
bool runNavaidSearch(ui::Toolkit& toolkit, ui::Owner owner, const std::string& homeDirectory,
                     LoadedNavaids& navaids, const RouteRequest& request);

// What the command works on: the program's state it reads and changes.
struct NewRouteState {
    const std::string& homeDirectory;
    AircraftState& aircraft;
    NavaidState& navaid;
    RouteRequest& request;
    LoadedNavaids& navaids;
};

// Runs the command. After a search that wrote the working route it calls `showMap` and
// returns true; any cancel or refusal ends it earlier with false, without a map and
// without touching "ROUTE.DAT".
bool runNewRoute(ui::Toolkit& toolkit, ui::Owner owner, const NewRouteState& state,
                 const std::function<void()>& showMap);

}  // namespace korvelin
