// The three lookups: which dialogs each shows and what a choice leaves behind.
#include "route/lookup_dialogs.h"

#include "route/navaid_lookup.h"

namespace korvelin {

namespace {

std::optional<std::size_t> choose(const NavaidSnapshot& navaids, NavaidState& current,
                                  std::optional<std::size_t> record) {
    if (record) {
        current.current = navaids.record(*record);
        current.currentLine = navaidLine(current.current);
    }
    return record;
}

}  // namespace

std::vector<std::string> navaidLines(const NavaidSnapshot& navaids, const std::vector<std::size_t>& records) {
    std::vector<std::string> lines;
    lines.reserve(records.size());
    for (std::size_t record : records) lines.push_back(navaidLine(navaids.record(record)));
    return lines;
}

std::optional<std::size_t> lookupByIdent(ui::Toolkit& toolkit, ui::Owner owner, const NavaidSnapshot& navaids,
                                         NavaidState& current, bool airportsOnly, std::string_view caption) {
    const std::optional<std::string> ident = runIdEntry(toolkit, owner);
    if (!ident) return std::nullopt;
    const std::vector<std::size_t> matches = findNavaidsByIdent(navaids, *ident, airportsOnly);
    if (matches.empty()) {
        toolkit.message(owner, *ident + " was not found.", caption);
        return std::nullopt;
    }
    if (matches.size() == 1) return choose(navaids, current, matches.front());
    return choose(navaids, current, runWhichOne(toolkit, owner, navaids, matches));
}

std::optional<std::size_t> lookupByState(ui::Toolkit& toolkit, ui::Owner owner, const NavaidSnapshot& navaids,
                                         NavaidState& current) {
    return choose(navaids, current, runStateSelect(toolkit, owner, navaids));
}

std::optional<std::size_t> lookupByDatabase(ui::Toolkit& toolkit, ui::Owner owner,
                                            const NavaidSnapshot& navaids, NavaidState& current) {
    return choose(navaids, current, runDatabaseSelect(toolkit, owner, navaids));
}

}  // namespace korvelin
