#pragma once
// The rows of the OurAirports CSV exports that the import uses, checked and typed.
// A row that cannot be used as data (a malformed CSV record, a number that does not
// parse, a number whose text would not fit its record field) is listed with its file,
// line and reason instead. Numbers are kept as parsed values; the import formats them.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvelin {

// Where a row came from, for reports: "navaids.csv line 12".
struct RowOrigin {
    std::string file;
    long line = 0;
    std::string text() const { return file + " line " + std::to_string(line); }
};

struct AirportRow {
    RowOrigin origin;
    std::string ident;  // OurAirports identifier (KLAX, CYYZ, 00CA ...)
    std::string type;   // small_airport, heliport, closed ...
    std::string name, country, region, municipality;
    std::string icaoCode, gpsCode, localCode;
    double latDeg = 0, lonDeg = 0;  // north and west positive (the files' east-positive longitude negated)
    std::optional<double> elevationFt;
};

struct NavaidRow {
    RowOrigin origin;
    std::string ident, name, type, country, associatedAirport;
    std::optional<double> frequencyKhz;  // none when the file has none
    double latDeg = 0, lonDeg = 0;  // north and west positive, as for airports
    std::optional<double> elevationFt;
    std::optional<double> magneticVariationDeg;  // east positive
};

struct RunwayRow {
    std::string airportIdent, leIdent, heIdent, surface;
    std::optional<long> lengthFt, widthFt;
    bool closed = false;
};

struct FrequencyRow {
    std::string airportIdent, type;
    double frequencyMhz = 0;
};

struct MalformedRow {
    RowOrigin origin;
    std::string reason;
};

struct OurAirportsData {
    std::vector<AirportRow> airports;  // every airports file, in file name order, duplicates of an id dropped
    std::vector<NavaidRow> navaids;
    std::vector<RunwayRow> runways;
    std::vector<FrequencyRow> frequencies;
    std::vector<MalformedRow> malformed;
    std::vector<std::string> airportFiles;  // names of the airports files read
};

// A file that is missing, unreadable or lacks a column the import needs.
class ImportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The files read from `csvDir`: navaids.csv, runways.csv, airport-frequencies.csv and
// every "*airports*.csv" (the per-country or world airports exports). A missing file or
// a missing airports file is an ImportError, raised before anything else is read.
OurAirportsData loadOurAirports(const std::string& csvDir);

}  // namespace korvelin
