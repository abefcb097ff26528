// One dialog fills both runway displays: each navaid's column by its own control ids.
#include "dialogs/navaid/runway_display.h"

#include <vector>

namespace korvelin {

namespace {

// The control ids of one navaid's column: its identifier (none in RUNWAY_DISPLAY2) and
// the first of its six runway lines.
struct RunwayColumn {
    // ui::kNoId when the column has no identifier line; setUp then skips writing it.
    int ident;
    int firstRunway;
};

// Collects the columns registered by show before the dialog runs, and setUp fills all of them at
// once, so every show call must come before runDialog.
class RunwayDisplayDialog final : public ui::Dialog {
public:
    // Keeps only the navaid's address, so the navaid must outlive the dialog run, as the callers'
    // reference parameters do.
    void show(const RunwayColumn& column, const Navaid& navaid) { columns_.push_back({column, &navaid}); }

    void setUp(ui::Controls& c) override {
        for (const auto& [ids, navaid] : columns_) {
            if (ids.ident != ui::kNoId) c.setText(ids.ident, navaid->ident);
            // Writes one line per runway the navaid has, at firstRunway + k; e.g. three runways
            // fill firstRunway to firstRunway + 2 and later slots keep their template text.
            for (std::size_t k = 0; k < navaid->runways.size(); ++k)
                c.setText(ids.firstRunway + static_cast<int>(k), navaid->runways[k]);
        }
    }

private:
    struct Shown {
        RunwayColumn ids;
        const Navaid* navaid;
    };
    std::vector<Shown> columns_;
};

// Builds one titled frame of kRunwaySlots text lines with consecutive ids from `first`; the
// current column starts at 650 and the new one at 656, so their six ids each do not overlap.
ui::ControlDef pairColumnControls(const std::string& title, int first) {
    std::vector<ui::ControlDef> lines;
    for (int k = 0; k < kRunwaySlots; ++k) lines.push_back(ui::text(first + k).width(20));
    return ui::frame(ui::kNoId, title, std::move(lines));
}

}  // namespace

const ui::DialogTemplate& runwayDisplayTemplate() {
    using namespace runway_display_ids;
    // Built once on the first call and reused: the identifier line first, then the runway lines at
    // kFirstRunway + k.
    static const ui::DialogTemplate kTemplate = [] {
        std::vector<ui::ControlDef> controls{ui::text(kIdent).centred()};
        for (int k = 0; k < kRunwaySlots; ++k) controls.push_back(ui::text(kFirstRunway + k).width(22));
        controls.push_back(ui::buttons({ui::okButton()}));
        return ui::DialogTemplate{"RUNWAY_DISPLAY", "RUNWAYS", std::move(controls)};
    }();
    return kTemplate;
}

const ui::DialogTemplate& runwayDisplay2Template() {
    using namespace runway_display2_ids;
    static const ui::DialogTemplate kTemplate{
        "RUNWAY_DISPLAY2",
        "RUNWAYS",
        {
            ui::row({pairColumnControls("Current Navaid", kCurrentFirst),
                     pairColumnControls("New Navaid", kNewFirst)}),
            ui::buttons({ui::okButton()}),
        }};
    return kTemplate;
}

void runRunwayDisplay(ui::Toolkit& toolkit, ui::Owner owner, const Navaid& navaid) {
    RunwayDisplayDialog dialog;
    // The single display shows the identifier; the side-by-side one passes ui::kNoId because its
    // columns have no identifier line.
    dialog.show({runway_display_ids::kIdent, runway_display_ids::kFirstRunway}, navaid);
    toolkit.runDialog(owner, runwayDisplayTemplate(), dialog);
}

void runRunwayDisplay2(ui::Toolkit& toolkit, ui::Owner owner, const Navaid& current, const Navaid& found) {
    RunwayDisplayDialog dialog;
    dialog.show({ui::kNoId, runway_display2_ids::kCurrentFirst}, current);
    dialog.show({ui::kNoId, runway_display2_ids::kNewFirst}, found);
    toolkit.runDialog(owner, runwayDisplay2Template(), dialog);
}

}  // namespace korvelin
