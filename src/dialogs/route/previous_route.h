#pragma once
// The Previous Route command: the aircraft list and the cruise airspeed check, then
// PREVIOUS_ROUTE with the saved routes, the waypoints of the one selected and Delete;
// Select copies the chosen saved route into "ROUTE.DAT" and the map takes over.

#include <functional>
#include <optional>
#include <string>

#include "route/route_request.h"
#include "storage/aircraft_file.h"
#include "storage/navaid_snapshot.h"
#include "ui/toolkit.h"

namespace korvelin {

namespace previous_route_ids {
constexpr int kSavedRoutes = 701, kRouteView = 702, kDelete = 704;
constexpr int kSavedRoutesFrame = 104, kRouteViewFrame = 105, kButtonsFrame = 107;
}  // namespace previous_route_ids

const ui::DialogTemplate& previousRouteTemplate();

// PREVIOUS_ROUTE: the name of the saved route chosen with Select, or nothing on Cancel.
std::optional<std::string> runPreviousRouteDialog(ui::Toolkit& toolkit, ui::Owner owner,
                                                  const std::string& homeDirectory, LoadedNavaids& navaids);

struct PreviousRouteState {
    const std::string& homeDirectory;
    AircraftState& aircraft;
    RouteRequest& request;
    LoadedNavaids& navaids;
};

// Runs the command. After Select has made the saved route the working route it calls
// `showMap` (when given) and returns true; a cancel or a refused aircraft ends it with
// false and leaves "ROUTE.DAT" as it was.
bool runPreviousRoute(ui::Toolkit& toolkit, ui::Owner owner, const PreviousRouteState& state,
                      const std::function<void()>& showMap);

}  // namespace korvelin
