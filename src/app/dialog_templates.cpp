#include "app/dialog_templates.h"

#include "app/setup_dialog.h"

namespace korvelin {

std::vector<const ui::DialogTemplate*> allDialogTemplates() {
    return {
        &setupTemplate(),
    };
}

}  // namespace korvelin
