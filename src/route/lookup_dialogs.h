#pragma once
// The navaid lookups as the user meets them: by identifier (ID_ENTRY, then WHICH_ONE
// when several navaids share it), by state (STATE_SELECT) and by browsing the database
// (DATABASE_SELECT). New Route and the navaid maintenance use them to name one navaid.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "route/navaid_snapshot_stub.h"
#include "storage/navaid_record.h"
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

// ID_ENTRY: the typed identifier (at most 3 characters, in capitals), or nothing.
std::optional<std::string> runIdEntry(ui::Toolkit& toolkit, ui::Owner owner);
// WHICH_ONE over `matches` (record numbers of `navaids`): the chosen one, or nothing.
std::optional<std::size_t> runWhichOne(ui::Toolkit& toolkit, ui::Owner owner, const NavaidSnapshot& navaids,
                                       const std::vector<std::size_t>& matches);
// STATE_SELECT: the chosen record number, or nothing.
std::optional<std::size_t> runStateSelect(ui::Toolkit& toolkit, ui::Owner owner,
                                          const NavaidSnapshot& navaids);
// DATABASE_SELECT: the chosen record number, or nothing.
std::optional<std::size_t> runDatabaseSelect(ui::Toolkit& toolkit, ui::Owner owner,
                                             const NavaidSnapshot& navaids);

// The three lookups. Each ends with the record number of the chosen navaid, which then
// is the current navaid record with its NavaidLine in CurrentNavaidLine, or with nothing
// (and the current navaid stays as it was).
//
// By identifier: with `airportsOnly` VOR-only and NDB-only navaids are not found; an
// identifier that finds nothing shows "ABC was not found." under `caption`.
std::optional<std::size_t> lookupByIdent(ui::Toolkit& toolkit, ui::Owner owner, const NavaidSnapshot& navaids,
                                         NavaidState& current, bool airportsOnly, std::string_view caption);
std::optional<std::size_t> lookupByState(ui::Toolkit& toolkit, ui::Owner owner, const NavaidSnapshot& navaids,
                                         NavaidState& current);
std::optional<std::size_t> lookupByDatabase(ui::Toolkit& toolkit, ui::Owner owner,
                                            const NavaidSnapshot& navaids, NavaidState& current);

// The NavaidLines of `records`, for a list box.
std::vector<std::string> navaidLines(const NavaidSnapshot& navaids, const std::vector<std::size_t>& records);

}  // namespace korvelin
