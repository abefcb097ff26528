#pragma once
// The codes the simulators know the airports of a navaid database by (KSFO, PANC, CYVR,
// 1N7), kept beside the letter files in the text file SIMCODES.TAB. The OurAirports
// import writes it; the export and the route import read it. It is optional: an airport
// it does not name gets the rule of simulatorCodeFallback() in the exchange layer.
//
// The file: lines "IDENT<TAB>STATE<TAB>CODE" (the record's identifier and state as
// stored, Windows-1252); lines starting with '#' and lines that are not three fields
// are passed over. An airport is named by its identifier and state, ignoring letter case.

#include <map>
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

class AirportCodes {
public:
    // The file name in the database directory.
    static constexpr std::string_view kFileName = "SIMCODES.TAB";

    // The table of the database in `home` (ending in '/'); empty when it has no such
    // file. A file that cannot be read is an IoError, as for any data file.
    static AirportCodes load(const std::string& home);
    static AirportCodes parse(std::string_view text);
    // The file's contents, entries in identifier and state order.
    std::string text() const;

    // Sets the code of one airport (a later call for the same airport replaces it).
    void set(std::string_view ident, std::string_view state, std::string_view code);
    // The code of the airport of that identifier and state, if the table holds one.
    std::optional<std::string> codeOf(std::string_view ident, std::string_view state) const;
    // The airports whose code is `code` (ignoring letter case), in table order.
    std::vector<AirportCodeEntry> airportsWithCode(std::string_view code) const;

    // Takes every entry of `newer`, replacing the code of an airport both hold.
    void mergeFrom(const AirportCodes& newer);

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    bool operator==(const AirportCodes& other) const { return entries_ == other.entries_; }

private:
    // By "IDENT\tSTATE" (upper-cased): the entry as set.
    std::map<std::string, AirportCodeEntry> entries_;
    // Upper-cased code -> keys of entries_.
    std::multimap<std::string, std::string> byCode_;
};

// Writes `codes` as the table of the database in `home`, whole and safely.
void writeAirportCodes(const std::string& home, const AirportCodes& codes);

// After a merge of the navaid database in `newDirectory` into the one in
// `currentDirectory`: the current table takes every entry of the new one (the new code
// wins for an airport both name). Writes nothing when the new database has no table or
// nothing changes.
void mergeAirportCodeFiles(const std::string& currentDirectory, const std::string& newDirectory);

}  // namespace korvelin
