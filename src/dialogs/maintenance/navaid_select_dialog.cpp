// NAVAID_SELECT: the navaid to edit or delete, chosen with the three lookups.
#include "dialogs/maintenance/navaid_entry_dialogs.h"
#include "dialogs/route/lookup_dialogs.h"

namespace korvelin {

namespace {

using namespace navaid_entry_ids;

// The dialog keeps the last navaid that any of the three lookups returned. A later lookup that
// finds one replaces it, and one that finds nothing leaves the earlier choice in place.
class NavaidSelectDialog final : public ui::Dialog {
public:
    NavaidSelectDialog(ui::Toolkit& toolkit, const NavaidSnapshot& navaids, NavaidState& current)
        : toolkit_(toolkit), navaids_(navaids), current_(current) {}

    void command(ui::Controls& c, int id) override {
        std::optional<NavaidEntry> found;
        // Any other id, such as OK or Cancel, leaves `found` empty, so the command returns without
        // touching the choice.
        if (id == kById)
            found = lookupByIdent(toolkit_, c.owner(), navaids_, current_, false, "Search ID Message");
        else if (id == kByState)
            found = lookupByState(toolkit_, c.owner(), navaids_, current_);
        else if (id == kByDatabase)
            found = lookupByDatabase(toolkit_, c.owner(), navaids_, current_);
        if (!found) return;
        chosen_ = ChosenNavaid{found->navaid(), found->ref};
        // The shown line comes from the shared NavaidState that the lookup was given, not from the
        // found entry itself.
        c.setText(kChosen, current_.currentLine);
    }

    // The dialog refuses to close through canClose until some lookup has chosen a navaid.
    bool canClose(ui::Controls&) override { return chosen_.has_value(); }

    const std::optional<ChosenNavaid>& chosen() const { return chosen_; }

private:
    ui::Toolkit& toolkit_;
    const NavaidSnapshot& navaids_;
    NavaidState& current_;
    std::optional<ChosenNavaid> chosen_;
};

}  // namespace

const ui::DialogTemplate& navaidSelectTemplate() {
    static const ui::DialogTemplate kTemplate{
        "NAVAID_SELECT",
        "SELECT NAVAID",
        {
            ui::frame(ui::kNoId, "Navaid", {ui::text(kChosen).width(50)}),
            ui::buttons({ui::button(kById, "ID"), ui::button(kByState, "State"), ui::button(kByDatabase, "Database"),
                         ui::okButton(), ui::cancelButton()}),
        }};
    return kTemplate;
}

std::optional<ChosenNavaid> runNavaidSelect(ui::Toolkit& toolkit, ui::Owner owner, const NavaidSnapshot& navaids,
                                            NavaidState& current) {
    NavaidSelectDialog dialog(toolkit, navaids, current);
    // Any result other than kOk gives nothing, even when a navaid had already been chosen.
    if (toolkit.runDialog(owner, navaidSelectTemplate(), dialog) != ui::kOk) return std::nullopt;
    return dialog.chosen();
}

}  // namespace korvelin
