// RUNWAY_DISPLAY2: the six runway lines of a navaid in the current and in the new
// database, side by side. It only shows them.
#include "maintenance/dialogs/navaid_update_dialogs.h"

namespace korvelin {

namespace {

using namespace runway_display2_ids;

// Unlike the frequency dialog, each column has its own first id instead of an offset, and runway
// slot k goes to box first + k.
class RunwayDisplay2Dialog final : public ui::Dialog {
public:
    RunwayDisplay2Dialog(const NavaidRecord& current, const NavaidRecord& found)
        : current_(current), found_(found) {}
    void setUp(ui::Controls& c) override {
        for (int k = 0; k < 6; ++k) {
            c.setText(kCurrentFirst + k, current_.Runway[k].view());
            c.setText(kNewFirst + k, found_.Runway[k].view());
        }
    }

private:
    const NavaidRecord& current_;
    const NavaidRecord& found_;
};

// Six boxes, 20 characters wide, with ids first to first + 5, one for each runway slot in order.
ui::ControlDef column(const std::string& title, int first) {
    std::vector<ui::ControlDef> lines;
    for (int k = 0; k < 6; ++k) lines.push_back(ui::text(first + k).width(20));
    return ui::frame(ui::kNoId, title, std::move(lines));
}

}  // namespace

// Built once; the first ids given to column() must match the ones setUp writes to.
const ui::DialogTemplate& runwayDisplay2Template() {
    static const ui::DialogTemplate kRunwayDisplay2{
        "RUNWAY_DISPLAY2",
        "RUNWAYS",
        {
            ui::row({column("Current Navaid", kCurrentFirst), column("New Navaid", kNewFirst)}),
            ui::buttons({ui::okButton()}),
        }};
    return kRunwayDisplay2;
}

void runRunwayDisplay2(ui::Toolkit& toolkit, ui::Owner owner, const NavaidRecord& current,
                       const NavaidRecord& found) {
    RunwayDisplay2Dialog dialog(current, found);
    toolkit.runDialog(owner, runwayDisplay2Template(), dialog);
}

}  // namespace korvelin
