// The Previous Route command, from the aircraft list to the map.
#include "dialogs/flight/aircraft_select_dialog.h"
#include "dialogs/route/previous_route.h"
#include "storage/route_files.h"

namespace korvelin {

bool runPreviousRoute(ui::Toolkit& toolkit, ui::Owner owner, const PreviousRouteState& state,
                      const std::function<void()>& showMap) {
    state.request.reset();
    if (!chooseAircraftToPlan(toolkit, owner, state.homeDirectory, state.aircraft)) return false;
    const std::optional<std::string> name = runPreviousRouteDialog(toolkit, owner, state.homeDirectory, state.navaids);
    // An empty name is treated like Cancel.
    if (!name || name->empty()) return false;
    // Copies the saved route into the working route; Select already checked that the route could
    // be read.
    SavedRoutes(state.homeDirectory).load(*name, WorkingRoute(state.homeDirectory));
    if (showMap) showMap();
    return true;
}

}  // namespace korvelin
