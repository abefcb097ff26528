// Every dialog template of the program is sound: unique ids, radio buttons in groups,
// limits only on edit boxes (the check both toolkits run when a dialog shows).

#include "app/dialog_templates.h"

#include <gtest/gtest.h>

#include <set>

#include "ui/template_check.h"

namespace korvelin {
namespace {

TEST(DialogTemplates, EveryTemplateIsSoundAndNamedOnce) {
    std::set<std::string> names;
    for (const ui::DialogTemplate* dialog : allDialogTemplates()) {
        EXPECT_EQ(ui::templateProblems(*dialog), std::vector<std::string>{}) << dialog->name;
        EXPECT_TRUE(names.insert(dialog->name).second) << "two templates named " << dialog->name;
    }
    EXPECT_TRUE(names.count("SETUP"));
}

}  // namespace
}  // namespace korvelin
