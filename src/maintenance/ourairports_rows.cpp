#include "maintenance/ourairports_rows.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <unordered_set>

#include "maintenance/csv_reader.h"
#include "maintenance/ourairports_import.h"
#include "storage/conversions.h"
#include "storage/data_paths.h"
#include "storage/regular_file.h"

namespace korvelin {

namespace {

constexpr const char* kNavaidsFile = "navaids.csv";
constexpr const char* kRunwaysFile = "runways.csv";
constexpr const char* kFrequenciesFile = "airport-frequencies.csv";

// The widths of the record fields the numbers go to.
constexpr std::size_t kElevationWidth = 5, kFrequencyWidth = 6;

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
    if (begin != end && *begin == '+') ++begin;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || begin == end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Column positions of one file by name; a missing column is an ImportError.
class Columns {
public:
    Columns(const CsvTable& table, std::string file) : table_(table), file_(std::move(file)) {}
    std::size_t operator()(const char* name) const {
        const auto index = table_.column(name);
        if (!index) throw ImportError(file_ + ": no column \"" + name + "\" (not an OurAirports export?)");
        return *index;
    }

private:
    const CsvTable& table_;
    std::string file_;
};

// Reads the fields of one row; the first number that does not parse marks the row bad.
class RowReader {
public:
    explicit RowReader(const CsvRow& row) : row_(row) {}
    const std::string& text(std::size_t column) const { return row_.fields[column]; }

