// ADD_NAV: opens SETUP2 while it is set up, runs the update, and then shows how it
// ended.
#include "dialogs/maintenance/navaid_update_dialogs.h"

namespace korvelin {

namespace {

// ADD_NAV is not shown yet while it is set up: the dialogs and questions of the update
// belong to its owner, so that they are placed over the main window.
class AddNavDialog final : public ui::Dialog {
public:
    AddNavDialog(ui::Toolkit& toolkit, ui::Owner owner) : toolkit_(toolkit), owner_(owner) {}

    void setUp(ui::Controls& c) override {
        const std::optional<UpdateDirectories> directories = runUpdateSetupDialog(toolkit_, owner_);
        if (!directories) {
            c.setText(add_nav_ids::kStatus, "ADD NAV Aborted");
            return;
        }
        DialogUpdateQuestions questions(toolkit_, owner_);
        if (updateNavaidDatabase(directories->current, directories->newer, questions).identical)
            toolkit_.message(owner_, "All Navaid Database Files are Identical", "Search Message");
        // Also after an Abort inside the update.
        c.setText(add_nav_ids::kStatus, "ADD NAV Complete");
        updated_ = directories->current;
    }

    std::optional<std::string> updated_;

private:
    ui::Toolkit& toolkit_;
    ui::Owner owner_;
};

}  // namespace

const ui::DialogTemplate& addNavTemplate() {
    static const ui::DialogTemplate kAddNav{"ADD_NAV",
                                            "ADD NAV",
                                            {
                                                ui::text(add_nav_ids::kStatus).centred().width(28),
                                                ui::buttons({ui::okButton()}),
                                            }};
    return kAddNav;
}

bool DialogUpdateQuestions::addNewNavaid(const NavaidRecord& found) {
    const std::string text =
        "ADD " + found.Ident.text() + " " + found.Name.text() + ", " + found.State.text() + "?";
    return toolkit_.message(owner_, text, "NEW NAVAID FOUND", ui::MessageButtons::YesNo,
                            ui::MessageIcon::Question) == ui::MessageResult::Yes;
}

ChangedAnswer DialogUpdateQuestions::changedNavaid(const NavaidRecord& current, const NavaidRecord& found) {
    return runCompareDialog(toolkit_, owner_, current, found);
}

std::optional<std::string> runAddNav(ui::Toolkit& toolkit, ui::Owner owner) {
    AddNavDialog dialog(toolkit, owner);
    toolkit.runDialog(owner, addNavTemplate(), dialog);
    return dialog.updated_;
}

}  // namespace korvelin
