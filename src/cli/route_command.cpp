// korvelin-cli route: New Route without a window. The same lookups as the dialogs (From
// and To airports only, Via any type), the 800 NM limit, the waypoint search, and the
// working route ROUTE.DAT written for `korvelin-cli plan`.
#include <filesystem>
#include <iostream>

#include "cli/airport_code_table.h"
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/route_lines.h"
#include "exchange/exchange_route.h"
#include "exchange/route_import.h"
#include "route/navaid_lookup.h"
#include "route/waypoint_search.h"
#include "storage/conversions.h"
#include "storage/data_paths.h"
#include "storage/io_error.h"
#include "storage/navaid_snapshot.h"

namespace korvelin::cli {

namespace {

// runRoute returns the exit statuses 0 and 1 itself; bad arguments surface as a UsageError thrown
// by the parsing and the lookups below.
constexpr const char* kHelp =
    "Usage: korvelin-cli route [--home DIR] --from ID[:N] --to ID[:N] [--via ID[:N]]\n"
    "                          [--vor-only]\n"
    "\n"
    "Plans a new route as New Route does: finds the navaids along the way from the\n"
    "departure to the destination (through the via navaid when given), selects the\n"
    "waypoints and writes the working route ROUTE.DAT in DIR. Then it prints one line per\n"
    "route record: key, waypoint flag (1 flown, 0 candidate), course and distance from\n"
    "the origin of the record's leg (whole degrees true, whole NM), type; separated by\n"
    "tabs. On a terminal it prints aligned columns under a header instead: identifier,\n"
    "name, state, type, course, distance, waypoint (yes or no).\n"
    "`korvelin-cli plan` computes the flight plan of the route it wrote.\n"
    "\n"
    "Options:\n"
    "  --home DIR     directory of the data files (navaid files, ROUTE.DAT); default:\n"
    "                 the data directory\n"
    "  --from ID[:N]  the departure: an airport identifier (letter case does not matter),\n"
    "                 or its four-letter ICAO code (KPWK for PWK, CYVR for YVR, PANC for ANC)\n"
    "  --to ID[:N]    the destination: an airport, at most 800 NM from the departure and\n"
    "                 not the departure itself\n"
    "  --via ID[:N]   a navaid of any type to fly via, at most 800 NM from both ends\n"
    "                 :N picks the N-th navaid of the identifier in file order (from 1);\n"
    "                 an identifier of several navaids needs it, and they are listed\n"
    "  --vor-only     only VORs and NDBs become candidates and waypoints\n"
    "  --help         this text\n"
    "\n"
    "Exit status: 0 route written, 1 a navaid not found, the destination or the via\n"
    "navaid over 800 NM away, or one navaid at both ends (nothing written), 2 bad\n"
    "arguments.\n";

// An option's value split into the identifier and the optional 1-based index that picks among
// several navaids sharing that identifier.
struct Choice {
    std::string ident;
    std::optional<long> n;  // the N of ID:N
};

// A text without a colon is kept whole as the identifier; "ABQ:2" gives "ABQ" with N 2, while
// "ABQ:0" or a non-number after the colon is a usage error.
Choice parseChoice(const std::string& option, const std::string& text) {
    Choice choice{text, std::nullopt};
    // The last colon is the one used, so "A:B:2" gives the identifier "A:B", which passes the
    // length check.
    if (const std::size_t colon = text.rfind(':'); colon != std::string::npos) {
        choice.ident = text.substr(0, colon);
        choice.n = parseWholeNumber(text.substr(colon + 1));
        if (!choice.n || *choice.n < 1)
            throw UsageError("option " + option + ": '" + text + "': N of ID:N is a whole number from 1");
    }
    // Checked after the split: 1 to 4 characters, and lookUp treats exactly 4 as an ICAO code.
    if (choice.ident.empty() || choice.ident.size() > 4)
        throw UsageError("option " + option + ": '" + text +
                         "': an identifier has 1 to 3 characters, an airport's ICAO code 4");
    return choice;
}

// The navaids of the identifier, numbered, for a message.
std::string numberedLines(const std::vector<NavaidEntry>& matches) {
    std::string lines;
    // Numbered from 1 to match the N of ID:N, with each navaid on its own indented line after a
    // line break.
    for (std::size_t i = 0; i < matches.size(); ++i)
        lines += "\n  " + std::to_string(i + 1) + "  " + terminalText(navaidLine(matches[i]));
    return lines;
}

// The navaid the option names, or nothing when the identifier finds none (the message
// is printed then). Several navaids without :N, or an N beyond them, are a usage error.
std::optional<NavaidEntry> lookUp(const NavaidSnapshot& navaids, const std::string& option,
                                  const Choice& choice, bool airportsOnly) {
    // Upper-casing makes the lookup ignore letter case; a four-character identifier always goes
    // through the airport code table, even for --via where airportsOnly is false.
    const std::string ident = upperAscii(choice.ident);
    const std::vector<NavaidEntry> matches =
        ident.size() == 4 ? airportsWithIcaoCode(navaids, ident, loadAirportCodes("route", navaids.home()))
                          : navaids.findByIdent(ident, airportsOnly);
    if (matches.empty()) {
        std::cerr << "korvelin-cli route: " << terminalText(ident) << " was not found in the navaid database of "
                  << terminalText(shortenedPath(navaids.home())) << homeHint() << "\n";
        return std::nullopt;
    }
    // With no N, exactly one match is taken; otherwise N must lie within the matches and picks
    // matches[N-1]. Several matches without N, or for example :4 when there are 3, throw a usage
    // error that lists them.
    if (!choice.n && matches.size() == 1) return matches.front();
    if (choice.n && static_cast<std::size_t>(*choice.n) <= matches.size())
        return matches[static_cast<std::size_t>(*choice.n - 1)];
    throw UsageError("option " + option + ": " + ident + " names " + std::to_string(matches.size()) +
                     " navaids; pick one with " + option + " " + ident + ":N" + numberedLines(matches));
}

SelectionEntry selectionEntry(const NavaidEntry& navaid) {
    // The selection text is the navaid line cut to kSelectionTextChars, paired with the navaid's
    // key.
    return {navaidLine(navaid).substr(0, kSelectionTextChars), navaid.key()};
}

// A message's text on a terminal: each paragraph (they are separated by "\n\n") on a
// line of its own, and bytes from the data files escaped (a line feed in a name too).
std::string messageText(const std::string& text) {
    std::string out;
    std::size_t from = 0;
    // Each paragraph is escaped on its own and ends with one line feed; "A\n\nB" becomes "A\nB".
    // The last paragraph gets no line feed, so callers add it.
    for (std::size_t at; (at = text.find("\n\n", from)) != std::string::npos; from = at + 2)
        out += terminalText(text.substr(from, at - from)) + "\n";
    return out + terminalText(text.substr(from));
}

int runRoute(const std::vector<std::string>& args) {
    const Arguments arguments(args, {"--home", "--from", "--to", "--via"}, {"--vor-only"});
    if (!arguments.positional().empty())
        throw UsageError("unexpected argument '" + arguments.positional()[0] + "'");
    const std::string home = dataHome(arguments);
    const Choice from = parseChoice("--from", arguments.required("--from"));
    const Choice to = parseChoice("--to", arguments.required("--to"));
    // A present --via is parsed and checked just like --from and --to; an absent one stays empty.
    const std::optional<Choice> via = arguments.has("--via")
                                          ? std::optional(parseChoice("--via", *arguments.value("--via")))
                                          : std::nullopt;

    std::error_code error;
    // Checked before loading the snapshot, so a missing data directory gets its own message and
    // exit 1 instead of a load error.
    if (!std::filesystem::is_directory(home, error)) {
        std::cerr << "korvelin-cli route: the data directory " << terminalText(shortenedPath(home))
                  << " does not exist" << homeHint() << "\n";
        return 1;
    }
    const NavaidSnapshot navaids = NavaidSnapshot::load(home);
    // The ends are looked up among airports only and the via navaid among all types; the lookups
    // run in the order from, to, via, and the first one not found stops with exit 1.
    const std::optional<NavaidEntry> departure = lookUp(navaids, "--from", from, true);
    if (!departure) return 1;
    const std::optional<NavaidEntry> destination = lookUp(navaids, "--to", to, true);
    if (!destination) return 1;
    std::optional<NavaidEntry> viaNavaid;
    if (via) {
        viaNavaid = lookUp(navaids, "--via", *via, false);
        if (!viaNavaid) return 1;
    }

    const Navaid fromPoint = departure->navaid(), toPoint = destination->navaid();
    const std::optional<Navaid> viaPoint = viaNavaid ? std::optional(viaNavaid->navaid()) : std::nullopt;
    RouteRequest request;
    request.from = navaidLine(*departure);
    request.to = navaidLine(*destination);
    // The distance limit between the ends is checked before routeEndsRefusal; a refusal prints its
    // caption, then its paragraphs, and nothing is written.
    const DistanceLimitCheck check =
        checkDistanceLimit(navaids, fromPoint, request.from, toPoint, request.to);
    if (check.refusal) {
        std::cerr << check.refusal->caption << "\n" << messageText(check.refusal->text) << "\n";
        return 1;
    }
    if (const std::optional<std::string> refusal =
            routeEndsRefusal(navaids, fromPoint, toPoint, viaPoint ? &*viaPoint : nullptr)) {
        std::cerr << "korvelin-cli route: " << terminalText(*refusal) << "\n";
        return 1;
    }
    // The selection holds the departure, then the destination, then the via navaid when there is
    // one.
    request.selection = {selectionEntry(*departure), selectionEntry(*destination)};
    if (viaPoint) {
        request.via = navaidLine(*viaNavaid);
        request.selection.push_back(selectionEntry(*viaNavaid));
    }
    request.vorOnly = arguments.has("--vor-only");

    // A search error prints its message and returns 1 before ROUTE.DAT is written, so a failed
    // search leaves the existing working route in place.
    const SearchResult result = searchWaypoints(navaids, request);
    if (result.error) {
        std::cerr << messageText(result.error->text) << "\n";
        return 1;
    }
    // The route is written before it is printed, so the printed records are those in the file.
    writeWorkingRoute(home, result.route);
    printRoute(navaids, result.route);
    return 0;
}

const CommandRegistration kRoute{
    {"route", "plan a new route: find the waypoints and write ROUTE.DAT", runRoute, kHelp}};

}  // namespace

}  // namespace korvelin::cli
