#pragma once
// The codes the simulators know the airports of a navaid database by (KSFO, PANC, CYVR,
// 1N7), kept beside the letter files in the text file SIMCODES.TAB. The OurAirports
// import writes it; the export and the route import read it. It is optional: an airport
// it does not name gets the rule of simulatorCodeFallback() in the exchange layer.
//
// The file: lines "IDENT<TAB>STATE<TAB>CODE" (the record's identifier and state as
// stored, Windows-1252); lines starting with '#' (after any blanks) and blank lines are passed over. A code
// is 1 to kMaxSimulatorCodeChars printable ASCII characters without blanks (isSimulatorCode): a
// line that is not three fields with such a code is skipped and counted (skippedLines),
// so nothing else ever reaches a simulator file. An airport is named by its identifier
// and state, ignoring letter case; a later line for the same airport replaces an earlier.
//
// The table is compact (the texts back to back, a small slot per airport, sorted once
// when first asked after a change), so a file of a million lines reads in one pass.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvelin {

struct AirportCodeEntry {
    std::string ident;
    std::string state;
    std::string code;
    bool operator==(const AirportCodeEntry&) const = default;
};

// The longest code a simulator file takes from the table.
constexpr std::size_t kMaxSimulatorCodeChars = 7;

// True for 1 to kMaxSimulatorCodeChars printable ASCII characters, none a blank.
bool isSimulatorCode(std::string_view code);

class AirportCodes {
public:
    // The file name in the database directory.
    static constexpr std::string_view kFileName = "SIMCODES.TAB";

    // The lines of the file read that were not used: their count and the first numbers.
    struct Skipped {
        std::size_t count = 0;
        std::vector<std::size_t> firstLines;  // line numbers from 1, at most kNamedLines
        static constexpr std::size_t kNamedLines = 5;
    };

    // The table of the database in `home` (ending in '/'); empty when it has no such
    // file. A file that cannot be read is an IoError, as for any data file.
    static AirportCodes load(const std::string& home);
    static AirportCodes parse(std::string_view text);
    // The file's contents, entries in identifier and state order.
    std::string text() const;

    // The lines of the file that were skipped, and the warning that names them
    // (nothing when none was).
    const Skipped& skippedLines() const { return skipped_; }
    std::optional<std::string> skippedWarning() const;

    // Sets the code of one airport (a later call for the same airport replaces it). A code
    // that isSimulatorCode refuses is not set.
    void set(std::string_view ident, std::string_view state, std::string_view code);
    // The code of the airport of that identifier and state, if the table holds one.
    std::optional<std::string> codeOf(std::string_view ident, std::string_view state) const;
    // The airports whose code is `code` (ignoring letter case), in table order.
    std::vector<AirportCodeEntry> airportsWithCode(std::string_view code) const;

    // Takes every entry of `newer`, replacing the code of an airport both hold.
    void mergeFrom(const AirportCodes& newer);

    bool empty() const { return sortedSlots().empty(); }
    std::size_t size() const { return sortedSlots().size(); }
    // The same airports with the same texts (what the file would hold).
    bool operator==(const AirportCodes& other) const;

private:
    // One airport: its identifier, state and code back to back in texts_ from `at`, as set
    // (blanks at the ends removed); `order` counts the calls of set().
    struct Slot {
        std::uint32_t at = 0;
        std::uint32_t order = 0;
        std::uint8_t identChars = 0, stateChars = 0, codeChars = 0;
    };
    std::string_view identOf(const Slot& slot) const;
    std::string_view stateOf(const Slot& slot) const;
    std::string_view codeTextOf(const Slot& slot) const;
    AirportCodeEntry entryOf(const Slot& slot) const;
    // The slots in identifier and state order, one per airport (the last set); sorts
    // and drops replaced ones after a change.
    const std::vector<Slot>& sortedSlots() const;

    std::string texts_;
    mutable std::vector<Slot> slots_;
    mutable std::vector<std::uint32_t> byCode_;  // indices into slots_, by upper-cased code, then order
    mutable bool sorted_ = true;
    std::uint32_t nextOrder_ = 0;
    Skipped skipped_;
};

// Writes `codes` as the table of the database in `home`, whole and safely.
void writeAirportCodes(const std::string& home, const AirportCodes& codes);

// After a merge of the navaid database in `newDirectory` into the one in
// `currentDirectory`: the current table takes every entry of the new one (the new code
// wins for an airport both name). Writes nothing when the new database has no table or
// nothing changes.
void mergeAirportCodeFiles(const std::string& currentDirectory, const std::string& newDirectory);

}  // namespace korvelin
