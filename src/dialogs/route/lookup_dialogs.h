#pragma once
// The navaid lookups as the user meets them: by identifier (ID_ENTRY, then WHICH_ONE
// when several navaids share it), by state (STATE_SELECT) and by browsing the database
// (DATABASE_SELECT). New Route and the navaid maintenance use them to name one navaid.
// Every list line carries its navaid; nothing is read back from a line's text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/navaid.h"
#include "storage/navaid_snapshot.h"
#include "ui/toolkit.h"

namespace korvelin {

namespace lookup_ids {
constexpr int kIdent = 350;                                   // ID_ENTRY
constexpr int kMatches = 1102;                                // WHICH_ONE
constexpr int kStateList = 101, kSelect = 105, kState = 106;  // STATE_SELECT
constexpr int kDatabaseList = 352;                            // DATABASE_SELECT
}  // namespace lookup_ids

const ui::DialogTemplate& idEntryTemplate();
const ui::DialogTemplate& whichOneTemplate();
const ui::DialogTemplate& stateSelectTemplate();
const ui::DialogTemplate& databaseSelectTemplate();

// An airport's ICAO code has four characters; a navaid identifier at most three.
constexpr std::size_t kIcaoCodeChars = 4;

// ID_ENTRY: the typed identifier or ICAO code (at most 4 characters, in capitals), or
// nothing.
std::optional<std::string> runIdEntry(ui::Toolkit& toolkit, ui::Owner owner);
// WHICH_ONE: one line per match, in the order given; the chosen match, or nothing.
std::optional<NavaidEntry> runWhichOne(ui::Toolkit& toolkit, ui::Owner owner,
                                       const std::vector<NavaidEntry>& matches);
// STATE_SELECT: the chosen navaid, or nothing.
std::optional<NavaidEntry> runStateSelect(ui::Toolkit& toolkit, ui::Owner owner,
                                          const NavaidSnapshot& navaids);
// DATABASE_SELECT: the chosen navaid, or nothing.
std::optional<NavaidEntry> runDatabaseSelect(ui::Toolkit& toolkit, ui::Owner owner,
                                             const NavaidSnapshot& navaids);

// The three lookups. Each ends with the chosen navaid, which then is the current navaid
// with its NavaidLine in CurrentNavaidLine, or with nothing (and the current navaid
// stays as it was).
//
// By identifier: every navaid of the identifier is offered. With `airportsOnly` VOR-only
// and NDB-only navaids are not found. Four characters are an ICAO code and find the
// airports it names (airportsWithIcaoCode: SIMCODES.TAB, else K or C and the
// identifier). An identifier that finds nothing shows "ABC was not found." under `caption`.
std::optional<NavaidEntry> lookupByIdent(ui::Toolkit& toolkit, ui::Owner owner, const NavaidSnapshot& navaids,
                                         NavaidState& current, bool airportsOnly, std::string_view caption);
std::optional<NavaidEntry> lookupByState(ui::Toolkit& toolkit, ui::Owner owner, const NavaidSnapshot& navaids,
                                         NavaidState& current);
std::optional<NavaidEntry> lookupByDatabase(ui::Toolkit& toolkit, ui::Owner owner,
                                            const NavaidSnapshot& navaids, NavaidState& current);

// List box lines: the NavaidLine of each entry, carrying the entry's number in `entries`.
std::vector<ui::ListLine> navaidListLines(const std::vector<NavaidEntry>& entries);

// The navaids shown in one list box of a dialog, and the one chosen from it on OK.
class NavaidList {
public:
    explicit NavaidList(int listId) : listId_(listId) {}
    // Adds a line per entry to the list box; these entries are the ones shown from now on.
    void show(ui::Controls& c, std::vector<NavaidEntry> entries);
    // Takes the navaid of the selected line; false when no line is selected.
    bool choose(ui::Controls& c);
    std::optional<NavaidEntry> chosen() const { return chosen_; }

private:
    int listId_;
    std::vector<NavaidEntry> shown_;  // each line carries its number here
    std::optional<NavaidEntry> chosen_;
};

}  // namespace korvelin
