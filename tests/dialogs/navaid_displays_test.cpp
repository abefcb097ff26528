// The frequency and runway displays: every text of one navaid's column, and two
// navaids side by side each in its own column.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dialogs/navaid/frequency_display.h"
#include "dialogs/navaid/runway_display.h"
#include "support/scripted_toolkit.h"

namespace korvelin {
namespace {

using Texts = std::vector<std::pair<int, std::string>>;

// Compares each control's text as the dialog opened with it, naming the dialog and control id in
// any failure.
void expectTexts(const test::ShownDialog& dialog, const Texts& texts) {
    for (const auto& [id, text] : texts) EXPECT_EQ(dialog.atStart.text(id), text) << dialog.name << " " << id;
}

// Every frequency slot, ILS line and runway line filled: slot 1 holds "111.5", slot 14
// "124.5"; ILS k "ILS k", runway k "RWY k".
Navaid filled() {
    Navaid navaid;
    navaid.ident = "ABC";
    for (int slot = 1; slot <= kFrequencySlots; ++slot)
        navaid.frequencies[static_cast<std::size_t>(slot - 1)] = "1" + std::to_string(10 + slot) + ".5";
    for (int k = 1; k <= kIlsSlots; ++k)
        navaid.ils[static_cast<std::size_t>(k - 1)] = "ILS " + std::to_string(k);
    for (int k = 1; k <= kRunwaySlots; ++k)
        navaid.runways[static_cast<std::size_t>(k - 1)] = "RWY " + std::to_string(k);
    return navaid;
}

// Only the tower, the second approach slot, ILS 6 and runway 6.
Navaid sparse() {
    Navaid navaid;
    navaid.ident = "XY";
    // The freq constants are 1-based slot numbers, which is why one is subtracted to index the
    // array.
    navaid.frequencies[freq::kTower - 1] = "118.3";
    navaid.frequencies[freq::kApproach2 - 1] = "119.2";
    // Index 5 is the sixth ILS line, shown at kFirstIls + 5 in the displays.
    navaid.ils[5] = "I-XY 27";
    navaid.runways[5] = "18/36 3000x75 TURF";
    return navaid;
}

TEST(FrequencyDisplay, OneNavaid) {
    test::ScriptedToolkit ui;
    ui.expect("FREQ_DISPLAY").press(ui::kOk);
    runFreqDisplay(ui, ui::Owner(), filled());
    const test::ShownDialog& shown = ui.dialogs().at(0);
    EXPECT_EQ(shown.caption, "FREQUENCIES");
    using namespace freq_display_ids;
    // Services with two slots join them with three spaces: ATIS shows slots 1 and 2 as "111.5
    // 112.5"; single-slot services such as ground (slot 5) show their slot alone. The expected
    // texts fix the order ATIS, clearance, ground, tower, unicom, FSS, departure, approach, VOR,
    // NDB over slots 1–14.
    expectTexts(shown, {{kIdent, "ABC"},
                        {kAtis, "111.5   112.5"},
                        {kClearance, "113.5   114.5"},
                        {kGround, "115.5"},
                        {kTower, "116.5"},
                        {kUnicom, "117.5"},
                        {kFss, "118.5"},
                        {kDeparture, "119.5   120.5"},
                        {kApproach, "121.5   122.5"},
                        {kVor, "123.5"},
                        {kNdb, "124.5"},
                        {kFirstIls, "ILS 1"},
                        {kFirstIls + 5, "ILS 6"}});
}

// Each control of the second navaid's column has the id of the first column's control plus
// kNewOffset.
TEST(FrequencyDisplay, TwoNavaidsSideBySide) {
    test::ScriptedToolkit ui;
    ui.expect("FREQ_DISPLAY2").press(ui::kOk);
    runFreqDisplay2(ui, ui::Owner(), filled(), sparse());
    const test::ShownDialog& shown = ui.dialogs().at(0);
    EXPECT_EQ(shown.caption, "FREQUENCIES");
    using namespace freq_display2_ids;
    const int n = kNewOffset;
    // For the sparse navaid, an empty two-slot service still shows its three-space separator: ATIS
    // with both slots empty is "   ", and approach with only its second slot filled is "   119.2".
    // Empty single-slot services and ILS lines show "".
    expectTexts(shown, {{kAtis, "111.5   112.5"},
                        {kClearance, "113.5   114.5"},
                        {kGround, "115.5"},
                        {kTower, "116.5"},
                        {kUnicom, "117.5"},
                        {kFss, "118.5"},
                        {kDeparture, "119.5   120.5"},
                        {kApproach, "121.5   122.5"},
                        {kVor, "123.5"},
                        {kNdb, "124.5"},
                        {kIlsFirst, "ILS 1"},
                        {kIlsFirst + 5, "ILS 6"},
                        {kAtis + n, "   "},
                        {kTower + n, "118.3"},
                        {kApproach + n, "   119.2"},
                        {kVor + n, ""},
                        {kIlsFirst + n, ""},
                        {kIlsFirst + 5 + n, "I-XY 27"}});
}

// Both dialogs are scripted before either runs and are answered in that order, so dialog 0 is the
// single display and dialog 1 is the two-column one.
TEST(RunwayDisplay, OneNavaidAndTwoSideBySide) {
    test::ScriptedToolkit ui;
    ui.expect("RUNWAY_DISPLAY").press(ui::kOk);
    ui.expect("RUNWAY_DISPLAY2").press(ui::kOk);
    runRunwayDisplay(ui, ui::Owner(), sparse());
    runRunwayDisplay2(ui, ui::Owner(), filled(), sparse());
    EXPECT_EQ(ui.dialogs().at(0).caption, "RUNWAYS");
    // The sparse navaid's first runway line is empty and shows "", while its sixth shows the
    // filled text at kFirstRunway + 5.
    expectTexts(ui.dialogs().at(0), {{runway_display_ids::kIdent, "XY"},
                                     {runway_display_ids::kFirstRunway, ""},
                                     {runway_display_ids::kFirstRunway + 5, "18/36 3000x75 TURF"}});
    using namespace runway_display2_ids;
    EXPECT_EQ(ui.dialogs().at(1).caption, "RUNWAYS");
    expectTexts(ui.dialogs().at(1), {{kCurrentFirst, "RWY 1"},
                                     {kCurrentFirst + 5, "RWY 6"},
                                     {kNewFirst, ""},
                                     {kNewFirst + 5, "18/36 3000x75 TURF"}});
}

}  // namespace
}  // namespace korvelin
