// AIRCRAFT_ENTRY and EDIT_AIRCRAFT_ENTRY: one form for one aircraft record, with the
// same fields in the same places; the add form and the edit form differ only in their
// control ids, the title of the IAS group and how they store the record.
#include <functional>

#include "flight/aircraft_select_dialog.h"
#include "maintenance/aircraft_entry.h"
#include "maintenance/aircraft_store.h"

namespace korvelin {

namespace {

using namespace aircraft_entry_ids;

// The radio group numbers: KTS and MPH share kSpeedGroup, Inches and Millimeters share kArmGroup,
// so the two unit choices are grouped apart.
constexpr int kSpeedGroup = 1, kArmGroup = 2;

// One box of the form: its ids in the two forms and the record field it edits, of which
// the stored field receives the first `taken` characters.
struct FormBox {
    // addId is the box's id in the add form and editId its id in the edit form; FormIds::id picks
    // one of them by mode.
    int addId;
    int editId;
    // Both the input limit formTemplate sets on the box and the number of characters canClose
    // reads back from it.
    std::size_t taken;
    std::function<std::string(const AircraftRecord&)> show;
    std::function<void(AircraftRecord&, std::string_view)> store;
};

// Binds a Str<N> member of the record: show reads it through text(), store assigns the box's text
// to it.
template <std::size_t N>
FormBox box(int addId, int editId, std::size_t taken, Str<N> AircraftRecord::*field) {
    return {addId, editId, taken, [field](const AircraftRecord& r) { return (r.*field).text(); },
            [field](AircraftRecord& r, std::string_view text) { r.*field = text; }};
}

// `entry` indexes r.ias; the table uses only entry 0, the box labelled "Takeoff:" in the IAS
// group.
FormBox iasBox(int addId, int editId, std::size_t taken, int entry) {
    const auto k = static_cast<std::size_t>(entry);
    return {addId, editId, taken, [k](const AircraftRecord& r) { return r.ias[k].text(); },
            [k](AircraftRecord& r, std::string_view text) { r.ias[k] = text; }};
}

FormBox rowBox(int addId, int editId, int row) {
    // Rows are counted from 1 on the form, so row 1 edits r.row[0]; every row box takes 5
    // characters.
    const auto i = static_cast<std::size_t>(row - 1);
    return {addId, editId, 5, [i](const AircraftRecord& r) { return r.row[i].text(); },
            [i](AircraftRecord& r, std::string_view text) { r.row[i] = text; }};
}

// Built once, on the first call. Its order is the order in which setUp fills the boxes and
// canClose stores them. boxId finds a box by addId, so each addId must appear only once.
const std::vector<FormBox>& formBoxes() {
    using R = AircraftRecord;
    static const std::vector<FormBox> boxes{
        box(101, 501, 9, &R::nNumber),
        box(102, 502, 19, &R::type),
        iasBox(109, 503, 3, 0),
        box(110, 504, 3, &R::descentIas),
        box(114, 508, 4, &R::fuelCapacity),
        box(115, 509, 3, &R::startupFuel),
        box(116, 510, 3, &R::takeoffFuel),
        box(117, 511, 3, &R::cruiseFuel),
        box(105, 512, 4, &R::takeoffRate),
        box(106, 513, 4, &R::climbRate),
        box(119, 514, 6, &R::emptyWeight),
        box(120, 515, 6, &R::takeoffWeight),
        box(122, 516, 7, &R::moment),
        box(123, 517, 5, &R::forwardLimit),
        box(124, 518, 5, &R::aftLimit),
        box(125, 519, 5, &R::forwardCompartment),
        box(126, 520, 5, &R::aftCompartment),
        box(127, 521, 5, &R::fuelArm),
        rowBox(128, 522, 1),
        rowBox(129, 523, 2),
        rowBox(130, 524, 3),
        rowBox(131, 525, 4),
    };
    return boxes;
}

// knots, mph and cruise are controls outside the box table whose ids also differ between the
// forms; kInches and kMillimeters are the same in both.
struct FormIds {
    AircraftEntryMode mode;
    int knots, mph, cruise;
    int id(const FormBox& b) const { return mode == AircraftEntryMode::Add ? b.addId : b.editId; }
};

// These have static lifetime, which matters because AircraftFormDialog keeps only a reference to
// the set it is given.
const FormIds kAddIds{AircraftEntryMode::Add, kAddKnots, kAddMph, kAddCruise};
const FormIds kEditIds{AircraftEntryMode::Edit, kEditKnots, kEditMph, kEditCruise};

// Returns ui::kNoId for an addId missing from the table; every field() call in formTemplate uses
// an addId that is in it.
int boxId(const FormIds& ids, int addId) {
    for (const FormBox& b : formBoxes())
        if (b.addId == addId) return ids.id(b);
    return ui::kNoId;
}

// The form's template, laid out once for both id sets.
ui::DialogTemplate formTemplate(const std::string& name, const FormIds& ids, const std::string& iasTitle) {
    // The limit is the box's taken count, and each width passed below is one more than that count
    // (N Number: 9 characters, width 10).
    auto field = [&](int addId, std::size_t width) {
        std::size_t taken = 0;
        for (const FormBox& b : formBoxes())
            if (b.addId == addId) taken = b.taken;
        return ui::edit(boxId(ids, addId)).limit(taken).width(static_cast<int>(width));
    };
    return ui::DialogTemplate{
        name,
        "AIRCRAFT ENTRY",
        {
            ui::grid(4, {ui::label("N Number:"), field(101, 10), ui::label("Type:"), field(102, 20)}),
            ui::row({
                ui::frame(ui::kNoId, iasTitle,
                          {ui::label("Takeoff:"), field(109, 4), ui::label("Descent:"), field(110, 4),
                           ui::radio(ids.knots, "KTS", kSpeedGroup), ui::radio(ids.mph, "MPH", kSpeedGroup),
                           ui::button(ids.cruise, "Cruise")},
                          2),
                ui::frame(ui::kNoId, "Fuel",
                          {ui::label("Capacity:"), field(114, 5), ui::label("Startup:"), field(115, 4),
                           ui::label("Takeoff:"), field(116, 4), ui::label("Cruise:"), field(117, 4)},
                          2),
                ui::frame(ui::kNoId, "Rate (FPM)",
                          {ui::label("Takeoff:"), field(105, 5), ui::label("Climb:"), field(106, 5)}, 2),
                ui::frame(ui::kNoId, "Weight",
                          {ui::label("Empty:"), field(119, 7), ui::label("Takeoff:"), field(120, 7)}, 2),
            }),
            ui::frame(ui::kNoId, "Weight and Balance",
                      {ui::label("Moment:"), field(122, 8), ui::label("Forward Limit:"), field(123, 6),
                       ui::label("Aft Limit:"), field(124, 6), ui::label("Forward Comp.:"), field(125, 6),
                       ui::label("Aft Comp.:"), field(126, 6), ui::label("Fuel:"), field(127, 6),
                       ui::label("Row 1:"), field(128, 6), ui::label("Row 2:"), field(129, 6),
                       ui::label("Row 3:"), field(130, 6), ui::label("Row 4:"), field(131, 6),
                       ui::radio(kInches, "Inches", kArmGroup), ui::radio(kMillimeters, "Millimeters", kArmGroup)},
                      6),
            ui::buttons({ui::okButton(), ui::cancelButton()}),
        }};
}

class AircraftFormDialog final : public ui::Dialog {
public:
    // home is held by reference; each run function keeps the dialog local while its homeDirectory
    // argument is alive.
    AircraftFormDialog(ui::Toolkit& toolkit, const std::string& home, AircraftState& aircraft, const FormIds& ids)
        : toolkit_(toolkit), home_(home), aircraft_(aircraft), ids_(ids) {}

