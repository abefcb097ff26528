#include "flight/dialogs/manual_altitude_dialog.h"

#include <algorithm>

#include "flight/plan_inputs.h"
#include "storage/conversions.h"

namespace korvelin {

namespace {

using namespace manual_altitude_ids;

// Half of the rows, each a waypoint and its altitude under one "Altitude" heading.
ui::ControlDef column(int firstRow) {
    std::vector<ui::ControlDef> cells{ui::label(""), ui::label("Altitude")};
    for (int i = firstRow; i < firstRow + kRows / 2; ++i) {
        cells.push_back(ui::text(kFirstLabel + i - 1).width(4));
        cells.push_back(ui::edit(kFirstEdit + i - 1).limit(kLegAltitudeChars).width(6));
    }
    return ui::grid(2, std::move(cells));
}

class ManualAltitudeDialog final : public ui::Dialog {
public:
    ManualAltitudeDialog(ui::Toolkit& toolkit, const FlightRoute& route, int legCount, FlightPlan& plan)
        : toolkit_(toolkit), route_(route), legCount_(legCount), plan_(plan) {}

    // Rows show the waypoints in file order, the destination included (row i starts
    // leg i); every row shows the stored altitude of its leg.
    void setUp(ui::Controls& c) override {
        int row = 1;
        for (std::size_t k = 0; k < route_.size() && row <= kRows; ++k)
            if (route_.flagged(k)) c.setText(kFirstLabel + row++ - 1, route_.ident(k));
        for (int i = 1; i <= kRows; ++i)
            c.setText(kFirstEdit + i - 1, intToText(plan_.enteredAltitudeFt[static_cast<std::size_t>(i)]));
    }

    bool canClose(ui::Controls& c) override {
        std::vector<std::string> rows;
        for (int i = 1; i <= kRows; ++i) rows.push_back(c.text(kFirstEdit + i - 1, kLegAltitudeChars));
        // Rows 2 to the leg count are stored: one above the limit keeps the dialog open.
        for (int i = 2; i <= std::min(legCount_, kRows); ++i)
            if (const std::optional<std::string> refusal =
                    altitudeAboveLimit(rows[static_cast<std::size_t>(i - 1)], kLegAltitudeChars)) {
                toolkit_.message(c.owner(), *refusal, "MANUAL ALTITUDE ENTRY");
                c.focus(kFirstEdit + i - 1);
                return false;
            }
        storeLegAltitudes(plan_, legCount_, rows);
        return true;
    }

private:
    ui::Toolkit& toolkit_;
    const FlightRoute& route_;
    int legCount_;
    FlightPlan& plan_;
};

}  // namespace

const ui::DialogTemplate& manualAltitudeTemplate() {
    static const ui::DialogTemplate kTemplate{
        "MANUAL_ALTITUDE",
        "MANUAL ALTITUDE ENTRY",
        {ui::row({column(1), column(kRows / 2 + 1)}), ui::buttons({ui::okButton()})}};
    return kTemplate;
}

void runManualAltitude(ui::Toolkit& toolkit, ui::Owner owner, const FlightRoute& route, int legCount,
                       FlightPlan& plan) {
    ManualAltitudeDialog dialog(toolkit, route, legCount, plan);
    toolkit.runDialog(owner, manualAltitudeTemplate(), dialog);
}

}  // namespace korvelin
