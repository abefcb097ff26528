// CRUISE_IAS: the cruise airspeed table of an aircraft as ten rows of altitude and IAS.
#include "dialogs/maintenance/aircraft_entry.h"
#include "maintenance/aircraft_store.h"
#include "maintenance/cruise_table.h"

namespace korvelin {

namespace {

using aircraft_entry_ids::cruiseAltitudeBox;
using aircraft_entry_ids::cruiseIasBox;

// The number of characters read back from each altitude box and each IAS box. rowControls limits
// the boxes to the same counts, so the boxes cannot hold more than is read.
constexpr std::size_t kAltitudeChars = 6, kIasChars = 3;

// Reads and writes the cruise table in aircraft_.current, which is the same record the aircraft
// form is editing. In add mode, what OK leaves there is what the add form's OK later stores.
class CruiseIasDialog final : public ui::Dialog {
public:
    CruiseIasDialog(ui::Toolkit& toolkit, const std::string& home, AircraftState& aircraft, AircraftEntryMode mode)
        : toolkit_(toolkit), home_(home), aircraft_(aircraft), mode_(mode) {}

    // Edit mode shows the stored table; add mode the table already entered for the
    // aircraft being added, and empty boxes until one was entered.
    void setUp(ui::Controls& c) override {
        // In add mode, the boxes stay empty until a table exists. Otherwise the table already
        // entered for this new aircraft is shown again.
        if (mode_ == AircraftEntryMode::Add) {
            if (!hasCruiseTable(aircraft_.current)) return;
        } else if (hasAircraft(home_)) {
            aircraft_.current = asRead_ = readAircraft(home_, index());
        }
        // Row r of the dialog shows entry r - 1 of the rows; for example, row 1 shows rows[0] and
        // row 10 shows rows[9].
        const CruiseRows rows = cruiseRowsOf(aircraft_.current);
        for (int r = 1; r <= kCruiseRows; ++r) {
            c.setText(cruiseAltitudeBox(r), rows[static_cast<std::size_t>(r - 1)].altitudeFt);
            c.setText(cruiseIasBox(r), rows[static_cast<std::size_t>(r - 1)].ias);
        }
    }

    // Rebuilds the table from all ten rows and applies it to the current aircraft. In add mode the
    // dialog always closes and nothing is written yet. In edit mode the record is written at once,
    // and the dialog stays open if the data directory's lock is held elsewhere.
    bool canClose(ui::Controls& c) override {
        CruiseRows rows{};
        for (int r = 1; r <= kCruiseRows; ++r)
            rows[static_cast<std::size_t>(r - 1)] = {c.text(cruiseAltitudeBox(r), kAltitudeChars),
                                                     c.text(cruiseIasBox(r), kIasChars)};
        applyCruiseRows(aircraft_.current, rows);
        if (mode_ != AircraftEntryMode::Edit) return true;
        return storeEditedAircraft(toolkit_, c.owner(), home_, index(), aircraft_.current, asRead_, "CRUISE IAS");
    }

private:
    // Checks ias[1] to ias[kCruiseLevels] and skips ias[0], which the aircraft form fills from its
    // Takeoff IAS box. An aircraft with only a takeoff IAS therefore still counts as having no
    // table.
    static bool hasCruiseTable(const AircraftRecord& aircraft) {
        for (int k = 1; k <= kCruiseLevels; ++k)
            if (!aircraft.ias[static_cast<std::size_t>(k)].view().empty()) return true;
        return false;
    }

    std::size_t index() const { return static_cast<std::size_t>(aircraft_.selectedIndex); }

    ui::Toolkit& toolkit_;
    const std::string& home_;
    AircraftState& aircraft_;
    AircraftEntryMode mode_;
    AircraftRecord asRead_{};  // the edited aircraft as read when the dialog opened
};

// Four controls per table row in a four-column grid, so each grid line holds one altitude and IAS
// pair.
std::vector<ui::ControlDef> rowControls() {
    std::vector<ui::ControlDef> controls;
    for (int r = 1; r <= kCruiseRows; ++r) {
        controls.push_back(ui::label("Altitude:"));
        controls.push_back(ui::edit(cruiseAltitudeBox(r)).limit(kAltitudeChars).width(7));
        controls.push_back(ui::label("IAS:"));
        controls.push_back(ui::edit(cruiseIasBox(r)).limit(kIasChars).width(4));
    }
    return controls;
}

}  // namespace

const ui::DialogTemplate& cruiseIasTemplate() {
    static const ui::DialogTemplate kTemplate{"CRUISE_IAS",
                                              "CRUISE INDICATED AIRSPEED",
                                              {
                                                  ui::grid(4, rowControls()),
                                                  ui::buttons({ui::okButton(), ui::cancelButton()}),
                                              }};
    return kTemplate;
}

// Returns what runDialog returns for CRUISE_IAS.
int runCruiseIas(ui::Toolkit& toolkit, ui::Owner owner, const std::string& homeDirectory,
                 AircraftState& aircraft, AircraftEntryMode mode) {
    CruiseIasDialog dialog(toolkit, homeDirectory, aircraft, mode);
    return toolkit.runDialog(owner, cruiseIasTemplate(), dialog);
}

}  // namespace korvelin
