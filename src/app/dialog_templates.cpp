/*
 * Gathers a pointer to every dialog template, taken from the accessor functions of the setup,
 * flight, navaid, map, maintenance and route dialog headers, into one list so that template checks
 * can walk them all in one loop.
 */
#include "app/dialog_templates.h"

#include "app/setup_dialog.h"
#include "dialogs/navaid/frequency_display.h"
#include "dialogs/navaid/runway_display.h"
#include "dialogs/flight/aircraft_select_dialog.h"
#include "dialogs/flight/flight_plan_menu_dialog.h"
#include "dialogs/flight/forecast_dialog.h"
#include "dialogs/flight/manual_altitude_dialog.h"
#include "dialogs/flight/manual_wind_entry_dialog.h"
#include "dialogs/flight/wind_select_dialog.h"
#include "dialogs/maintenance/navaid_update_dialogs.h"
#include "dialogs/map/specifics_dialog.h"
#include "dialogs/maintenance/aircraft_entry.h"
#include "dialogs/maintenance/navaid_entry_dialogs.h"
#include "dialogs/route/lookup_dialogs.h"
#include "dialogs/route/new_route.h"
#include "dialogs/route/previous_route.h"

namespace korvelin {

// The vector is built anew on each call, and a template whose accessor is not called here is not
// part of it.
std::vector<const ui::DialogTemplate*> allDialogTemplates() {
    return {
        &setupTemplate(),          &aircraftSelectTemplate(),  &idEntryTemplate(),
        &whichOneTemplate(),       &stateSelectTemplate(),     &databaseSelectTemplate(),
        &automaticMenuTemplate(),  &navaidSearchTemplate(),    &windSelectTemplate(),
        &manualAltitudeTemplate(), &manualWindEntryTemplate(), &forecastTemplate(), &flightPlanMenuTemplate(),
        &specificsTemplate(),      &freqDisplayTemplate(),     &runwayDisplayTemplate(),
        &addNavTemplate(),         &updateSetupTemplate(),     &compareTemplate(),
        &freqDisplay2Template(),   &runwayDisplay2Template(),
        // Saved routes, navaid and aircraft maintenance.
        &previousRouteTemplate(), &navaidEntryTemplate(), &navaidSelectTemplate(), &frequencyEntryTemplate(),
        &runwayEntryTemplate(), &aircraftEntryTemplate(), &editAircraftEntryTemplate(), &cruiseIasTemplate(),
    };
}

}  // namespace korvelin
