// NAVAID_ENTRY: one navaid's identity, type, position, variation, elevation, scenery and
// comments, with the buttons to its frequencies and runways; used to add and to edit.
#include "dialogs/maintenance/navaid_entry_dialogs.h"
#include "storage/navaid_conversion.h"
#include "storage/directory_lock.h"

namespace korvelin {

namespace {

using namespace navaid_entry_ids;
namespace text = entry_text;

// All four type buttons share this group, so only one of them can be checked at a time.
constexpr int kTypeGroup = 1;

// The edit boxes: control, pending text and the characters the field takes.
struct EntryBox {
    int id;
    int text;
    std::size_t taken;
};
// Drives both setUp and canClose. Each taken count equals the limit the template gives that box;
// for example, the ident box is limited to 3 characters and 3 are read back.
constexpr EntryBox kBoxes[] = {
    {kIdent, text::kIdent, 3},        {kName, text::kName, 20},         {kState, text::kState, 2},
    {kLatDeg, text::kLatDeg, 3},      {kLatMin, text::kLatMin, 2},      {kLonDeg, text::kLonDeg, 3},
    {kLonMin, text::kLonMin, 2},      {kMagVar, text::kMagVar, 3},      {kElevation, text::kElevation, 5},
    {kScenery, text::kScenery, 30},   {kComments, text::kComments, 70},
};

// The type buttons, each with its navaid type.
struct TypeButton {
    int id;
    NavaidType type;
};
// If more than one entry matches, the last one wins: in setUp the last type that matches, and in
// canClose the last button checked.
constexpr TypeButton kTypes[] = {{kVorAirport, NavaidType::VorNdbWithAirport},
                                 {kVorOnly, NavaidType::Vor},
                                 {kAirportOnly, NavaidType::Airport},
                                 {kNdb, NavaidType::Ndb}};

// The stored text for the field behind box id. An id that is not in kBoxes gives an empty string.
std::string boxText(const NavaidRecord& r, int id) {
    switch (id) {
        case kIdent: return r.Ident.text();
        case kName: return r.Name.text();
        case kState: return r.State.text();
        case kLatDeg: return r.LatDeg.text();
        case kLatMin: return r.LatMin.text();
        case kLonDeg: return r.LonDeg.text();
        case kLonMin: return r.LonMin.text();
        case kMagVar: return r.MagVar.text();
        case kElevation: return r.Elevation.text();
        case kScenery: return r.Scenery.text();
        case kComments: return r.Comments.text();
        default: return {};
    }
}

// Adds a navaid when edited_ is empty and edits the referenced record otherwise. The texts are
// shared with the frequency and runway dialogs, which fill them in until OK saves everything
// together.
class NavaidEntryDialog final : public ui::Dialog {
public:
    NavaidEntryDialog(ui::Toolkit& toolkit, NavaidSnapshot& navaids, NavaidEntryTexts& texts,
                      std::optional<NavaidRef> edited)
        : toolkit_(toolkit),
          navaids_(navaids),
          texts_(texts),
          edited_(edited),
          // A new navaid takes every slot group from the texts; an edited one only the
          // groups whose dialog was confirmed.
          runwaysEntered_(!edited),
          frequenciesEntered_(!edited) {}

    // A new navaid starts with empty boxes and VOR/Airport checked. An edited one shows its stored
    // fields and its type.
    void setUp(ui::Controls& c) override {
        if (!edited_) {
            c.setChecked(kVorAirport, true);
            return;
        }
        const NavaidRecord& r = navaids_.record(*edited_);
        for (const EntryBox& box : kBoxes) c.setText(box.id, boxText(r, box.id));
        // A type code that matches no button leaves VOR/Airport checked.
        int type = kVorAirport;
        for (const TypeButton& button : kTypes)
            if (navaidTypeOf(r.TypeCode.view()) == button.type) type = button.id;
        c.setChecked(type, true);
    }

    // When editing, the stored record is passed so the sub-dialog can show it. Only an OK from the
    // sub-dialog marks its slot group as entered, and saveEditedNavaid receives those marks.
    void command(ui::Controls& c, int id) override {
        const NavaidRecord* stored = edited_ ? &navaids_.record(*edited_) : nullptr;
        if (id == kFrequencies && runFrequencyEntry(toolkit_, c.owner(), texts_, stored) == ui::kOk)
            frequenciesEntered_ = true;
        if (id == kRunways && runRunwayEntry(toolkit_, c.owner(), texts_, stored) == ui::kOk)
            runwaysEntered_ = true;
    }

