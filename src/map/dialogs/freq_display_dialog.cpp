/*
 * Shows a navaid's frequencies and its six ILS lines in a dialog that is only read.
 * freqDisplayTemplate builds the control layout once and keeps it. runFreqDisplay wraps the navaid
 * in a FreqDisplayDialog and hands both to the toolkit. setUp then writes each frequency slot into
 * the control whose id matches it in freq_display_ids.
 */
#include "map/dialogs/freq_display_dialog.h"

namespace korvelin {

namespace {

using namespace freq_display_ids;

// Both helpers return the navaid's text for a slot unchanged; an empty slot gives an empty text.
const std::string& slot(const Navaid& navaid, int k) { return navaid.frequency(k); }
// Two slots of one kind, joined by three blanks.
std::string slots(const Navaid& navaid, int k) { return slot(navaid, k) + "   " + slot(navaid, k + 1); }

// Holds only a reference to the navaid, so the navaid must outlive the dialog; runFreqDisplay
// keeps the dialog alive only until runDialog returns.
class FreqDisplayDialog final : public ui::Dialog {
public:
    explicit FreqDisplayDialog(const Navaid& navaid) : navaid_(navaid) {}

    void setUp(ui::Controls& c) override {
        c.setText(kIdent, navaid_.ident);
        // slots(k) reads slots k and k + 1, so each two-slot kind (ATIS, clearance, departure,
        // approach) must have its second slot right after its first.
        c.setText(kAtis, slots(navaid_, freq::kAtis1));
        c.setText(kClearance, slots(navaid_, freq::kClearance1));
        c.setText(kGround, slot(navaid_, freq::kGround));
        c.setText(kTower, slot(navaid_, freq::kTower));
        c.setText(kUnicom, slot(navaid_, freq::kUnicom));
        c.setText(kFss, slot(navaid_, freq::kFss));
        c.setText(kDeparture, slots(navaid_, freq::kDeparture1));
        c.setText(kApproach, slots(navaid_, freq::kApproach1));
        c.setText(kVor, slot(navaid_, freq::kVor));
        c.setText(kNdb, slot(navaid_, freq::kNdb));
        // Control kFirstIls + k shows ils[k] for k from 0 to 5, so all six ILS control ids follow
        // kFirstIls in order.
        for (int k = 0; k < 6; ++k) c.setText(kFirstIls + k, navaid_.ils[static_cast<std::size_t>(k)]);
    }

private:
    const Navaid& navaid_;
};

// Every value in the communication and navigation grids has the same width; the ILS texts use
// width 20 instead.
ui::ControlDef value(int id) { return ui::text(id).width(16); }

}  // namespace

// Built on the first call only and returned by reference after that. Each two-column grid holds
// label and value pairs, one pair to a row. The six ILS texts therefore fill three rows of two.
const ui::DialogTemplate& freqDisplayTemplate() {
    static const ui::DialogTemplate kTemplate{
        "FREQ_DISPLAY",
        "FREQUENCIES",
        {
            ui::text(kIdent).centred(),
            ui::frame(ui::kNoId, "Communication",
                      {ui::grid(2, {ui::label("ATIS:"), value(kAtis), ui::label("Clearance:"),
                                    value(kClearance), ui::label("Ground:"), value(kGround),
                                    ui::label("Tower:"), value(kTower), ui::label("Unicom:"), value(kUnicom),
                                    ui::label("FSS:"), value(kFss), ui::label("Departure:"),
                                    value(kDeparture), ui::label("Approach:"), value(kApproach)})}),
            ui::frame(ui::kNoId, "Navigation",
                      {ui::grid(2, {ui::label("VOR:"), value(kVor), ui::label("NDB:"), value(kNdb)})}),
            ui::frame(ui::kNoId, "ILS",
                      {ui::grid(2, {ui::text(kFirstIls).width(20), ui::text(kFirstIls + 1).width(20),
                                    ui::text(kFirstIls + 2).width(20), ui::text(kFirstIls + 3).width(20),
                                    ui::text(kFirstIls + 4).width(20), ui::text(kFirstIls + 5).width(20)})}),
            ui::buttons({ui::okButton()}),
        }};
    return kTemplate;
}

void runFreqDisplay(ui::Toolkit& toolkit, ui::Owner owner, const Navaid& navaid) {
    FreqDisplayDialog dialog(navaid);
    toolkit.runDialog(owner, freqDisplayTemplate(), dialog);
}

}  // namespace korvelin