    // A number that must be there, within [min, max].
    double number(std::size_t column, const char* name, double min, double max) {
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
        if (value && (*value < min || *value > max) && problem_.empty())
            problem_ = std::string("number out of range in ") + name;
        return value;
    }
    // Latitude, longitude and elevation of an airport or navaid row.
    template <typename Row>
    void place(Row& out, std::size_t lat, std::size_t lon, std::size_t elevation) {
        out.latDeg = number(lat, "latitude_deg", -90, 90);
        out.lonDeg = -number(lon, "longitude_deg", -180, 180);  // the files count east positive
        out.elevationFt = optionalNumber(elevation, "elevation_ft", -99999, 99999);
        if (out.elevationFt) fitField(elevationText(*out.elevationFt), kElevationWidth, "elevation_ft");
    }
    // Marks the row bad when a number's text for its record field is longer than the field.
    void fitField(const std::string& text, std::size_t width, const char* name) {
        if (text.size() > width && problem_.empty())
            problem_ = std::string("number does not fit its field in ") + name;
    }
    // A size in feet that must round to at least 1 when it is given (0 and less: unknown).
    std::optional<double> size(std::size_t column, const char* name) {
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

// Parses one file and hands each well-formed row to `take`, which returns a problem
// text or an empty one.
void readFile(const std::string& dir, const std::string& file, OurAirportsData& data,
              const std::function<std::function<std::string(const CsvRow&)>(const CsvTable&)>& prepare) {
    const CsvTable table = parseCsv(readWholeFile(dir + file));
    const std::size_t first = data.malformed.size();
    for (const CsvProblem& problem : table.malformed)
        data.malformed.push_back({{file, problem.line}, problem.reason});
    const auto take = prepare(table);
    for (const CsvRow& row : table.rows) {
        const std::string problem = take(row);
        if (!problem.empty()) data.malformed.push_back({{file, row.line}, problem});
    }
    std::stable_sort(
        data.malformed.begin() + static_cast<std::ptrdiff_t>(first), data.malformed.end(),
        [](const MalformedRow& a, const MalformedRow& b) { return a.origin.line < b.origin.line; });
}

std::vector<std::string> airportFileNames(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (lower.ends_with(".csv") && lower.find("airports") != std::string::npos) names.push_back(name);
    }
    if (ec) throw ImportError("cannot list the CSV directory " + dir + ": " + ec.message());
    std::sort(names.begin(), names.end());
    return names;
}

void requireFile(const std::string& dir, const std::string& name) {
    std::error_code ec;
    const auto status = std::filesystem::status(dir + name, ec);
    if (!std::filesystem::exists(status)) throw ImportError("missing CSV file " + dir + name);
    if (!std::filesystem::is_regular_file(status))
        throw ImportError("CSV file " + dir + name + " is not a regular file");
}

}  // namespace

OurAirportsData loadOurAirports(const std::string& csvDirectory) {
    const std::string dir = withTrailingSlash(csvDirectory);
    if (!std::filesystem::is_directory(dir)) throw ImportError("no CSV directory " + dir);
    for (const char* name : {kNavaidsFile, kRunwaysFile, kFrequenciesFile}) requireFile(dir, name);
    OurAirportsData data;
    data.airportFiles = airportFileNames(dir);
    if (data.airportFiles.empty()) throw ImportError("missing CSV file: no *airports*.csv in " + dir);

    std::unordered_set<std::string> airportIds;
    for (const std::string& file : data.airportFiles) {
        readFile(dir, file, data, [&](const CsvTable& table) {
            const Columns col(table, file);
            const auto idColumn = table.column("id");
            const std::size_t ident = col("ident"), type = col("type"), name = col("name"),
                              lat = col("latitude_deg"), lon = col("longitude_deg"),
                              elev = col("elevation_ft"), country = col("iso_country"),
                              region = col("iso_region"), municipality = col("municipality"),
                              gps = col("gps_code"), icao = col("icao_code"), local = col("local_code");
            return [&data, &airportIds, &file, idColumn, ident, type, name, lat, lon, elev, country, region,
                    municipality, gps, icao, local](const CsvRow& row) -> std::string {
                RowReader r(row);
                AirportRow a;
                a.origin = {file, row.line};
                r.place(a, lat, lon, elev);
                if (!r.problem().empty()) return r.problem();
                if (idColumn && !r.text(*idColumn).empty() && !airportIds.insert(r.text(*idColumn)).second)
                    return {};  // the same airport in two exports
                a.ident = r.text(ident), a.type = r.text(type), a.name = r.text(name);
                a.country = r.text(country), a.region = r.text(region), a.municipality = r.text(municipality);
                a.gpsCode = r.text(gps), a.icaoCode = r.text(icao), a.localCode = r.text(local);
                data.airports.push_back(std::move(a));
                return {};
            };
        });
    }

    readFile(dir, kNavaidsFile, data, [&](const CsvTable& table) {
        const Columns col(table, kNavaidsFile);
        const std::size_t ident = col("ident"), name = col("name"), type = col("type"),
                          freq = col("frequency_khz"), lat = col("latitude_deg"), lon = col("longitude_deg"),
                          elev = col("elevation_ft"), country = col("iso_country"),
                          magvar = col("magnetic_variation_deg"), airport = col("associated_airport");
        return [&data, ident, name, type, freq, lat, lon, elev, country, magvar,
                airport](const CsvRow& row) -> std::string {
            RowReader r(row);
            NavaidRow n;
            n.origin = {kNavaidsFile, row.line};
            r.place(n, lat, lon, elev);
            n.magneticVariationDeg = r.optionalNumber(magvar, "magnetic_variation_deg", -180, 180);
            n.frequencyKhz = r.optionalNumber(freq, "frequency_khz", -1e7, 1e7);
            n.type = r.text(type);
            if (n.frequencyKhz && (isVorType(n.type) || isNdbType(n.type)))
                r.fitField(navaidFrequencyText(*n.frequencyKhz, isVorType(n.type)), kFrequencyWidth,
                           "frequency_khz");
            if (!r.problem().empty()) return r.problem();
            n.ident = r.text(ident), n.name = r.text(name);
            n.country = r.text(country), n.associatedAirport = r.text(airport);
            data.navaids.push_back(std::move(n));
            return {};
        };
    });

    readFile(dir, kRunwaysFile, data, [&](const CsvTable& table) {
        const Columns col(table, kRunwaysFile);
        const std::size_t airport = col("airport_ident"), length = col("length_ft"), width = col("width_ft"),
                          surface = col("surface"), closed = col("closed"), le = col("le_ident"),
                          he = col("he_ident");
        return [&data, airport, length, width, surface, closed, le, he](const CsvRow& row) -> std::string {
            RowReader r(row);
            RunwayRow w;
            const auto len = r.size(length, "length_ft");
            const auto wid = r.size(width, "width_ft");
            if (!r.problem().empty()) return r.problem();
            // The exports write -1 for a size that is not known.
            if (len && *len > 0) w.lengthFt = std::lround(*len);
            if (wid && *wid > 0) w.widthFt = std::lround(*wid);
            w.airportIdent = r.text(airport), w.surface = r.text(surface);
            w.leIdent = r.text(le), w.heIdent = r.text(he);
            w.closed = r.text(closed) == "1";
            data.runways.push_back(std::move(w));
            return {};
        };
    });

    readFile(dir, kFrequenciesFile, data, [&](const CsvTable& table) {
        const Columns col(table, kFrequenciesFile);
        const std::size_t airport = col("airport_ident"), type = col("type"), mhz = col("frequency_mhz");
        return [&data, airport, type, mhz](const CsvRow& row) -> std::string {
            RowReader r(row);
            const double value = r.number(mhz, "frequency_mhz", -1e7, 1e7);
            if (!r.problem().empty()) return r.problem();
            data.frequencies.push_back({r.text(airport), r.text(type), value});
            return {};
        };
    });
    return data;
}

}  // namespace korvelin
