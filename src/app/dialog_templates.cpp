#include "app/dialog_templates.h"

#include "app/setup_dialog.h"
#include "flight/aircraft_select_dialog.h"
#include "flight/flight_plan_menu_dialog.h"
#include "flight/forecast_dialog.h"
#include "flight/manual_altitude_dialog.h"
#include "flight/manual_wind_entry_dialog.h"
#include "flight/wind_select_dialog.h"
#include "maintenance/navaid_update_dialogs.h"
#include "map/freq_display_dialog.h"
#include "map/runway_display_dialog.h"
#include "map/specifics_dialog.h"
#include "maintenance/aircraft_entry.h"
#include "maintenance/navaid_entry_dialogs.h"
#include "route/lookup_dialogs.h"
#include "route/new_route.h"
#include "route/previous_route.h"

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