    // Reads the boxes and the type into the texts before the identifier check. A refusal therefore
    // keeps the dialog open with the texts already updated.
    bool canClose(ui::Controls& c) override {
        for (const EntryBox& box : kBoxes) texts_[box.text] = c.text(box.id, box.taken);
        // This stays the type if no button is checked.
        NavaidType type = NavaidType::VorNdbWithAirport;
        for (const TypeButton& button : kTypes)
            if (c.checked(button.id)) type = button.type;
        texts_[text::kTypeCode] = typeLetter(type);
        texts_[text::kTypeText] = typeDescription(type);
        if (const std::optional<UserMessage> refusal = identifierRefusal(texts_[text::kIdent])) {
            toolkit_.message(c.owner(), refusal->text, refusal->caption);
            return false;
        }
        // If another program holds the lock, the message is shown and the dialog stays open with
        // the texts kept, so OK can be pressed again.
        try {
            if (edited_)
                saveEditedNavaid(navaids_, *edited_, texts_, runwaysEntered_, frequenciesEntered_);
            else
                addNavaid(navaids_, texts_);
        } catch (const DirectoryBusy& busy) {
            toolkit_.message(c.owner(), busy.what(), "NAVAID ENTRY");
            return false;
        }
        // Only an edit can overwrite a change made meanwhile; lastWrite reports whether the save
        // just made did so.
        if (edited_ && navaids_.lastWrite().changedMeanwhile)
            toolkit_.message(c.owner(),
                             texts_[text::kIdent] + " was changed by another program while you edited it." +
                                 "\n\nYour version was written over that change.",
                             "NAVAID ENTRY");
        // Clears the texts only after a save succeeds, so the next Add or Edit starts empty.
        texts_.clear();
        return true;
    }

private:
    ui::Toolkit& toolkit_;
    NavaidSnapshot& navaids_;
    NavaidEntryTexts& texts_;
    std::optional<NavaidRef> edited_;
    bool runwaysEntered_;
    bool frequenciesEntered_;
};

// An edit box that takes at most `taken` characters and is shown `width` wide.
ui::ControlDef box(int id, std::size_t taken, int width) { return ui::edit(id).limit(taken).width(width); }

}  // namespace

// Built once and shared by adding and editing, which differ only in setUp.
const ui::DialogTemplate& navaidEntryTemplate() {
    static const ui::DialogTemplate kTemplate{
        "NAVAID_ENTRY",
        "NAVAID ENTRY",
        {
            ui::grid(6, {ui::label("ID:"), box(kIdent, 3, 4), ui::label("Name:"), box(kName, 20, 21),
                         ui::label("State:"), box(kState, 2, 3)}),
            ui::row({
                ui::frame(ui::kNoId, "Type",
                          {ui::radio(kVorAirport, "VOR/Airport", kTypeGroup),
                           ui::radio(kVorOnly, "VOR Only", kTypeGroup),
                           ui::radio(kAirportOnly, "Airport Only", kTypeGroup), ui::radio(kNdb, "NDB", kTypeGroup)}),
                ui::frame(ui::kNoId, "Latitude",
                          {ui::label("Degrees:"), box(kLatDeg, 3, 4), ui::label("Minutes:"), box(kLatMin, 2, 3)}, 2),
                ui::frame(ui::kNoId, "Longitude",
                          {ui::label("Degrees:"), box(kLonDeg, 3, 4), ui::label("Minutes:"), box(kLonMin, 2, 3)}, 2),
                ui::grid(2, {ui::label("Magnetic Variation:"), box(kMagVar, 3, 4), ui::label("Elevation:"),
                             box(kElevation, 5, 6)}),
            }),
            ui::grid(2, {ui::label("Scenery:"), box(kScenery, 30, 31), ui::label("Comments:"),
                         ui::multiLineEdit(kComments).limit(70).width(40)}),
            ui::buttons({ui::button(kFrequencies, "Frequencies"), ui::button(kRunways, "Runways"), ui::okButton(),
                         ui::cancelButton()}),
        }};
    return kTemplate;
}

// An empty edited adds a navaid; otherwise the referenced record is edited.
int runNavaidEntry(ui::Toolkit& toolkit, ui::Owner owner, NavaidSnapshot& navaids, NavaidEntryTexts& texts,
                   std::optional<NavaidRef> edited) {
    NavaidEntryDialog dialog(toolkit, navaids, texts, edited);
    return toolkit.runDialog(owner, navaidEntryTemplate(), dialog);
}

}  // namespace korvelin
