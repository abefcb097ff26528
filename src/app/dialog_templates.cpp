#include "app/dialog_templates.h"

#include "app/setup_dialog.h"
#include "flight/aircraft_select_dialog.h"
#include "route/lookup_dialogs.h"
#include "route/new_route.h"

namespace korvelin {

std::vector<const ui::DialogTemplate*> allDialogTemplates() {
    return {
        &setupTemplate(),       &aircraftSelectTemplate(), &idEntryTemplate(),       &whichOneTemplate(),
        &stateSelectTemplate(), &databaseSelectTemplate(), &automaticMenuTemplate(), &navaidSearchTemplate(),
    };
}

}  // namespace korvelin
