// The New Route command, from the aircraft list to the map.
#include "dialogs/flight/aircraft_select_dialog.h"
#include "dialogs/route/new_route.h"

namespace korvelin {

// Runs the steps in order and stops at the first one declined; the request is cleared first so
// nothing from an earlier route reaches AUTOMATIC_MENU.
bool runNewRoute(ui::Toolkit& toolkit, ui::Owner owner, const NewRouteState& state,
                 const std::function<void()>& showMap) {
    state.request.reset();
    if (!chooseAircraftToPlan(toolkit, owner, state.homeDirectory, state.aircraft)) return false;
    if (runAutomaticMenu(toolkit, owner, state.homeDirectory, state.navaids, state.navaid, state.request) !=
        ui::kOk)
        return false;
    if (!runNavaidSearch(toolkit, owner, state.homeDirectory, state.navaids, state.request)) return false;
    // An empty showMap is skipped, but the command still returns true.
    if (showMap) showMap();
    return true;
}

}  // namespace korvelin
