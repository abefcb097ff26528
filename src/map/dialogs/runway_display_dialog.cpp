/*
 * Shows a navaid's identifier and its six runway lines in a dialog that is only read.
 * runRunwayDisplay pairs a RunwayDisplayDialog with the template, which is built once. setUp then
 * fills control kFirstRunway + k with runways[k].
 */
#include "map/dialogs/runway_display_dialog.h"

namespace korvelin {

namespace {

using namespace runway_display_ids;

class RunwayDisplayDialog final : public ui::Dialog {
public:
    explicit RunwayDisplayDialog(const Navaid& navaid) : navaid_(navaid) {}

    void setUp(ui::Controls& c) override {
        c.setText(kIdent, navaid_.ident);
        for (int k = 0; k < 6; ++k) c.setText(kFirstRunway + k, navaid_.runways[static_cast<std::size_t>(k)]);
    }

private:
    // A reference only: the navaid must outlive the dialog, which runRunwayDisplay ensures by
    // keeping both on the stack for the runDialog call.
    const Navaid& navaid_;
};

}  // namespace

const ui::DialogTemplate& runwayDisplayTemplate() {
    // The lambda runs once, on the first call. It puts the identifier first, then the six runway
    // texts in slot order, then the OK button.
    static const ui::DialogTemplate kTemplate = [] {
        std::vector<ui::ControlDef> controls{ui::text(kIdent).centred()};
        for (int k = 0; k < 6; ++k) controls.push_back(ui::text(kFirstRunway + k).width(22));
        controls.push_back(ui::buttons({ui::okButton()}));
        return ui::DialogTemplate{"RUNWAY_DISPLAY", "RUNWAYS", std::move(controls)};
    }();
    return kTemplate;
}

void runRunwayDisplay(ui::Toolkit& toolkit, ui::Owner owner, const Navaid& navaid) {
    RunwayDisplayDialog dialog(navaid);
    toolkit.runDialog(owner, runwayDisplayTemplate(), dialog);
}

}  // namespace korvelin
