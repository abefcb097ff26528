/*
 * Reads the OurAirports CSV exports into typed rows. loadOurAirports checks the directory and the
 * three fixed files and finds the airports files, then passes each file to readFile. readFile
 * parses the CSV and hands every well-formed record to a reader class made for that file. Each
 * reader looks up its columns once in its constructor, so a missing column throws before any row
 * of that file is read, and it uses a fresh RowReader per row to parse and range-check the
 * numbers. A row with a problem goes to data.malformed instead of being stored, and all airports
 * files share one set of seen ids.
 */
#include "maintenance/ourairports_rows.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <unordered_set>

#include "maintenance/csv_reader.h"
#include "maintenance/ourairports_fields.h"
#include "storage/conversions.h"
#include "storage/data_paths.h"
#include "storage/regular_file.h"

namespace korvelin {

namespace {

// Fixed names inside the CSV directory; the airports files are found by pattern instead (see
// airportFileNames).
constexpr const char* kNavaidsFile = "navaids.csv";
constexpr const char* kRunwaysFile = "runways.csv";
constexpr const char* kFrequenciesFile = "airport-frequencies.csv";

// The widths of the record fields the numbers go to.
constexpr std::size_t kElevationWidth = 5, kFrequencyWidth = 6;

// Types are compared after upperAscii, so "vortac" counts as VORTAC; any type not listed here is
// neither VOR nor NDB.
bool isVorType(const std::string& type) {
    const std::string t = upperAscii(type);
    return t == "VOR" || t == "VOR-DME" || t == "VORTAC";
}
bool isNdbType(const std::string& type) {
    const std::string t = upperAscii(type);
    return t == "NDB" || t == "NDB-DME";
}

// A decimal number filling the whole text, or none.
std::optional<double> parseNumber(const std::string& text) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // std::from_chars rejects a leading '+', so one is skipped here: "+5" parses as 5, while "++5"
    // and a lone "+" do not.
    if (begin != end && *begin == '+') ++begin;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // Rejected: an empty text (also one left empty after the '+'), trailing characters such as
    // "12.5x", a value from_chars reports as out of range, and "inf" or "nan", which from_chars
    // itself would accept.
    if (ec != std::errc() || ptr != end || begin == end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The position of a column the import needs; a missing column is an ImportError.
std::size_t requiredColumn(const CsvTable& table, const std::string& file, const char* name) {
    // table.column gives none when the header lacks the name; thrown from a reader's constructor,
    // this ends the whole load.
    const auto index = table.column(name);
    if (!index) throw ImportError(file + ": no column \"" + name + "\" (not an OurAirports export?)");
    return *index;
}

// Reads the fields of one row; the first number that does not parse marks the row bad.
class RowReader {
public:
    // Holds a reference to the row, so it must not outlive it; each read() makes one on the stack.
    // Every setter checks problem_.empty(), so the first problem found stays the reported reason.
    explicit RowReader(const CsvRow& row) : row_(row) {}
    const std::string& text(std::size_t column) const { return row_.fields[column]; }

    // A number that must be there, within [min, max].
    double number(std::size_t column, const char* name, double min, double max) {
        // optionalNumber treats an empty field as none, so a required number reports its emptiness
        // here; 0 is returned, and callers discard it because they check problem() before using
        // the row.
        if (row_.fields[column].empty() && problem_.empty())
            problem_ = std::string("unparsable number in ") + name;
        return optionalNumber(column, name, min, max).value_or(0.0);
    }
    // An empty field gives none; a number outside [min, max] marks the row bad.
    std::optional<double> optionalNumber(std::size_t column, const char* name, double min, double max) {
        const std::string& field = row_.fields[column];
        if (field.empty()) return std::nullopt;
        const auto value = parseNumber(field);
        if (!value && problem_.empty()) problem_ = std::string("unparsable number in ") + name;
        // The value is still returned when out of range; only the problem text rejects the row.
        // Example: latitude 91 sets "number out of range in latitude_deg", yet 91 comes back.
        if (value && (*value < min || *value > max) && problem_.empty())
            problem_ = std::string("number out of range in ") + name;
        return value;
    }
    // Latitude, longitude and elevation of an airport or navaid row.
    template <typename Row>
    void place(Row& out, std::size_t lat, std::size_t lon, std::size_t elevation) {
        out.latDeg = number(lat, "latitude_deg", -90, 90);
        // The range check runs on the file's value before negation; the range is symmetric, so the
        // order does not matter.
        out.lonDeg = -number(lon, "longitude_deg", -180, 180);  // the files count east positive
        out.elevationFt = optionalNumber(elevation, "elevation_ft", -99999, 99999);
        // The elevation is formatted now, so a row whose text would not fit the five-character
        // record field is rejected at read time; the range check alone does not decide this, the
        // formatted text does.
        if (out.elevationFt) fitField(elevationText(*out.elevationFt), kElevationWidth, "elevation_ft");
    }
    // Marks the row bad when a number's text for its record field is longer than the field.
    void fitField(const std::string& text, std::size_t width, const char* name) {
        // Only the length matters here; the text is thrown away, and the import formats the number
        // again when it writes.
        if (text.size() > width && problem_.empty())
            problem_ = std::string("number does not fit its field in ") + name;
    }
    // A size in feet that must round to at least 1 when it is given (0 and less: unknown).
    std::optional<double> size(std::size_t column, const char* name) {
        // -1 is allowed as the exports' marker for an unknown size. A positive value below 0.5
        // rounds to 0 and is rejected: 0.3 gives lround 0 < 1. A value of 0.5 rounds to 1 and
        // passes, while 0 and -1 pass and mean unknown.
        const auto value = optionalNumber(column, name, -1, 999999);
        if (value && *value > 0 && std::lround(*value) < 1 && problem_.empty())
            problem_ = std::string("number out of range in ") + name;
        return value;
    }
    const std::string& problem() const { return problem_; }

private:
    const CsvRow& row_;
    std::string problem_;
};

// Parses one file and hands each well-formed row to a Reader made for the file's columns
// (Reader(table, file, data, extra...)), whose read(row) returns a problem text or an
// empty one.
template <typename Reader, typename... Extra>
void readFile(const std::string& dir, const std::string& file, OurAirportsData& data, Extra&... extra) {
    // The whole file is read and parsed before any row is handed on.
    const CsvTable table = parseCsv(readWholeFile(dir + file));
    // Marks where this file's entries start, so the sort below reorders only them and leaves the
    // entries of earlier files in place.
    const std::size_t first = data.malformed.size();
    for (const CsvProblem& problem : table.malformed)
        data.malformed.push_back({{file, problem.line}, problem.reason});
    // Built after the CSV problems are listed. A missing column throws from the constructor and
    // ends the load.
    Reader reader(table, file, data, extra...);
    for (const CsvRow& row : table.rows) {
        const std::string problem = reader.read(row);
        if (!problem.empty()) data.malformed.push_back({{file, row.line}, problem});
    }
    std::stable_sort(
        data.malformed.begin() + static_cast<std::ptrdiff_t>(first), data.malformed.end(),
        [](const MalformedRow& a, const MalformedRow& b) { return a.origin.line < b.origin.line; });
}

// An airports file: an AirportRow per row. An airport whose OurAirports id an earlier
// airports file held is left out (the same airport in two exports).
class AirportsReader {
public:
    // idsRead is the one set loadOurAirports shares across all airports files, so the first file
    // in name order that holds an id keeps it. The id column is looked up with column, not
    // requiredColumn: without it, no row is dropped as a duplicate.
    AirportsReader(const CsvTable& table, const std::string& file, OurAirportsData& data,
                   std::unordered_set<std::string>& idsRead)
        : file_(file),
          data_(data),
          idsRead_(idsRead),
          id_(table.column("id")),
          ident_(requiredColumn(table, file, "ident")),
          type_(requiredColumn(table, file, "type")),
          name_(requiredColumn(table, file, "name")),
          lat_(requiredColumn(table, file, "latitude_deg")),
          lon_(requiredColumn(table, file, "longitude_deg")),
          elevation_(requiredColumn(table, file, "elevation_ft")),
          country_(requiredColumn(table, file, "iso_country")),
          region_(requiredColumn(table, file, "iso_region")),
          municipality_(requiredColumn(table, file, "municipality")),
          gps_(requiredColumn(table, file, "gps_code")),
          icao_(requiredColumn(table, file, "icao_code")),
          local_(requiredColumn(table, file, "local_code")) {}

    std::string read(const CsvRow& row) {
        RowReader r(row);
        AirportRow airport;
        airport.origin = {file_, row.line};
        r.place(airport, lat_, lon_, elevation_);
        if (!r.problem().empty()) return r.problem();
        // The duplicate check comes after validation, so a malformed row does not claim its id and
        // a later well-formed copy is kept. An empty id is never recorded. A duplicate returns an
        // empty text, so it is dropped without being listed as malformed.
        if (id_ && !r.text(*id_).empty() && !idsRead_.insert(r.text(*id_)).second) return {};
        airport.ident = r.text(ident_);
        airport.type = r.text(type_);
        airport.name = r.text(name_);
        airport.country = r.text(country_);
        airport.region = r.text(region_);
        airport.municipality = r.text(municipality_);
        airport.gpsCode = r.text(gps_);
        airport.icaoCode = r.text(icao_);
        airport.localCode = r.text(local_);
        data_.airports.push_back(std::move(airport));
        return {};
    }

private:
    // Refers to readFile's file argument; the reader exists only inside that call.
    const std::string& file_;
    OurAirportsData& data_;
    std::unordered_set<std::string>& idsRead_;
    const std::optional<std::size_t> id_;
    const std::size_t ident_, type_, name_, lat_, lon_, elevation_, country_, region_, municipality_, gps_,
        icao_, local_;
};

// navaids.csv: a NavaidRow per row.
class NavaidsReader {
public:
    NavaidsReader(const CsvTable& table, const std::string& file, OurAirportsData& data)
        : file_(file),
          data_(data),
          ident_(requiredColumn(table, file, "ident")),
          name_(requiredColumn(table, file, "name")),
          type_(requiredColumn(table, file, "type")),
          frequency_(requiredColumn(table, file, "frequency_khz")),
          lat_(requiredColumn(table, file, "latitude_deg")),
          lon_(requiredColumn(table, file, "longitude_deg")),
          elevation_(requiredColumn(table, file, "elevation_ft")),
          country_(requiredColumn(table, file, "iso_country")),
          variation_(requiredColumn(table, file, "magnetic_variation_deg")),
          airport_(requiredColumn(table, file, "associated_airport")) {}

    std::string read(const CsvRow& row) {
        RowReader r(row);
        NavaidRow navaid;
        navaid.origin = {file_, row.line};
        r.place(navaid, lat_, lon_, elevation_);
        // Unlike for airports, a bad variation or frequency also rejects the row; all numbers are
        // parsed before the single problem check below.
        navaid.magneticVariationDeg = r.optionalNumber(variation_, "magnetic_variation_deg", -180, 180);
        // The wide range only filters absurd values; the field-width check below sets the real
        // limit for VOR and NDB frequencies.
        navaid.frequencyKhz = r.optionalNumber(frequency_, "frequency_khz", -1e7, 1e7);
        navaid.type = r.text(type_);
        const bool vor = isVorType(navaid.type);
        // Only VOR and NDB frequencies are formatted and fitted to the six-character field; the
        // vor flag picks the format navaidFrequencyText uses. A frequency of any other type is
        // stored unchecked beyond the range.
        if (navaid.frequencyKhz && (vor || isNdbType(navaid.type)))
            r.fitField(navaidFrequencyText(*navaid.frequencyKhz, vor), kFrequencyWidth, "frequency_khz");
        if (!r.problem().empty()) return r.problem();
        navaid.ident = r.text(ident_);
        navaid.name = r.text(name_);
        navaid.country = r.text(country_);
        navaid.associatedAirport = r.text(airport_);
        data_.navaids.push_back(std::move(navaid));
        return {};
    }

private:
    const std::string& file_;
    OurAirportsData& data_;
    const std::size_t ident_, name_, type_, frequency_, lat_, lon_, elevation_, country_, variation_, airport_;
};

// runways.csv: a RunwayRow per row.
class RunwaysReader {
public:
    RunwaysReader(const CsvTable& table, const std::string& file, OurAirportsData& data)
        : data_(data),
          airport_(requiredColumn(table, file, "airport_ident")),
          length_(requiredColumn(table, file, "length_ft")),
          width_(requiredColumn(table, file, "width_ft")),
          surface_(requiredColumn(table, file, "surface")),
          closed_(requiredColumn(table, file, "closed")),
          le_(requiredColumn(table, file, "le_ident")),
          he_(requiredColumn(table, file, "he_ident")) {}

    std::string read(const CsvRow& row) {
        RowReader r(row);
        const auto length = r.size(length_, "length_ft");
        const auto width = r.size(width_, "width_ft");
        if (!r.problem().empty()) return r.problem();
        RunwayRow runway;
        // The exports write -1 for a size that is not known.
        if (length && *length > 0) runway.lengthFt = std::lround(*length);
        if (width && *width > 0) runway.widthFt = std::lround(*width);
        runway.airportIdent = r.text(airport_);
        runway.surface = r.text(surface_);
        runway.leIdent = r.text(le_);
        runway.heIdent = r.text(he_);
        // Only the exact text "1" means closed; "0", an empty field or "true" leave the runway
        // open.
        runway.closed = r.text(closed_) == "1";
        data_.runways.push_back(std::move(runway));
        return {};
    }

private:
    OurAirportsData& data_;
    const std::size_t airport_, length_, width_, surface_, closed_, le_, he_;
};

// airport-frequencies.csv: a FrequencyRow per row.
class FrequenciesReader {
public:
    FrequenciesReader(const CsvTable& table, const std::string& file, OurAirportsData& data)
        : data_(data),
          airport_(requiredColumn(table, file, "airport_ident")),
          type_(requiredColumn(table, file, "type")),
          mhz_(requiredColumn(table, file, "frequency_mhz")) {}

    std::string read(const CsvRow& row) {
        RowReader r(row);
        // Required: an empty frequency_mhz marks the row bad rather than storing 0.
        const double mhz = r.number(mhz_, "frequency_mhz", -1e7, 1e7);
        if (!r.problem().empty()) return r.problem();
        data_.frequencies.push_back({r.text(airport_), r.text(type_), mhz});
        return {};
    }

private:
    OurAirportsData& data_;
    const std::size_t airport_, type_, mhz_;
};

// A file whose name, lower-cased, ends in .csv and contains "airports" counts as an airports
// export, e.g. "US-airports.csv" or "Airports.CSV". "airport-frequencies.csv" lacks "airports" and
// is not picked, and the stored name keeps its original case.
std::vector<std::string> airportFileNames(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error_code overload, a directory that cannot be opened yields an end iterator, so
    // the loop is skipped and ec is reported after it.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (lower.ends_with(".csv") && lower.find("airports") != std::string::npos) names.push_back(name);
    }
    if (ec) throw ImportError("cannot list the CSV directory " + dir + ": " + ec.message());
    // Sorted by byte value so the reading order does not depend on the directory listing. That
    // order decides which copy of a duplicated airport is kept.
    std::sort(names.begin(), names.end());
    return names;
}

void requireFile(const std::string& dir, const std::string& name) {
    std::error_code ec;
    // An error reading the status gives an unknown status, which exists() reports as false, so
    // such a file is reported as missing; a directory of that name fails the regular-file test.
    const auto status = std::filesystem::status(dir + name, ec);
    if (!std::filesystem::exists(status)) throw ImportError("missing CSV file " + dir + name);
    if (!std::filesystem::is_regular_file(status))
        throw ImportError("CSV file " + dir + name + " is not a regular file");
}

}  // namespace

OurAirportsData loadOurAirports(const std::string& csvDirectory) {
    // Ends in a slash, so file names can simply be appended below.
    const std::string dir = withTrailingSlash(csvDirectory);
    if (!std::filesystem::is_directory(dir)) throw ImportError("no CSV directory " + dir);
    for (const char* name : {kNavaidsFile, kRunwaysFile, kFrequenciesFile}) requireFile(dir, name);
    OurAirportsData data;
    data.airportFiles = airportFileNames(dir);
    if (data.airportFiles.empty()) throw ImportError("missing CSV file: no *airports*.csv in " + dir);

    // The airports files come first and share this set of ids; each of the other three files is
    // read once.
    std::unordered_set<std::string> airportIds;
    for (const std::string& file : data.airportFiles) readFile<AirportsReader>(dir, file, data, airportIds);
    readFile<NavaidsReader>(dir, kNavaidsFile, data);
    readFile<RunwaysReader>(dir, kRunwaysFile, data);
    readFile<FrequenciesReader>(dir, kFrequenciesFile, data);
    return data;
}

}  // namespace korvelin
