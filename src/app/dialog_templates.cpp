#include "app/dialog_templates.h"

#include "app/setup_dialog.h"
#include "flight/aircraft_select_dialog.h"
#include "maintenance/aircraft_entry.h"
#include "maintenance/navaid_entry_dialogs.h"
#include "route/lookup_dialogs.h"
#include "route/new_route.h"
#include "route/previous_route.h"

namespace korvelin {

std::vector<const ui::DialogTemplate*> allDialogTemplates() {
    return {
        &setupTemplate(),       &aircraftSelectTemplate(), &idEntryTemplate(),       &whichOneTemplate(),
        &stateSelectTemplate(), &databaseSelectTemplate(), &automaticMenuTemplate(), &navaidSearchTemplate(),
        // Saved routes, navaid and aircraft maintenance.
        &previousRouteTemplate(), &navaidEntryTemplate(), &navaidSelectTemplate(), &frequencyEntryTemplate(),
        &runwayEntryTemplate(), &aircraftEntryTemplate(), &editAircraftEntryTemplate(), &cruiseIasTemplate(),
    };
}

}  // namespace korvelin
