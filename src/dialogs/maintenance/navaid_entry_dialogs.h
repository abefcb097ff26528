#pragma once
// The navaid maintenance dialogs: NAVAID_ENTRY (add and edit), NAVAID_SELECT, and the
// FREQUENCY_ENTRY and RUNWAY_ENTRY dialogs that the entry dialog opens.

#include <optional>
#include <string>

#include "maintenance/navaid_entry.h"
#include "storage/navaid_record.h"
#include "storage/navaid_snapshot.h"
#include "ui/toolkit.h"

namespace korvelin {

namespace navaid_entry_ids {
// NAVAID_ENTRY
constexpr int kIdent = 801, kName = 802, kState = 807;
constexpr int kVorAirport = 803, kVorOnly = 804, kAirportOnly = 805, kNdb = 806;
constexpr int kLatDeg = 808, kLatMin = 809, kLonDeg = 810, kLonMin = 811;
constexpr int kMagVar = 812, kElevation = 813, kScenery = 814, kComments = 815;
constexpr int kFrequencies = 120, kRunways = 121;
// NAVAID_SELECT
constexpr int kById = 401, kByState = 403, kByDatabase = 404, kChosen = 405;
// FREQUENCY_ENTRY: box 579 + k edits frequency slot k, box 593 + k ILS slot k.
constexpr int kFirstFrequencyBox = 580, kFirstIlsBox = 594;
// RUNWAY_ENTRY: box 489 + k edits runway slot k.
constexpr int kFirstRunwayBox = 490;
}  // namespace navaid_entry_ids

const ui::DialogTemplate& navaidEntryTemplate();
const ui::DialogTemplate& navaidSelectTemplate();
const ui::DialogTemplate& frequencyEntryTemplate();
const ui::DialogTemplate& runwayEntryTemplate();

// NAVAID_ENTRY for a new navaid (`edited` empty) or for the record at `edited`. OK reads
// the boxes into the texts and, once the identifier starts with a letter or a digit,
// adds the navaid or stores the edited one (Frequencies and Runways decide which slot
// groups an edit writes); the texts are then emptied. Returns kOk or kCancel.
int runNavaidEntry(ui::Toolkit& toolkit, ui::Owner owner, NavaidSnapshot& navaids, NavaidEntryTexts& texts,
                   std::optional<NavaidRef> edited);

// The navaid chosen in NAVAID_SELECT: the navaid as the lookup found it and its place.
struct ChosenNavaid {
    Navaid navaid;
    NavaidRef ref;
};

// NAVAID_SELECT: the lookups by ID (every type), State and Database; OK once one of them
// chose a navaid (CurrentNavaidLine then holds its line). Nothing on Cancel.
std::optional<ChosenNavaid> runNavaidSelect(ui::Toolkit& toolkit, ui::Owner owner, const NavaidSnapshot& navaids,
                                            NavaidState& current);

// The commands of the "Navaid Database" menu. Each asks the loaded navaid database of
// `homeDirectory` (brought up to date when it starts, and again before it writes) and
// writes through it.
// Add: NAVAID_ENTRY for a new navaid.
void runNavaidAdd(ui::Toolkit& toolkit, ui::Owner owner, LoadedNavaids& navaids, const std::string& homeDirectory,
                  NavaidEntryTexts& texts);
// Edit: NAVAID_SELECT, then NAVAID_ENTRY on the chosen navaid.
void runNavaidEdit(ui::Toolkit& toolkit, ui::Owner owner, LoadedNavaids& navaids, const std::string& homeDirectory,
                   NavaidState& current, NavaidEntryTexts& texts);
// Delete: NAVAID_SELECT, the "Delete Navaid" question, then every record with the chosen
// navaid's key leaves its file.
void runNavaidDelete(ui::Toolkit& toolkit, ui::Owner owner, LoadedNavaids& navaids,
                     const std::string& homeDirectory, NavaidState& current);

// FREQUENCY_ENTRY: shows pending texts 18 to 37 when one of them is filled, else the
// slots of `stored` (the edited navaid as stored now; null while adding), else nothing.
// OK takes the fourteen frequencies (6 characters) and six ILS lines (20) into the
// texts. Returns kOk or kCancel.
int runFrequencyEntry(ui::Toolkit& toolkit, ui::Owner owner, NavaidEntryTexts& texts,
                      const NavaidRecord* stored);

// RUNWAY_ENTRY: the same for the six runway lines, texts 12 to 17 (20 characters each).
int runRunwayEntry(ui::Toolkit& toolkit, ui::Owner owner, NavaidEntryTexts& texts, const NavaidRecord* stored);

}  // namespace korvelin
