#include "app/dialog_templates.h"

#include "app/setup_dialog.h"
#include "dialogs/navaid/frequency_display.h"
#include "dialogs/navaid/runway_display.h"
#include "flight/dialogs/aircraft_select_dialog.h"
#include "flight/dialogs/flight_plan_menu_dialog.h"
#include "flight/dialogs/forecast_dialog.h"
#include "flight/dialogs/manual_altitude_dialog.h"
#include "flight/dialogs/manual_wind_entry_dialog.h"
#include "flight/dialogs/wind_select_dialog.h"
#include "maintenance/dialogs/navaid_update_dialogs.h"
#include "map/dialogs/specifics_dialog.h"
#include "maintenance/dialogs/aircraft_entry.h"
#include "maintenance/dialogs/navaid_entry_dialogs.h"
#include "route/dialogs/lookup_dialogs.h"
#include "route/dialogs/new_route.h"
#include "route/dialogs/previous_route.h"

namespace korvelin {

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
