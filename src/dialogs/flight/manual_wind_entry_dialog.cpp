/*
 * Runs the shared leg entry dialog with From and At edits in each row and no destination row,
 * showing each leg's stored wind direction and speed.
 */
#include "dialogs/flight/manual_wind_entry_dialog.h"

#include "dialogs/flight/leg_entry_dialog.h"
#include "flight/plan_inputs.h"
#include "storage/conversions.h"

namespace korvelin {

namespace {

using namespace manual_wind_ids;

// Rows show the waypoints that start the legs (row i starts leg i).
const LegEntryForm& windForm() {
    // A row's two edits are interleaved, so row 2's From is 1352 and its At is 1353.
    static const LegEntryForm kForm{"MANUAL_WIND_ENTRY", "MANUAL WIND ENTRY", kFirstLabel,
                                    {{"From", kFirstFrom, 2, kWindFromChars, 4}, {"At", kFirstAt, 2, kWindSpeedChars, 3}},
                                    /*destinationRow=*/false};
    return kForm;
}

}  // namespace

const ui::DialogTemplate& manualWindEntryTemplate() {
    static const ui::DialogTemplate kTemplate = legEntryTemplate(windForm());
    return kTemplate;
}

void runManualWindEntry(ui::Toolkit& toolkit, ui::Owner owner, const FlightRoute& route, int legCount,
                        FlightPlan& plan) {
    const LegEntryActions actions{
        [](const LegEntry& entry) {
            return std::vector<std::string>{intToText(entry.wind.fromDeg), intToText(entry.wind.speed)};
        },
        [&](ui::Controls&, const LegEntryRows& rows) {
            // No check is made here: every row's two texts go to storeLegWinds as typed, so OK
            // always closes the dialog.
            std::vector<WindRow> winds;
            for (const std::vector<std::string>& row : rows) winds.push_back({row[0], row[1]});
            storeLegWinds(plan, legCount, winds);
            return true;
        }};
    runLegEntry(toolkit, owner, manualWindEntryTemplate(), windForm(), route, plan, actions);
}

}  // namespace korvelin
