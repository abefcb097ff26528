// The shell on the Qt backend, under the offscreen platform.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "app/dialog_templates.h"
#include "app/main_window.h"
#include "app/setup_dialog.h"
#include "dialogs/maintenance/navaid_update_dialogs.h"
#include "support/qt_application.h"
#include "support/temp_dir.h"
#include "ui/qt/qt_dialog.h"
#include "ui/qt/qt_toolkit.h"

namespace korvelin {
namespace {

// One menu entry as the tests compare it: its text with the '&' marks, its command id, and whether
// it is enabled.
struct Item {
    std::string text;
    int id;
    bool enabled;
    bool operator==(const Item&) const = default;
};

// A popup gives an entry with id 0 followed by its own items indented by two spaces; the recursion
// indents nested popups further.
std::vector<Item> itemsOf(const QList<QAction*>& actions) {
    std::vector<Item> items;
    for (QAction* action : actions) {
        if (QMenu* menu = action->menu()) {
            items.push_back({action->text().toStdString(), 0, action->isEnabled()});
            for (const Item& sub : itemsOf(menu->actions()))
                items.push_back({"  " + sub.text, sub.id, sub.enabled});
        } else {
            // The id comes from the action's data, where buildMenu() stored the command id.
            items.push_back({action->text().toStdString(), action->data().toInt(), action->isEnabled()});
        }
    }
    return items;
}

TEST(ShellOnQt, MainWindowBuildsWithItsMenu) {
    test::qtApplication();
    test::TempDir home;
    AppState state;
    state.session.homeDirectory = home.path();
    ui::qt::QtToolkit toolkit;
    MainWindow window(toolkit, state);
    // The host must be a QMainWindow, which shows that the Qt backend built it.
    auto* frame = dynamic_cast<QMainWindow*>(&window.host());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->windowTitle().toStdString(), "KORVELIN FOR WINDOWS   Ver. 4.2");

    const std::vector<Item> expected{
        {"&Flight Plan", 0, true},     {"  &New Route", 101, true},    {"  &Previous Route", 103, true},
        {"&Navaid Database", 0, true}, {"  &Add", 105, true},          {"  &Edit", 106, true},
        {"  &Delete", 107, true},     {"&Aircraft Database", 0, true}, {"  &Add", 108, true},
        {"  &Edit", 109, true},       {"&Utilities", 0, true},         {"  &Setup", 112, true},
        {"  Add Nav", 113, true},
    };
    // The comparison checks order as well as content. Exit is not in this list because
    // right-aligned items go to the corner bar.
    EXPECT_EQ(itemsOf(frame->menuBar()->actions()), expected);
    // Right-aligned items live in a QMenuBar set as the corner widget; qobject_cast gives null for
    // any other widget.
    auto* corner = qobject_cast<QMenuBar*>(frame->menuBar()->cornerWidget(Qt::TopRightCorner));
    ASSERT_NE(corner, nullptr) << "Exit sits at the right end of the menu bar";
    EXPECT_EQ(itemsOf(corner->actions()), (std::vector<Item>{{"&Exit", 114, true}}));
}

TEST(ShellOnQt, SetupTemplateBuildsEveryControl) {
    test::qtApplication();
    ui::Dialog logic;
    ui::qt::QtDialog dialog(nullptr, setupTemplate(), logic);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "KORVELIN FOR WINDOWS SETUP");
    int ids = 0;
    for (const ui::ControlDef* control : ui::allControls(setupTemplate())) {
        if (control->id == ui::kNoId) continue;
        ++ids;
        EXPECT_NE(dialog.control(control->id), nullptr) << control->id;
    }
    // Controls without an id, such as labels, are skipped and not counted.
    EXPECT_EQ(ids, 13) << "pilot, six units, four frames, OK and Cancel";
    // Miles and kilometres are expected to be radio buttons of one group, so checking kilometres
    // clears statute miles. Litres belong to another group and stay checked.
    dialog.setChecked(setup_ids::kStatuteMiles, true);
    dialog.setChecked(setup_ids::kKilometers, true);
    dialog.setChecked(setup_ids::kLiters, true);
    EXPECT_FALSE(dialog.checked(setup_ids::kStatuteMiles));
    EXPECT_TRUE(dialog.checked(setup_ids::kKilometers));
    EXPECT_TRUE(dialog.checked(setup_ids::kLiters));
}

// Every template of the program builds on Qt with a widget for each of its controls.
TEST(ShellOnQt, EveryTemplateBuilds) {
    test::qtApplication();
    // Each template gets its own logic and its own dialog, which are destroyed before the next
    // template is built.
    for (const ui::DialogTemplate* shown : allDialogTemplates()) {
        ui::Dialog logic;
        ui::qt::QtDialog dialog(nullptr, *shown, logic);
        for (const ui::ControlDef* control : ui::allControls(*shown)) {
            if (control->id != ui::kNoId) {
                EXPECT_NE(dialog.control(control->id), nullptr) << shown->name << " " << control->id;
            }
        }
    }
}

// The database update's dialogs: every control with an id is built.
TEST(ShellOnQt, DatabaseUpdateTemplatesBuildEveryControl) {
    test::qtApplication();
    ui::Dialog logic;
    // One logic object serves all five dialogs, which are built one after another.
    for (const ui::DialogTemplate* dialog : {&addNavTemplate(), &updateSetupTemplate(), &compareTemplate(),
                                             &freqDisplay2Template(), &runwayDisplay2Template()}) {
        ui::qt::QtDialog shown(nullptr, *dialog, logic);
        // The window title must match the template's caption text exactly.
        EXPECT_EQ(shown.windowTitle().toStdString(), dialog->caption);
        for (const ui::ControlDef* control : ui::allControls(*dialog)) {
            if (control->id == ui::kNoId) continue;
            EXPECT_NE(shown.control(control->id), nullptr) << dialog->name << " " << control->id;
        }
    }
}

}  // namespace
}  // namespace korvelin
