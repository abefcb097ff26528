#pragma once
// Aircraft maintenance: the add form AIRCRAFT_ENTRY, the edit form EDIT_AIRCRAFT_ENTRY and
// the cruise airspeed table CRUISE_IAS that either form opens.

#include <string>

#include "storage/aircraft_file.h"
#include "ui/toolkit.h"

namespace korvelin {

namespace aircraft_entry_ids {
// The "Cruise" button and the unit buttons of the add form and of the edit form.
constexpr int kAddCruise = 108, kAddKnots = 112, kAddMph = 113;
constexpr int kEditCruise = 507, kEditKnots = 505, kEditMph = 506;
constexpr int kInches = 133, kMillimeters = 134;  // both forms
// CRUISE_IAS: row r (1 to 10) has the altitude box 599 + 2r and the IAS box 600 + 2r.
constexpr int cruiseAltitudeBox(int row) { return 599 + 2 * row; }
constexpr int cruiseIasBox(int row) { return 600 + 2 * row; }
}  // namespace aircraft_entry_ids

// Whether the cruise airspeed table belongs to a new aircraft (kept in the current
// aircraft until the add form stores it) or to the selected one (stored at once).
enum class AircraftEntryMode { Add, Edit };

const ui::DialogTemplate& aircraftEntryTemplate();
const ui::DialogTemplate& editAircraftEntryTemplate();
const ui::DialogTemplate& cruiseIasTemplate();

// CRUISE_IAS. Add mode starts empty; edit mode reads the selected aircraft into the
// current aircraft and shows its table. OK rebuilds IAS entries 1 to 50 of the current
// aircraft from the rows and, in edit mode, stores the aircraft at once. Returns kOk or
// kCancel.
// Writes record n of "Aircraft.dat" from an edit form (`asRead`: the record when the form
// read it) and says in a message box of `caption` when another program changed that
// aircraft meanwhile. False, after a message, when another program holds the data
// directory's lock (the form stays open).
bool storeEditedAircraft(ui::Toolkit& toolkit, ui::Owner owner, const std::string& homeDirectory, std::size_t n,
                         const AircraftRecord& record, const AircraftRecord& asRead, const char* caption);

int runCruiseIas(ui::Toolkit& toolkit, ui::Owner owner, const std::string& homeDirectory,
                 AircraftState& aircraft, AircraftEntryMode mode);

// Aircraft Add: a new, empty current aircraft in AIRCRAFT_ENTRY; OK appends it to
// "Aircraft.dat" (making the file when there is none) once it passes the cruise airspeed
// check. Returns kOk or kCancel.
int runAircraftAdd(ui::Toolkit& toolkit, ui::Owner owner, const std::string& homeDirectory,
                   AircraftState& aircraft);

// Aircraft Edit: the aircraft list, then EDIT_AIRCRAFT_ENTRY on the selected aircraft;
// OK replaces its record once it passes the cruise airspeed check. Returns kOk or kCancel.
int runAircraftEdit(ui::Toolkit& toolkit, ui::Owner owner, const std::string& homeDirectory,
                    AircraftState& aircraft);

}  // namespace korvelin
