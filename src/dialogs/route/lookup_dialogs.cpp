// The three lookups: which dialogs each shows and what a choice leaves behind.
#include "dialogs/route/lookup_dialogs.h"

#include "exchange/route_import.h"
#include "storage/airport_codes.h"

namespace korvelin {

namespace {

// Applies a lookup's outcome: a chosen entry becomes the current navaid together with its line
// text, while nothing leaves the current navaid as it was; the choice itself is passed on
// unchanged.
std::optional<NavaidEntry> choose(NavaidState& current, std::optional<NavaidEntry> chosen) {
    if (chosen) {
        current.current = chosen->navaid();
        current.currentLine = navaidLine(*chosen);
    }
    return chosen;
}

}  // namespace

std::vector<ui::ListLine> navaidListLines(const std::vector<NavaidEntry>& entries) {
    std::vector<ui::ListLine> lines;
    lines.reserve(entries.size());
    // Each line carries its index i into entries, so a selection maps back to its entry by number
    // and never by its text.
    for (std::size_t i = 0; i < entries.size(); ++i) lines.push_back({navaidLine(entries[i]), i});
    return lines;
}

void NavaidList::show(ui::Controls& c, std::vector<NavaidEntry> entries) {
    // Replaces the entries of any earlier show, so the numbers carried by the new lines index this
    // latest list.
    shown_ = std::move(entries);
    c.addLinesWithData(listId_, navaidListLines(shown_));
}

bool NavaidList::choose(ui::Controls& c) {
    const std::optional<std::size_t> shown = c.selectedData(listId_);
    // With no line selected, chosen_ keeps its value and false keeps the dialog open.
    if (!shown) return false;
    // at() throws if the line's number lies outside the shown entries.
    chosen_ = shown_.at(*shown);
    return true;
}

std::optional<NavaidEntry> lookupByIdent(ui::Toolkit& toolkit, ui::Owner owner, const NavaidSnapshot& navaids,
                                         NavaidState& current, bool airportsOnly, std::string_view caption) {
    const std::optional<std::string> ident = runIdEntry(toolkit, owner);
    if (!ident) return std::nullopt;
    // Four characters are an airport's ICAO code (KMRY, CYQB, PAFA), as `route --from` takes it.
    const std::vector<NavaidEntry> matches =
        ident->size() == kIcaoCodeChars ? airportsWithIcaoCode(navaids, *ident, AirportCodes::load(navaids.home()))
                                        : navaids.findByIdent(*ident, airportsOnly);
    if (matches.empty()) {
        toolkit.message(owner, *ident + " was not found.", caption);
        return std::nullopt;
    }
    // A single match is taken without showing WHICH_ONE; several are offered there, and cancelling
    // it ends with nothing.
    if (matches.size() == 1) return choose(current, matches.front());
    return choose(current, runWhichOne(toolkit, owner, matches));
}

std::optional<NavaidEntry> lookupByState(ui::Toolkit& toolkit, ui::Owner owner, const NavaidSnapshot& navaids,
                                         NavaidState& current) {
    return choose(current, runStateSelect(toolkit, owner, navaids));
}

std::optional<NavaidEntry> lookupByDatabase(ui::Toolkit& toolkit, ui::Owner owner,
                                            const NavaidSnapshot& navaids, NavaidState& current) {
    return choose(current, runDatabaseSelect(toolkit, owner, navaids));
}

}  // namespace korvelin