    // The add form starts empty with no unit chosen; the edit form shows the selected
    // aircraft as stored.
    void setUp(ui::Controls& c) override {
        // runAircraftAdd has already reset aircraft_.current, so the add form shows empty boxes
        // and no unit is checked.
        if (ids_.mode == AircraftEntryMode::Add) return;
        // The record read here becomes aircraft_.current, which the cruise dialog and canClose
        // then change.
        aircraft_.current = readAircraft(home_, aircraftIndex());
        const AircraftRecord& r = aircraft_.current;
        for (const FormBox& b : formBoxes()) c.setText(ids_.id(b), b.show(r));
        // A nonzero speedUnit checks KTS and zero checks MPH; armUnit 1 checks Inches and any
        // other value checks Millimeters.
        c.setChecked(r.speedUnit != 0 ? ids_.knots : ids_.mph, true);
        c.setChecked(r.armUnit.get() == 1 ? kInches : kMillimeters, true);
    }

    void command(ui::Controls& c, int id) override {
        // The cruise dialog works on the same aircraft_, so the cruise table it leaves is the one
        // canClose later checks and stores.
        if (id == ids_.cruise) runCruiseIas(toolkit_, c.owner(), home_, aircraft_, ids_.mode);
    }

    // Takes the boxes into the current aircraft (its cruise table is what the cruise
    // airspeed dialog left there) and stores it once it has a cruise airspeed.
    bool canClose(ui::Controls& c) override {
        AircraftRecord& r = aircraft_.current;
        // Each box's text goes into aircraft_.current before the check, so after a refusal the
        // current record already holds what was typed.
        for (const FormBox& b : formBoxes()) b.store(r, c.text(ids_.id(b), b.taken));
        // When neither radio is checked, as on a fresh add form, the unit falls to MPH and the arm
        // unit to 2.
        r.speedUnit = c.checked(ids_.knots) ? kSpeedUnitKnots : kSpeedUnitMph;
        r.armUnit.set(c.checked(kInches) ? 1 : 2);
        // Returning false keeps the form open with its boxes as the user left them.
        if (const std::optional<UserMessage> refusal = cruiseAirspeedCheck(r)) {
            toolkit_.message(c.owner(), refusal->text, refusal->caption);
            return false;
        }
        // Add puts the record after the last one; edit rewrites it at the index read in setUp.
        if (ids_.mode == AircraftEntryMode::Add)
            appendAircraft(home_, r);
        else
            replaceAircraft(home_, aircraftIndex(), r);
        return true;
    }

private:
    std::size_t aircraftIndex() const { return static_cast<std::size_t>(aircraft_.selectedIndex); }

