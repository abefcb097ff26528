#pragma once
// Builds a complete navaid database (the 36 letter files) from the OurAirports CSV
// exports: airports, VORs and NDBs, an airport and its same-named VOR or NDB combined
// into one record. The mapping is described in README.md.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "maintenance/ourairports_rows.h"
#include "storage/navaid.h"

namespace korvelin {

struct ImportOptions {
    std::string csvDirectory;
    std::string outDirectory;
    // "US", "CA" (countries) or "US-CA", "CA-ON" (regions); empty: every country that the
    // airports files hold.
    std::vector<std::string> regions;
    bool replace = false;  // overwrite an existing database in outDirectory
    // Called now and then with what is being done and how far along (0 to 100).
    std::function<void(const std::string& stage, int percent)> progress;
};

struct ImportSummary {
    std::map<NavaidType, long> written;   // records by type
    std::map<std::string, long> skipped;  // rows by reason
    std::vector<MalformedRow> malformed;
    std::vector<std::string> collisions;  // one line per dropped record, naming the kept one
    long totalWritten() const;
};

// The summary as printed by korvelin-cli: records per type, skips per reason, the
// malformed rows and one line with the number of identifier collisions; with
// `listCollisions` every collision follows that line.
std::string summaryText(const ImportSummary& summary, bool listCollisions = false);

// True when `dir` holds any of the 36 standard navaid files.
bool navaidDatabaseExists(const std::string& dir);

// Reads every CSV file first, then writes the 36 files of outDirectory (created when
// missing), each record appended in identifier order. An existing database without
// `replace`, a missing CSV file or a missing column is an ImportError before anything
// is written; a failing write is an IoError.
ImportSummary importOurAirports(const ImportOptions& options);

// --- The mapping rules, one at a time.

// The identifier of an airport (at most three characters), or the reason it has none:
// "identifier longer than 3" or "no identifier".
struct AirportIdentifier {
    std::string ident;
    std::string skipReason;  // empty when `ident` is usable
};
AirportIdentifier airportIdentifier(const AirportRow& airport);

// The code the simulators know an airport by: its ICAO code, else its GPS code, else
// `ident` (its identifier in the database). A GPS code of K and three characters
// holding a digit (K3O1, K0S9: OurAirports' way of writing such FAA codes) is not
// taken: the simulators list those airports under the bare identifier.
std::string simulatorAirportCode(const AirportRow& airport, const std::string& ident);

// "09/27 5000x100 ASPH" (not yet cut to the field).
std::string runwayLine(const RunwayRow& runway);

}  // namespace korvelin
