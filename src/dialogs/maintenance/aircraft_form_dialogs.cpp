// AIRCRAFT_ENTRY and EDIT_AIRCRAFT_ENTRY: one form for one aircraft record, with the
// same fields in the same places; the add form and the edit form differ only in their
// control ids, the title of the IAS group and how they store the record.
#include "flight/aircraft_checks.h"
#include "dialogs/flight/aircraft_select_dialog.h"
#include "dialogs/maintenance/aircraft_entry.h"
#include "maintenance/aircraft_store.h"
#include "storage/directory_lock.h"
#include "ui/form.h"

namespace korvelin {

namespace {

using namespace aircraft_entry_ids;

constexpr int kSpeedGroup = 1, kArmGroup = 2;

// The boxes of the form: bind(add id, edit id, record field, characters the field takes).
template <class Bind>
void forEachBox(AircraftRecord& r, Bind bind) {
    bind(101, 501, r.nNumber, 9);
    bind(102, 502, r.type, 19);
    bind(109, 503, r.ias[0], 3);
    bind(110, 504, r.descentIas, 3);
    bind(114, 508, r.fuelCapacity, 4);
    bind(115, 509, r.startupFuel, 3);
    bind(116, 510, r.takeoffFuel, 3);
    bind(117, 511, r.cruiseFuel, 3);
    bind(105, 512, r.takeoffRate, 4);
    bind(106, 513, r.climbRate, 4);
    bind(119, 514, r.emptyWeight, 6);
    bind(120, 515, r.takeoffWeight, 6);
    bind(122, 516, r.moment, 7);
    bind(123, 517, r.forwardLimit, 5);
    bind(124, 518, r.aftLimit, 5);
    bind(125, 519, r.forwardCompartment, 5);
    bind(126, 520, r.aftCompartment, 5);
    bind(127, 521, r.fuelArm, 5);
    for (int i = 0; i < 4; ++i) bind(128 + i, 522 + i, r.row[i], 5);
}

struct FormIds {
    AircraftEntryMode mode;
    int knots, mph, cruise;
};

const FormIds kAddIds{AircraftEntryMode::Add, kAddKnots, kAddMph, kAddCruise};
const FormIds kEditIds{AircraftEntryMode::Edit, kEditKnots, kEditMph, kEditCruise};

// The edit id of a box, by its add id.
int editIdOf(int addId) {
    AircraftRecord scratch{};
    int found = ui::kNoId;
    forEachBox(scratch, [&](int add, int edit, auto&, std::size_t) {
        if (add == addId) found = edit;
    });
    return found;
}

// The form's template, laid out once for both id sets.
ui::DialogTemplate formTemplate(const std::string& name, const FormIds& ids, const std::string& iasTitle) {
    // The form binds the limits; the template only places the boxes.
    auto field = [&](int addId, int width) {
        return ui::edit(ids.mode == AircraftEntryMode::Add ? addId : editIdOf(addId)).width(width);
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
    AircraftFormDialog(ui::Toolkit& toolkit, const std::string& home, AircraftState& aircraft, const FormIds& ids)
        : toolkit_(toolkit), home_(home), aircraft_(aircraft), ids_(ids) {
        AircraftRecord& r = aircraft_.current;
        const bool add = ids_.mode == AircraftEntryMode::Add;
        forEachBox(r, [&](int addId, int editId, auto& field, std::size_t taken) {
            form_.text(add ? addId : editId, field, taken);
        });
        // A stored speed unit other than 0 shows "KTS"; no button checked stores MPH (0).
        form_.radios(r.speedUnit, {{ids_.knots, kSpeedUnitKnots}, {ids_.mph, kSpeedUnitMph}},
                     ui::Unmatched<std::uint8_t>{ids_.knots, kSpeedUnitMph});
        // An arm unit other than 1 shows "Millimeters"; no button checked stores 2.
        form_.radios(r.armUnit, {{kInches, std::int16_t{1}}, {kMillimeters, std::int16_t{2}}},
                     ui::Unmatched<std::int16_t>{kMillimeters, 2});
    }

    // The add form starts empty with no unit chosen; the edit form shows the selected
    // aircraft as stored.
    void setUp(ui::Controls& c) override {
        form_.limit(c);
        if (ids_.mode == AircraftEntryMode::Add) return;
        aircraft_.current = asRead_ = readAircraft(home_, aircraftIndex());
        form_.show(c);
    }

    void command(ui::Controls& c, int id) override {
        if (id == ids_.cruise) runCruiseIas(toolkit_, c.owner(), home_, aircraft_, ids_.mode);
    }

    // Takes the boxes into the current aircraft (its cruise table is what the cruise
    // airspeed dialog left there) and stores it once it has a cruise airspeed.
    bool canClose(ui::Controls& c) override {
        form_.store(c);
        if (const std::optional<UserMessage> refusal = cruiseAirspeedCheck(aircraft_.current)) {
            toolkit_.message(c.owner(), refusal->text, refusal->caption);
            return false;
        }
        if (ids_.mode == AircraftEntryMode::Edit)
            return storeEditedAircraft(toolkit_, c.owner(), home_, aircraftIndex(), aircraft_.current, asRead_,
                                       "AIRCRAFT ENTRY");
        try {
            appendAircraft(home_, aircraft_.current);
        } catch (const DirectoryBusy& busy) {
            toolkit_.message(c.owner(), busy.what(), "AIRCRAFT ENTRY");
            return false;
        }
        return true;
    }

private:
    std::size_t aircraftIndex() const { return static_cast<std::size_t>(aircraft_.selectedIndex); }
    AircraftRecord asRead_{};  // the edited aircraft as read when the form opened

    ui::Toolkit& toolkit_;
    const std::string& home_;
    AircraftState& aircraft_;
    const FormIds& ids_;
    ui::Form form_;
};

}  // namespace

const ui::DialogTemplate& aircraftEntryTemplate() {
    static const ui::DialogTemplate kTemplate = formTemplate("AIRCRAFT_ENTRY", kAddIds, "IAS");
    return kTemplate;
}

const ui::DialogTemplate& editAircraftEntryTemplate() {
    static const ui::DialogTemplate kTemplate =
        formTemplate("EDIT_AIRCRAFT_ENTRY", kEditIds, "INDICATED AIRSPEED");
    return kTemplate;
}

bool storeEditedAircraft(ui::Toolkit& toolkit, ui::Owner owner, const std::string& homeDirectory, std::size_t n,
                         const AircraftRecord& record, const AircraftRecord& asRead, const char* caption) {
    try {
        if (replaceAircraft(homeDirectory, n, record, asRead))
            toolkit.message(owner,
                            "This aircraft was changed by another program while you edited it.\n\n"
                            "Your version was written over that change.",
                            caption);
    } catch (const DirectoryBusy& busy) {
        toolkit.message(owner, busy.what(), caption);
        return false;
    }
    return true;
}

int runAircraftAdd(ui::Toolkit& toolkit, ui::Owner owner, const std::string& homeDirectory,
                   AircraftState& aircraft) {
    aircraft.current = AircraftRecord{};
    AircraftFormDialog dialog(toolkit, homeDirectory, aircraft, kAddIds);
    return toolkit.runDialog(owner, aircraftEntryTemplate(), dialog);
}

int runAircraftEdit(ui::Toolkit& toolkit, ui::Owner owner, const std::string& homeDirectory,
                    AircraftState& aircraft) {
    if (runAircraftSelect(toolkit, owner, homeDirectory, aircraft) != ui::kOk) return ui::kCancel;
    AircraftFormDialog dialog(toolkit, homeDirectory, aircraft, kEditIds);
    return toolkit.runDialog(owner, editAircraftEntryTemplate(), dialog);
}

}  // namespace korvelin
