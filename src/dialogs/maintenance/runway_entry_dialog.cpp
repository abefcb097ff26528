// RUNWAY_ENTRY: a navaid's six runway lines.
#include "dialogs/maintenance/navaid_entry_dialogs.h"

namespace korvelin {

namespace {

using namespace navaid_entry_ids;

constexpr int kRunwaySlots = 6;
constexpr std::size_t kRunwayChars = 20;

// Maps the 1-based slot to its box. For example, slot 3 gives 490 + 3 - 1 = 492, and slots 1 to 6
// use boxes 490 to 495.
int runwayBox(int k) { return kFirstRunwayBox + k - 1; }

class RunwayEntryDialog final : public ui::Dialog {
public:
    RunwayEntryDialog(NavaidEntryTexts& texts, const NavaidRecord* stored) : texts_(texts), stored_(stored) {}

    void setUp(ui::Controls& c) override {
        using namespace entry_text;
        // Pending texts take precedence over the stored record, so reopening the dialog during one
        // entry shows what was typed before. With neither, the boxes stay empty.
        if (anyFilled(texts_, kFirstRunway, kLastRunway)) {
            for (int k = 1; k <= kRunwaySlots; ++k) c.setText(runwayBox(k), texts_[kRunway1 + k - 1]);
        } else if (stored_) {
            // The record's Runway array is 0-based while the slots are 1-based.
            for (int k = 1; k <= kRunwaySlots; ++k) c.setText(runwayBox(k), stored_->Runway[k - 1].view());
        }
    }

    // OK always closes. All six boxes, blanks included, overwrite texts kRunway1 to kRunway1 + 5,
    // each read up to 20 characters.
    bool canClose(ui::Controls& c) override {
        for (int k = 1; k <= kRunwaySlots; ++k)
            texts_[entry_text::kRunway1 + k - 1] = c.text(runwayBox(k), kRunwayChars);
        return true;
    }

private:
    NavaidEntryTexts& texts_;
    const NavaidRecord* stored_;
};

// The box limit and the read limit share kRunwayChars, so nothing typed is cut off when canClose
// reads it.
ui::ControlDef runwayBoxDef(int k) { return ui::edit(runwayBox(k)).limit(kRunwayChars).width(22); }

}  // namespace

const ui::DialogTemplate& runwayEntryTemplate() {
    static const ui::DialogTemplate kTemplate{
        "RUNWAY_ENTRY",
        "RUNWAYS",
        {
            ui::frame(ui::kNoId, "Runways",
                      {runwayBoxDef(1), runwayBoxDef(2), runwayBoxDef(3), runwayBoxDef(4), runwayBoxDef(5),
                       runwayBoxDef(6)}),
            ui::buttons({ui::okButton(), ui::cancelButton()}),
        }};
    return kTemplate;
}

int runRunwayEntry(ui::Toolkit& toolkit, ui::Owner owner, NavaidEntryTexts& texts, const NavaidRecord* stored) {
    RunwayEntryDialog dialog(texts, stored);
    return toolkit.runDialog(owner, runwayEntryTemplate(), dialog);
}

}  // namespace korvelin
