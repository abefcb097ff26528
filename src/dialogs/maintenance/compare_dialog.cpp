// COMPARE_DLG: one navaid as the current database holds it and as the new one does,
// and what to do with the new version.
#include "dialogs/maintenance/navaid_update_dialogs.h"
#include "storage/navaid_conversion.h"

#include "storage/navaid_conversion.h"

namespace korvelin {

namespace {

using namespace compare_ids;

// Turns a stored type code into the label shown in the Type box. navaidTypeOf sorts the code into
// one of four kinds, and only those four get a fixed label; a code it reports as Unknown falls
// through to the return below, so the box shows the code as stored.
std::string typeText(std::string_view typeCode) {
    switch (navaidTypeOf(typeCode)) {
        case NavaidType::VorNdbWithAirport: return "VOR/NDB/AIRPORT";
        case NavaidType::Airport: return "AIRPORT";
        case NavaidType::Vor: return "VOR";
        case NavaidType::Ndb: return "NDB";
        case NavaidType::Unknown: break;
    }
    return std::string(typeCode);  // any other code as stored
}

// Fills one half of the dialog from a record. Offset 0 fills the "Current Navaid" half and
// kNewOffset fills the "New Navaid" half, because half() lays out the same ids with the same
// offset added. Each position box joins the degrees field and the minutes field into one string.
void show(ui::Controls& c, int offset, const NavaidRecord& r) {
    c.setText(kIdent + offset, r.Ident.view());
    c.setText(kName + offset, r.Name.view());
    c.setText(kState + offset, r.State.view());
    c.setText(kType + offset, typeText(r.TypeCode.view()));
    c.setText(kLatitude + offset, r.LatDeg.text() + "' " + r.LatMin.text() + "\"");
    c.setText(kLongitude + offset, r.LonDeg.text() + "' " + r.LonMin.text() + "\"");
    c.setText(kElevation + offset, r.Elevation.view());
    c.setText(kMagVar + offset, r.MagVar.view());
    c.setText(kScenery + offset, r.Scenery.view());
    c.setText(kComments + offset, r.Comments.view());
}

// Holds references to the two records and never copies them, so both must outlive the dialog;
// runCompareDialog keeps the dialog local to the call, which ensures this.
class CompareDialog final : public ui::Dialog {
public:
    CompareDialog(ui::Toolkit& toolkit, const NavaidRecord& current, const NavaidRecord& found)
        : toolkit_(toolkit), current_(current), found_(found) {}

    void setUp(ui::Controls& c) override {
        show(c, 0, current_);
        show(c, kNewOffset, found_);
    }

    // Freqs and Rnwys open side-by-side views of both navaids, converted with toNavaid, and leave
    // this dialog open. Add, Update, Skip and Abort end the dialog with their own id, which
    // runCompareDialog turns into its answer. Any other id is ignored.
    void command(ui::Controls& c, int id) override {
        switch (id) {
            case kFreqs:
                runFreqDisplay2(toolkit_, c.owner(), toNavaid(current_), toNavaid(found_));
                break;
            case kRunways:
                runRunwayDisplay2(toolkit_, c.owner(), toNavaid(current_), toNavaid(found_));
                break;
            case kAdd:
            case kUpdate:
            case kSkip:
            case ui::kAbort:
                c.end(id);
                break;
            default:
                break;
        }
    }

private:
    ui::Toolkit& toolkit_;
    const NavaidRecord& current_;
    const NavaidRecord& found_;
};

// Builds one half of the comparison as label and box pairs; the frames that use it have two
// columns, so each pair is one line. The offset must match the one given to show().
std::vector<ui::ControlDef> half(int offset) {
    return {ui::label("ID:"),         ui::text(kIdent + offset).width(4),
            ui::label("Name:"),       ui::text(kName + offset).width(20),
            ui::label("State:"),      ui::text(kState + offset).width(3),
            ui::label("Type:"),       ui::text(kType + offset).width(16),
            ui::label("Latitude:"),   ui::text(kLatitude + offset).width(8),
            ui::label("Longitude:"),  ui::text(kLongitude + offset).width(8),
            ui::label("Elevation:"),  ui::text(kElevation + offset).width(6),
            ui::label("Mag. Var. :"), ui::text(kMagVar + offset).width(4),
            ui::label("Scenery:"),    ui::text(kScenery + offset).width(30),
            ui::label("Comments:"),   ui::text(kComments + offset).width(40)};
}

}  // namespace

// Built once, on the first call, and shared by every later comparison.
const ui::DialogTemplate& compareTemplate() {
    static const ui::DialogTemplate kCompare{
        "COMPARE_DLG",
        "KORVELIN'S DATABASE UPDATE",
        {
            ui::frame(ui::kNoId, "Current Navaid", half(0), 2),
            ui::frame(ui::kNoId, "New Navaid", half(kNewOffset), 2),
            ui::buttons({ui::button(kFreqs, "Freqs"), ui::button(kRunways, "Rnwys"), ui::button(kAdd, "Add"),
                         ui::button(kUpdate, "Update"), ui::button(kSkip, "Skip"),
                         ui::button(ui::kAbort, "Abort")}),
        }};
    return kCompare;
}

// Any result other than Add, Update or Abort counts as Skip.
ChangedAnswer runCompareDialog(ui::Toolkit& toolkit, ui::Owner owner, const NavaidRecord& current,
                               const NavaidRecord& found) {
    CompareDialog dialog(toolkit, current, found);
    switch (toolkit.runDialog(owner, compareTemplate(), dialog)) {
        case kAdd:
            return ChangedAnswer::Add;
        case kUpdate:
            return ChangedAnswer::Update;
        case ui::kAbort:
            return ChangedAnswer::Abort;
        default:  // Skip, the close box, Escape
            return ChangedAnswer::Skip;
    }
}

}  // namespace korvelin
