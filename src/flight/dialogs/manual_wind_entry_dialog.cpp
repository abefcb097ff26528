/*
 * Builds and runs a dialog where each leg's wind is typed as a from-direction and a speed, in two
 * side-by-side grids of kRows / 2 rows each. setUp fills the row labels from the flagged route
 * records and fills the edits from the plan's stored winds. canClose reads every row back and
 * hands the rows to storeLegWinds, so the plan changes only when the dialog closes. The template
 * is built once and shared by every run.
 */
#include "flight/dialogs/manual_wind_entry_dialog.h"

#include "flight/plan_inputs.h"
#include "storage/conversions.h"

namespace korvelin {

namespace {

using namespace manual_wind_ids;

// Control ids step by two per row, counting rows from 1; for example, row 3's From edit is
// kFirstFrom + 4.
int fromId(int row) { return kFirstFrom + 2 * (row - 1); }
int atId(int row) { return kFirstAt + 2 * (row - 1); }

// Half of the rows, each a waypoint with its wind under "From" and "At".
ui::ControlDef column(int firstRow) {
    std::vector<ui::ControlDef> cells{ui::label(""), ui::label("From"), ui::label("At")};
    // Covers rows firstRow to firstRow + kRows / 2 - 1. Because the three headings come first, the
    // three-wide grid puts each row's label, From edit and At edit on one line.
    for (int i = firstRow; i < firstRow + kRows / 2; ++i) {
        cells.push_back(ui::text(kFirstLabel + i - 1).width(4));
        cells.push_back(ui::edit(fromId(i)).limit(kWindFromChars).width(4));
        cells.push_back(ui::edit(atId(i)).limit(kWindSpeedChars).width(3));
    }
    return ui::grid(3, std::move(cells));
}

class ManualWindEntryDialog final : public ui::Dialog {
public:
    ManualWindEntryDialog(const FlightRoute& route, int legCount, FlightPlan& plan)
        : route_(route), legCount_(legCount), plan_(plan) {}

    // Rows show the waypoints of every record but the last (row i starts leg i); every
    // row shows the stored wind of its leg.
    void setUp(ui::Controls& c) override {
        int row = 1;
        // Only flagged records label rows, in route order, and the last record never does.
        for (std::size_t k = 0; k + 1 < route_.size() && row <= kRows; ++k)
            if (route_.flagged(k)) c.setText(kFirstLabel + row++ - 1, route_.ident(k));
        for (int i = 1; i <= kRows; ++i) {
            const EnteredWind& wind = plan_.enteredWind[static_cast<std::size_t>(i)];
            c.setText(fromId(i), intToText(wind.fromDeg));
            c.setText(atId(i), intToText(wind.speed));
        }
    }

    bool canClose(ui::Controls& c) override {
        std::vector<WindRow> rows;
        // Every row up to kRows is read; storeLegWinds gets legCount_ alongside the rows.
        for (int i = 1; i <= kRows; ++i)
            rows.push_back({c.text(fromId(i), kWindFromChars), c.text(atId(i), kWindSpeedChars)});
        storeLegWinds(plan_, legCount_, rows);
        // No entry keeps the dialog open.
        return true;
    }

private:
    const FlightRoute& route_;
    int legCount_;
    FlightPlan& plan_;
};

}  // namespace

const ui::DialogTemplate& manualWindEntryTemplate() {
    static const ui::DialogTemplate kTemplate{
        "MANUAL_WIND_ENTRY",
        "MANUAL WIND ENTRY",
        {ui::row({column(1), column(kRows / 2 + 1)}), ui::buttons({ui::okButton()})}};
    return kTemplate;
}

void runManualWindEntry(ui::Toolkit& toolkit, ui::Owner owner, const FlightRoute& route, int legCount,
                        FlightPlan& plan) {
    ManualWindEntryDialog dialog(route, legCount, plan);
    toolkit.runDialog(owner, manualWindEntryTemplate(), dialog);
}

}  // namespace korvelin
