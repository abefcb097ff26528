#pragma once
// Every dialog template of the program, so that checks can walk them all. A new
// dialog adds its template to the list in dialog_templates.cpp.

#include <vector>

#include "ui/dialog_template.h"

namespace korvelin {

std::vector<const ui::DialogTemplate*> allDialogTemplates();

}  // namespace korvelin
