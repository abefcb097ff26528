// FREQUENCY_ENTRY: a navaid's fourteen frequencies and six ILS lines.
#include "dialogs/maintenance/navaid_entry_dialogs.h"

namespace korvelin {

namespace {

using namespace navaid_entry_ids;

// Slot counts and the characters read back from each box. The template limits the boxes to the
// same counts.
constexpr int kFrequencySlots = 14, kIlsSlots = 6;
constexpr std::size_t kFrequencyChars = 6, kIlsChars = 20;

// Slot numbers k start at 1 and the box ids are consecutive: k = 1 gives kFirstFrequencyBox and k
// = 14 gives kFirstFrequencyBox + 13. ilsBox works the same way from kFirstIlsBox.
int frequencyBox(int k) { return kFirstFrequencyBox + k - 1; }
int ilsBox(int k) { return kFirstIlsBox + k - 1; }

// Edits the pending texts shared with NAVAID_ENTRY, not the stored record. stored is null when a
// new navaid is being added.
class FrequencyEntryDialog final : public ui::Dialog {
public:
    FrequencyEntryDialog(NavaidEntryTexts& texts, const NavaidRecord* stored) : texts_(texts), stored_(stored) {}

    // If anyFilled finds text in the pending range kFirstFrequency to kLastFrequency, the pending
    // texts are shown, so reopening the dialog shows what was entered before. Otherwise the stored
    // record is shown. With neither, the boxes stay empty.
    void setUp(ui::Controls& c) override {
        using namespace entry_text;
        if (anyFilled(texts_, kFirstFrequency, kLastFrequency)) {
            for (int k = 1; k <= kFrequencySlots; ++k) c.setText(frequencyBox(k), texts_[kFreq1 + k - 1]);
            for (int k = 1; k <= kIlsSlots; ++k) c.setText(ilsBox(k), texts_[kIls1 + k - 1]);
        } else if (stored_) {
            for (int k = 1; k <= kFrequencySlots; ++k) c.setText(frequencyBox(k), stored_->Freq[k - 1].view());
            for (int k = 1; k <= kIlsSlots; ++k) c.setText(ilsBox(k), stored_->Ils[k - 1].view());
        }
    }

    // Copies all twenty boxes into the pending texts and always closes. Nothing reaches the
    // database here; NAVAID_ENTRY saves the texts when its own OK succeeds.
    bool canClose(ui::Controls& c) override {
        using namespace entry_text;
        for (int k = 1; k <= kFrequencySlots; ++k) texts_[kFreq1 + k - 1] = c.text(frequencyBox(k), kFrequencyChars);
        for (int k = 1; k <= kIlsSlots; ++k) texts_[kIls1 + k - 1] = c.text(ilsBox(k), kIlsChars);
        return true;
    }

private:
    NavaidEntryTexts& texts_;
    const NavaidRecord* stored_;
};

// An edit box for frequency slot k, limited to kFrequencyChars characters.
ui::ControlDef frequencyBoxDef(int k) { return ui::edit(frequencyBox(k)).limit(kFrequencyChars).width(8); }

}  // namespace

// The labels pair with slots 1 to 14 in order, two pairs to a grid line. The ILS frame holds the
// six ILS boxes in two columns.
const ui::DialogTemplate& frequencyEntryTemplate() {
    static const ui::DialogTemplate kTemplate{
        "FREQUENCY_ENTRY",
        "FREQUENCIES",
        {
            ui::grid(4,
                     {
                         ui::label("ATIS:"), frequencyBoxDef(1), ui::label("ATIS:"), frequencyBoxDef(2),
                         ui::label("Clearence:"), frequencyBoxDef(3), ui::label("Clearence:"), frequencyBoxDef(4),
                         ui::label("Ground:"), frequencyBoxDef(5), ui::label("Tower:"), frequencyBoxDef(6),
                         ui::label("Unicom:"), frequencyBoxDef(7), ui::label("FSS:"), frequencyBoxDef(8),
                         ui::label("Depart:"), frequencyBoxDef(9), ui::label("Depart:"), frequencyBoxDef(10),
                         ui::label("Approach:"), frequencyBoxDef(11), ui::label("Approach:"), frequencyBoxDef(12),
                         ui::label("VOR:"), frequencyBoxDef(13), ui::label("NDB:"), frequencyBoxDef(14),
                     }),
            ui::frame(ui::kNoId, "ILS",
                      {
                          ui::edit(ilsBox(1)).limit(kIlsChars).width(20),
                          ui::edit(ilsBox(2)).limit(kIlsChars).width(20),
                          ui::edit(ilsBox(3)).limit(kIlsChars).width(20),
                          ui::edit(ilsBox(4)).limit(kIlsChars).width(20),
                          ui::edit(ilsBox(5)).limit(kIlsChars).width(20),
                          ui::edit(ilsBox(6)).limit(kIlsChars).width(20),
                      },
                      2),
            ui::buttons({ui::okButton(), ui::cancelButton()}),
        }};
    return kTemplate;
}

// stored may be null. The caller treats kOk as "frequencies entered".
int runFrequencyEntry(ui::Toolkit& toolkit, ui::Owner owner, NavaidEntryTexts& texts,
                      const NavaidRecord* stored) {
    FrequencyEntryDialog dialog(texts, stored);
    return toolkit.runDialog(owner, frequencyEntryTemplate(), dialog);
}

}  // namespace korvelin
