// The three lookups: which dialogs each shows and what a choice leaves behind.
#include "route/lookup_dialogs.h"

namespace korvelin {

namespace {

// Copies the chosen navaid's record into current and recomputes currentLine from that copy; with
// nothing chosen, current is left as it was. The argument is returned unchanged, so each lookup
// can end with a single call.
std::optional<NavaidEntry> choose(NavaidState& current, std::optional<NavaidEntry> chosen) {
    if (chosen) {
        current.current = *chosen->record;
        current.currentLine = navaidLine(current.current);
    }
    return chosen;
}

}  // namespace

// Gives one line per entry, in the entries' order, so list positions match entry positions. Each
// entry's record must be set, since it is dereferenced.
std::vector<std::string> navaidLines(const std::vector<NavaidEntry>& entries) {
    std::vector<std::string> lines;
    lines.reserve(entries.size());
    for (const NavaidEntry& entry : entries) lines.push_back(navaidLine(*entry.record));
    return lines;
}

std::optional<NavaidEntry> lookupByIdent(ui::Toolkit& toolkit, ui::Owner owner, const NavaidSnapshot& navaids,
                                         NavaidState& current, bool airportsOnly, std::string_view caption) {
    const std::optional<std::string> ident = runIdEntry(toolkit, owner);
    if (!ident) return std::nullopt;
    const std::vector<NavaidEntry> matches = navaids.findByIdent(*ident, airportsOnly);
    if (matches.empty()) {
        toolkit.message(owner, *ident + " was not found.", caption);
        return std::nullopt;
    }
    // A single match is taken without showing WHICH_ONE. Several matches go to that dialog, and
    // cancelling there leaves the current navaid untouched.
    if (matches.size() == 1) return choose(current, matches.front());
    return choose(current, runWhichOne(toolkit, owner, matches));
}

std::optional<NavaidEntry> lookupByState(ui::Toolkit& toolkit, ui::Owner owner, const NavaidSnapshot& navaids,
                                         NavaidState& current) {
    // Cancelling the dialog yields nothing, which choose passes through without touching current.
    return choose(current, runStateSelect(toolkit, owner, navaids));
}

std::optional<NavaidEntry> lookupByDatabase(ui::Toolkit& toolkit, ui::Owner owner,
                                            const NavaidSnapshot& navaids, NavaidState& current) {
    return choose(current, runDatabaseSelect(toolkit, owner, navaids));
}

}  // namespace korvelin
