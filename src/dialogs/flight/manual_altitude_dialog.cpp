/*
 * Runs the shared leg entry dialog with one Altitude edit per row and a destination row, each row
 * showing its leg's stored altitude. OK checks the rows of legs 2 to the leg count against
 * altitudeAboveLimit. When none is refused, OK passes all 16 row texts to storeLegAltitudes.
 */
#include "dialogs/flight/manual_altitude_dialog.h"

#include <algorithm>

#include "dialogs/flight/leg_entry_dialog.h"
#include "flight/plan_inputs.h"
#include "storage/conversions.h"

namespace korvelin {

namespace {

using namespace manual_altitude_ids;

constexpr const char* kCaption = "MANUAL ALTITUDE ENTRY";

// Rows show the waypoints in file order, the destination included (row i starts leg i).
const LegEntryForm& altitudeForm() {
    static const LegEntryForm kForm{"MANUAL_ALTITUDE", kCaption, kFirstLabel,
                                    {{"Altitude", kFirstEdit, 1, kLegAltitudeChars, 6}},
                                    /*destinationRow=*/true};
    return kForm;
}

}  // namespace

const ui::DialogTemplate& manualAltitudeTemplate() {
    // Built once, on the first call, from the same form that the dialog run uses.
    static const ui::DialogTemplate kTemplate = legEntryTemplate(altitudeForm());
    return kTemplate;
}

void runManualAltitude(ui::Toolkit& toolkit, ui::Owner owner, const FlightRoute& route, int legCount,
                       FlightPlan& plan) {
    const LegEntryActions actions{
        [](const LegEntry& entry) { return std::vector<std::string>{intToText(entry.altitudeFt)}; },
        [&](ui::Controls& c, const LegEntryRows& rows) {
            std::vector<std::string> altitudes;
            for (const std::vector<std::string>& row : rows) altitudes.push_back(row[0]);
            // Rows 2 to the leg count are stored: one above the limit keeps the dialog open.
            for (int i = 2; i <= std::min(legCount, kRows); ++i)
                if (const std::optional<std::string> refusal =
                        altitudeAboveLimit(altitudes[static_cast<std::size_t>(i - 1)], kLegAltitudeChars)) {
                    // With legCount 3, rows 2 and 3 are checked; with 20, the check stops at row
                    // 16. The first refused row gets the message and the focus, and its edit id is
                    // kFirstEdit + i − 1 because the ids step by 1.
                    toolkit.message(c.owner(), *refusal, kCaption);
                    c.focus(kFirstEdit + i - 1);
                    return false;
                }
            storeLegAltitudes(plan, legCount, altitudes);
            return true;
        }};
    runLegEntry(toolkit, owner, manualAltitudeTemplate(), altitudeForm(), route, plan, actions);
}

}  // namespace korvelin