    ui::Toolkit& toolkit_;
    const std::string& home_;
    AircraftState& aircraft_;
    const FormIds& ids_;
};

}  // namespace

const ui::DialogTemplate& aircraftEntryTemplate() {
    // A function-local static, laid out on the first call and reused; the two templates differ
    // only in name, id set and the IAS group's title.
    static const ui::DialogTemplate kTemplate = formTemplate("AIRCRAFT_ENTRY", kAddIds, "IAS");
    return kTemplate;
}

const ui::DialogTemplate& editAircraftEntryTemplate() {
    static const ui::DialogTemplate kTemplate =
        formTemplate("EDIT_AIRCRAFT_ENTRY", kEditIds, "INDICATED AIRSPEED");
    return kTemplate;
}

int runAircraftAdd(ui::Toolkit& toolkit, ui::Owner owner, const std::string& homeDirectory,
                   AircraftState& aircraft) {
    // Starting from an empty record also gives the cruise dialog an empty cruise table to fill.
    aircraft.current = AircraftRecord{};
    AircraftFormDialog dialog(toolkit, homeDirectory, aircraft, kAddIds);
    return toolkit.runDialog(owner, aircraftEntryTemplate(), dialog);
}

int runAircraftEdit(ui::Toolkit& toolkit, ui::Owner owner, const std::string& homeDirectory,
                    AircraftState& aircraft) {
    // If the selection is not confirmed, the edit form never opens; otherwise setUp reads the
    // record at aircraft.selectedIndex.
    if (runAircraftSelect(toolkit, owner, homeDirectory, aircraft) != ui::kOk) return ui::kCancel;
    AircraftFormDialog dialog(toolkit, homeDirectory, aircraft, kEditIds);
    return toolkit.runDialog(owner, editAircraftEntryTemplate(), dialog);
}

}  // namespace korvelin
