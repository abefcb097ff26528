// FREQ_DISPLAY2: the frequencies and ILS lines of a navaid in the current and in the
// new database, side by side. It only shows them.
#include "maintenance/dialogs/navaid_update_dialogs.h"

namespace korvelin {

namespace {

using namespace freq_display2_ids;

// Puts the two slots of a pair into one box, three spaces apart; the boxes of pairs are 15 wide,
// which is two 6-character slots plus the gap.
std::string pair(const Str<6>& first, const Str<6>& second) { return first.text() + "   " + second.text(); }

// Fills one column. Every box of the second column has the id of its first-column box plus
// kNewOffset, so `offset` is 0 for the current navaid and kNewOffset for the new one.
void show(ui::Controls& c, int offset, const NavaidRecord& r) {
    // The freq:: slot numbers count from 1, so slot k lives in Freq[k - 1].
    auto slot = [&r](int k) -> const Str<6>& { return r.Freq[k - 1]; };
    // ATIS, clearance, departure and approach have two slots each, shown together; every other
    // kind has one.
    c.setText(kAtis + offset, pair(slot(freq::kAtis1), slot(freq::kAtis2)));
    c.setText(kClearance + offset, pair(slot(freq::kClearance1), slot(freq::kClearance2)));
    c.setText(kGround + offset, slot(freq::kGround).view());
    c.setText(kTower + offset, slot(freq::kTower).view());
    c.setText(kUnicom + offset, slot(freq::kUnicom).view());
    c.setText(kFss + offset, slot(freq::kFss).view());
    c.setText(kDeparture + offset, pair(slot(freq::kDeparture1), slot(freq::kDeparture2)));
    c.setText(kApproach + offset, pair(slot(freq::kApproach1), slot(freq::kApproach2)));
    c.setText(kVor + offset, slot(freq::kVor).view());
    c.setText(kNdb + offset, slot(freq::kNdb).view());
    // The six ILS lines go to the six consecutive ids that begin at kIlsFirst.
    for (int k = 0; k < 6; ++k) c.setText(kIlsFirst + k + offset, r.Ils[k].view());
}

// Holds only references, so both records must outlive the dialog; runFreqDisplay2 keeps the dialog
// on its stack for its one runDialog call.
class FreqDisplay2Dialog final : public ui::Dialog {
public:
    FreqDisplay2Dialog(const NavaidRecord& current, const NavaidRecord& found)
        : current_(current), found_(found) {}
    void setUp(ui::Controls& c) override {
        show(c, 0, current_);
        show(c, kNewOffset, found_);
    }

private:
    const NavaidRecord& current_;
    const NavaidRecord& found_;
};

// Builds one column. Every box id gets `o` added, so the same layout serves both columns with ids
// that match what show() writes to.
ui::ControlDef column(const std::string& title, int o) {
    return ui::frame(
        ui::kNoId, title,
        {
            ui::row({ui::label("ATIS:"), ui::text(kAtis + o).width(15)}),
            ui::frame(ui::kNoId, "Communication",
                      {ui::label("Clearance:"), ui::text(kClearance + o).width(15), ui::label("Ground:"),
                       ui::text(kGround + o).width(6), ui::label("Tower:"), ui::text(kTower + o).width(6),
                       ui::label("Departure:"), ui::text(kDeparture + o).width(15), ui::label("Approach:"),
                       ui::text(kApproach + o).width(15), ui::label("Unicom:"),
                       ui::text(kUnicom + o).width(6), ui::label("FSS:"), ui::text(kFss + o).width(6)},
                      2),
            ui::frame(ui::kNoId, "Navigation",
                      {ui::label("VOR:"), ui::text(kVor + o).width(6), ui::label("NDB:"),
                       ui::text(kNdb + o).width(6)},
                      2),
            // Filled row by row: ILS 1 to 3 down the left, 4 to 6 down the right.
            ui::frame(ui::kNoId, "ILS",
                      {ui::text(kIlsFirst + o).width(20), ui::text(kIlsFirst + 3 + o).width(20),
                       ui::text(kIlsFirst + 1 + o).width(20), ui::text(kIlsFirst + 4 + o).width(20),
                       ui::text(kIlsFirst + 2 + o).width(20), ui::text(kIlsFirst + 5 + o).width(20)},
                      2),
        });
}

}  // namespace

// Built on the first call and kept for the rest of the run; its two columns are made with offsets
// 0 and kNewOffset, as setUp expects.
const ui::DialogTemplate& freqDisplay2Template() {
    static const ui::DialogTemplate kFreqDisplay2{
        "FREQ_DISPLAY2",
        "FREQUENCIES",
        {
            ui::row({column("Current Navaid", 0), column("New Navaid", kNewOffset)}),
            ui::buttons({ui::okButton()}),
        }};
    return kFreqDisplay2;
}

void runFreqDisplay2(ui::Toolkit& toolkit, ui::Owner owner, const NavaidRecord& current,
                     const NavaidRecord& found) {
    FreqDisplay2Dialog dialog(current, found);
    toolkit.runDialog(owner, freqDisplay2Template(), dialog);
}

}  // namespace korvelin
