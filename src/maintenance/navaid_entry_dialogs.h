#pragma once
// The navaid maintenance dialogs: NAVAID_ENTRY (add and edit), NAVAID_SELECT, and the
// FREQUENCY_ENTRY and RUNWAY_ENTRY dialogs that the entry dialog opens.

#include "maintenance/navaid_entry.h"
#include "storage/navaid_record.h"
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

const ui::DialogTemplate& frequencyEntryTemplate();
const ui::DialogTemplate& runwayEntryTemplate();

// FREQUENCY_ENTRY: shows pending texts 18 to 37 when one of them is filled, else the
// slots of `stored` (the edited navaid as stored now; null while adding), else nothing.
// OK takes the fourteen frequencies (6 characters) and six ILS lines (20) into the
// texts. Returns kOk or kCancel.
int runFrequencyEntry(ui::Toolkit& toolkit, ui::Owner owner, NavaidEntryTexts& texts,
                      const NavaidRecord* stored);

// RUNWAY_ENTRY: the same for the six runway lines, texts 12 to 17 (20 characters each).
int runRunwayEntry(ui::Toolkit& toolkit, ui::Owner owner, NavaidEntryTexts& texts, const NavaidRecord* stored);

}  // namespace korvelin
