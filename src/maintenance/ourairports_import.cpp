/*
 * Builds a navaid database from OurAirports CSV data. The rows are loaded first, then an Importer
 * runs its stages in a fixed order: it indexes the rows, keeps usable VORs and NDBs, and turns
 * usable airports into records. An airport takes its magnetic variation from the nearest navaid
 * row that has one, its runways and frequencies from its own rows, and any VOR or NDB of the same
 * identifier within 3 nm, which is then no longer written on its own. The write step drops
 * identifier/type/state duplicates, sorts each letter file, and stages every letter file plus the
 * simulator-code file. Nothing replaces the old files until the final commit.
 */
#include "maintenance/ourairports_import.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <unordered_map>

#include "flight/geometry.h"
#include "flight/position_grid.h"
#include "maintenance/ourairports_fields.h"
#include "storage/airport_codes.h"
#include "codepage/windows1252.h"
#include "storage/conversions.h"
#include "storage/data_paths.h"
#include "storage/frequency_slots.h"
#include "storage/navaid_conversion.h"
#include "storage/navaid_database.h"
#include "storage/safe_write.h"

namespace korvelin {

namespace {

// Skip reasons, as the summary prints them.
constexpr const char* kHeliport = "heliport";
constexpr const char* kBalloonport = "balloonport";
constexpr const char* kClosed = "closed airport";
constexpr const char* kLongIdent = "identifier longer than 3";
constexpr const char* kNoIdent = "no identifier";
constexpr const char* kOddIdent = "identifier not capitals and digits";
constexpr const char* kOutsideNW = "outside N/W";
constexpr const char* kTacanDme = "TACAN or DME only";
constexpr const char* kUnknownType = "unknown navaid type";
constexpr const char* kOutsideRegions = "outside the chosen regions";
constexpr const char* kNoRegion = "no airport to take the region from";
constexpr const char* kCollision = "identifier collision";
// Counted once in run from the loader's malformed list, not through skip.
constexpr const char* kMalformed = "malformed row";

// An airport and a VOR or NDB of the same identifier closer than this are one place.
constexpr double kCombineWithinNm = 3.0;

// Airport frequencies outside the VHF navigation and communication band are not used.
constexpr double kVhfLowMhz = 108.0, kVhfHighMhz = 137.0;

// One to three ASCII capitals or digits; "Y12" passes, "y12" and "" do not.
bool isStandardIdentifier(const std::string& ident) {
    if (ident.empty() || ident.size() > 3) return false;
    return std::all_of(ident.begin(), ident.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); });
}

// True for an empty view; airportIdentifier only passes it the three characters after the C.
bool isLetters(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// "US-CA" -> "CA".
std::string stateOfRegion(const std::string& isoRegion) {
    const std::size_t dash = isoRegion.find('-');
    // A region without a dash is returned whole.
    return dash == std::string::npos ? isoRegion : isoRegion.substr(dash + 1);
}

// The regions asked for, or else every country that the airports files hold.
std::vector<std::string> chosenRegions(const ImportOptions& options, const OurAirportsData& data) {
    // Without explicit regions every country appears once, in the order its first airport appears;
    // with no airports the list is empty and the filter accepts everything.
    if (!options.regions.empty()) return options.regions;
    std::vector<std::string> countries;
    for (const AirportRow& a : data.airports)
        if (std::find(countries.begin(), countries.end(), a.country) == countries.end())
            countries.push_back(a.country);
    return countries;
}

class RegionFilter {
public:
    explicit RegionFilter(const std::vector<std::string>& regions) {
        for (const std::string& r : regions) wanted_.push_back(upperAscii(r));
    }
    // Case-insensitive: "ca" matches a country "CA", "us-ca" matches the region "US-CA"; an empty
    // list accepts all.
    bool accepts(const std::string& country, const std::string& isoRegion) const {
        if (wanted_.empty()) return true;
        const std::string c = upperAscii(country), r = upperAscii(isoRegion);
        return std::any_of(wanted_.begin(), wanted_.end(),
                           [&](const std::string& w) { return w == c || w == r; });
    }

private:
    std::vector<std::string> wanted_;
};

// The rows count longitude west positive, so this keeps the north-west quarter, its zero lines
// included.
bool insideNorthWest(double latDeg, double lonDeg) { return latDeg >= 0.0 && lonDeg >= 0.0; }

// The frequency slots an airport frequency type fills, first slot first.
std::vector<int> slotsForType(const std::string& type) {
    // An unknown type yields no slots, so its frequency is dropped; slot numbers are 1-based.
    const FrequencySlots* kind = frequencySlotsOfImportType(upperAscii(type));
    std::vector<int> slots;
    if (kind)
        for (int k = kind->firstSlot; k <= kind->lastSlot; ++k) slots.push_back(k);
    return slots;
}

// k is a 1-based slot number, so slot 1 is frequencies[0].
std::string& slot(Navaid& navaid, int k) { return navaid.frequencies[static_cast<std::size_t>(k - 1)]; }

// One navaid to be written and where it came from. Its texts are cut to their record
// fields when it is written (toRecord).
struct Candidate {
    Navaid navaid;
    RowOrigin origin;
    std::string simulatorCode;  // airports: the code the simulators use
};

// The fields every airport and navaid row gives: identifier, name, type, state,
// position and elevation.
template <typename Row>
Candidate makeCandidate(const Row& row, const std::string& ident, NavaidType type, const std::string& isoRegion) {
    Candidate c;
    c.origin = row.origin;
    Navaid& n = c.navaid;
    n.ident = ident;
    // Names arrive in UTF-8 and are converted to Windows-1252 for the record.
    n.name = utf8ToWindows1252(row.name);
    n.type = type;
    n.state = stateOfRegion(isoRegion);
    n.position = {row.latDeg, row.lonDeg};  // the rows count longitude west positive
    // A row without elevation leaves the field as Navaid defaults it.
    if (row.elevationFt) n.elevation = elevationText(*row.elevationFt);
    return c;
}

// A letter file's bytes: the record of each navaid, in order.
std::string letterFileBytes(const std::vector<const Navaid*>& navaids) {
    // Fixed-size records are concatenated with no header or separator, so the file length is a
    // multiple of the record size; an empty list gives an empty file.
    std::string bytes;
    for (const Navaid* navaid : navaids) {
        const auto record = toRecord(*navaid);
        bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
    }
    return bytes;
}

class Importer {
public:
    // Only references are held, so options and data must outlive the Importer, as they do in
    // importOurAirports.
    Importer(const ImportOptions& options, const OurAirportsData& data)
        : options_(options), data_(data), filter_(chosenRegions(options, data)) {}

    ImportSummary run() {
        summary_.malformed = data_.malformed;
        if (!data_.malformed.empty())
            summary_.skipped[kMalformed] = static_cast<long>(data_.malformed.size());
        // The order matters: collectAirports looks up the navaids that collectNavaids kept, and
        // write needs both lists. The progress points 45, 60 and 80 mark the stages.
        indexAirports();
        report("navaids", 45);
        collectNavaids();
        report("airports", 60);
        collectAirports();
        report("writing", 80);
        write();
        return summary_;
    }

private:
    void report(const std::string& stage, int percent) const {
        if (options_.progress) options_.progress(stage, percent);
    }
    void skip(const char* reason) { ++summary_.skipped[reason]; }

    // A duplicate OurAirports ident keeps its first airport for lookup. The navaid grid holds only
    // rows that have a variation, with ids indexing all of data_.navaids. The runway and frequency
    // lists point into data_.
    void indexAirports() {
        for (std::size_t i = 0; i < data_.airports.size(); ++i) {
            const AirportRow& a = data_.airports[i];
            airportByIdent_.emplace(a.ident, i);
            airportsOfCountry_[a.country].add({a.latDeg, a.lonDeg}, i);
        }
        for (std::size_t i = 0; i < data_.navaids.size(); ++i) {
            const NavaidRow& n = data_.navaids[i];
            if (n.magneticVariationDeg) navaidsWithVariation_.add({n.latDeg, n.lonDeg}, i);
        }
        for (const RunwayRow& r : data_.runways) runwaysOf_[r.airportIdent].push_back(&r);
        for (const FrequencyRow& f : data_.frequencies) frequenciesOf_[f.airportIdent].push_back(&f);
    }

    // The airport whose region a navaid takes: its associated airport, else the nearest
    // airport of its country; none when its country has no airport.
    const AirportRow* regionAirport(const NavaidRow& n) const {
        // Associated airports are matched by OurAirports ident; an unknown one falls back to the
        // nearest airport of the navaid's country.
        if (!n.associatedAirport.empty()) {
            const auto it = airportByIdent_.find(n.associatedAirport);
            if (it != airportByIdent_.end()) return &data_.airports[it->second];
        }
        const auto country = airportsOfCountry_.find(n.country);
        if (country == airportsOfCountry_.end()) return nullptr;
        const auto hit = country->second.nearest({n.latDeg, n.lonDeg});
        return hit ? &data_.airports[hit->id] : nullptr;
    }

    // Checks run in a fixed order, and the first that fails names the skip reason. A navaid with
    // no region airport is tested by country alone, so it counts as outside the chosen regions
    // before it counts as lacking a region.
    void collectNavaids() {
        for (const NavaidRow& n : data_.navaids) {
            const std::string type = upperAscii(n.type);
            // Types are compared upper-cased: VOR, VOR-DME and VORTAC become VORs; NDB and NDB-DME
            // become NDBs.
            const bool vor = type == "VOR" || type == "VOR-DME" || type == "VORTAC";
            const bool ndb = type == "NDB" || type == "NDB-DME";
            if (!vor && !ndb) {
                skip(type == "TACAN" || type == "DME" ? kTacanDme : kUnknownType);
                continue;
            }
            const AirportRow* regionOf = regionAirport(n);
            if (!filter_.accepts(n.country, regionOf ? regionOf->region : std::string())) {
                skip(kOutsideRegions);
                continue;
            }
            if (!regionOf) {
                skip(kNoRegion);
                continue;
            }
            if (!isStandardIdentifier(n.ident)) {
                // Empty gives no identifier, more than three characters gives too long, anything
                // else means a character outside capitals and digits.
                skip(n.ident.empty() ? kNoIdent : n.ident.size() > 3 ? kLongIdent : kOddIdent);
                continue;
            }
            if (!insideNorthWest(n.latDeg, n.lonDeg)) {
                skip(kOutsideNW);
                continue;
            }
            Candidate c = makeCandidate(n, n.ident, vor ? NavaidType::Vor : NavaidType::Ndb, regionOf->region);
            Navaid& r = c.navaid;
            // A variation of more than 99 whole degrees leaves the field empty.
            if (n.magneticVariationDeg) r.variation = magneticVariation(*n.magneticVariationDeg);
            // A frequency of 0 or less, a closed navaid, writes an empty slot.
            if (n.frequencyKhz) slot(r, vor ? freq::kVor : freq::kNdb) = navaidFrequencyText(*n.frequencyKhz, vor);
            // navaids_, combined_ and the indexes in navaidsByIdent_ stay in step: entry i of each
            // belongs to one navaid.
            navaidsByIdent_[n.ident].push_back(navaids_.size());
            navaids_.push_back(std::move(c));
            combined_.push_back(false);
        }
    }

    // The nearest not yet combined navaid of `type` with the airport's identifier within
    // the combining distance.
    std::optional<std::size_t> sameNamedNavaid(const std::string& ident, NavaidType type, const Position& at) const {
        // Only navaids that passed every filter and are not yet combined qualify, so a navaid
        // joins at most one airport. Of two at the same distance, the earlier one is kept.
        const auto it = navaidsByIdent_.find(ident);
        if (it == navaidsByIdent_.end()) return std::nullopt;
        std::optional<std::size_t> best;
        double bestNm = 0;
        for (std::size_t i : it->second) {
            const Candidate& n = navaids_[i];
            if (combined_[i] || n.navaid.type != type) continue;
            const double nm = greatCircleDistance(at, n.navaid.position);
            if (nm <= kCombineWithinNm && (!best || nm < bestNm)) best = i, bestNm = nm;
        }
        return best;
    }

    void collectAirports() {
        for (const AirportRow& a : data_.airports) {
            // Airport types are compared as given, lower case, unlike navaid types.
            if (a.type == "heliport" || a.type == "balloonport" || a.type == "closed") {
                skip(a.type == "heliport" ? kHeliport : a.type == "balloonport" ? kBalloonport : kClosed);
                continue;
            }
            if (!filter_.accepts(a.country, a.region)) {
                skip(kOutsideRegions);
                continue;
            }
            // The reason comes from airportIdentifier and is counted under its own text.
            const AirportIdentifier id = airportIdentifier(a);
            if (!id.skipReason.empty()) {
                ++summary_.skipped[id.skipReason];
                continue;
            }
            if (!insideNorthWest(a.latDeg, a.lonDeg)) {
                skip(kOutsideNW);
                continue;
            }
            Candidate c = makeCandidate(a, id.ident, NavaidType::Airport, a.region);
            c.simulatorCode = simulatorAirportCode(a, id.ident);
            Navaid& r = c.navaid;
            // The nearest navaid row with a variation may be one that was skipped or lies outside
            // the chosen regions. Its id indexes data_.navaids, where the variation is known to be
            // present.
            if (const auto hit = navaidsWithVariation_.nearest({a.latDeg, a.lonDeg}))
                r.variation = magneticVariation(*data_.navaids[hit->id].magneticVariationDeg);
            // Runways and frequencies are keyed by the OurAirports ident, not the stored
            // identifier.
            setRunways(r, a.ident);
            setFrequencies(r, a.ident);
            r.comments = utf8ToWindows1252(a.municipality);
            // A VOR and an NDB can both join. Each one found copies its frequency into the same
            // slot of the airport, is marked combined, and makes the record a VOR/NDB with
            // airport.
            for (const NavaidType navaidType : {NavaidType::Vor, NavaidType::Ndb}) {
                const auto n = sameNamedNavaid(id.ident, navaidType, r.position);
                if (!n) continue;
                combined_[*n] = true;
                const int k = navaidType == NavaidType::Vor ? freq::kVor : freq::kNdb;
                slot(r, k) = slot(navaids_[*n].navaid, k);
                r.type = NavaidType::VorNdbWithAirport;
            }
            airports_.push_back(std::move(c));
        }
    }

    void setRunways(Navaid& r, const std::string& airportIdent) const {
        const auto it = runwaysOf_.find(airportIdent);
        if (it == runwaysOf_.end()) return;
        std::vector<const RunwayRow*> open;
        for (const RunwayRow* w : it->second)
            if (!w->closed) open.push_back(w);
        // The longest runways first; six fit.
        std::stable_sort(open.begin(), open.end(), [](const RunwayRow* x, const RunwayRow* y) {
            return x->lengthFt.value_or(-1) > y->lengthFt.value_or(-1);
        });
        for (std::size_t k = 0; k < open.size() && k < 6; ++k)
            r.runways[k] = utf8ToWindows1252(runwayLine(*open[k]));
    }

    void setFrequencies(Navaid& r, const std::string& airportIdent) const {
        const auto it = frequenciesOf_.find(airportIdent);
        if (it == frequenciesOf_.end()) return;
        for (const FrequencyRow* f : it->second) {
            // Only the VHF band a light aircraft radio tunes (military low-band and UHF
            // entries are left out).
            const double mhz = f->frequencyMhz;
            // Keeps 108.0 up to but not including 137.0 MHz.
            if (mhz < kVhfLowMhz || mhz >= kVhfHighMhz) continue;
            const std::string value = airportFrequencyText(mhz);
            // A value already held in the type's range stops the loop, so it is not duplicated;
            // filled slots are passed over; when every slot is full the frequency is dropped. Two
            // tower frequencies fill the first two slots of the range.
            for (int k : slotsForType(f->type)) {
                if (slot(r, k) == value) break;  // already there
                if (!slot(r, k).empty()) continue;
                slot(r, k) = value;
                break;
            }
        }
    }

    void write() {
        // Airports (in their files' order) before navaids (in theirs): the first of two
        // records with the same identifier, type and state is kept.
        std::vector<const Candidate*> all;
        for (const Candidate& c : airports_) all.push_back(&c);
        for (std::size_t i = 0; i < navaids_.size(); ++i)
            if (!combined_[i]) all.push_back(&navaids_[i]);
        std::unordered_map<std::string, const Candidate*> seen;
        AirportCodes codes;
        const std::string& letters = standardNavaidLetters();
        std::vector<std::vector<const Navaid*>> files(letters.size());
        for (const Candidate* c : all) {
            // Identifier, type and state as they will be stored (cut to their fields).
            const auto r = toRecord(c->navaid);
            // Because the key uses the cut texts, two identifiers that differ only beyond the
            // field width collide.
            const std::string key = r.Ident.text() + '|' + r.TypeCode.text() + '|' + r.State.text();
            const auto [it, fresh] = seen.emplace(key, c);
            if (!fresh) {
                skip(kCollision);
                summary_.collisions.push_back(r.Ident.text() + " " + r.TypeCode.text() + " " + r.State.text() +
                                              ": kept \"" + toRecord(it->second->navaid).Name.text() + "\" (" +
                                              it->second->origin.text() + "), dropped \"" + r.Name.text() +
                                              "\" (" + c->origin.text() + ")");
                continue;
            }
            // The file is picked by the stored identifier's first character.
            files[letters.find(r.Ident.view()[0])].push_back(&c->navaid);
            ++summary_.written[c->navaid.type];
            // Only airports carry a simulator code.
            if (!c->simulatorCode.empty()) codes.set(r.Ident.view(), r.State.view(), c->simulatorCode);
        }
        // An empty database must never replace a real one.
        if (summary_.totalWritten() == 0)
            throw ImportError("no record to import (no usable row in the chosen regions); nothing was written");
        const std::string dir = withTrailingSlash(options_.outDirectory);
        std::filesystem::create_directories(dir);
        // Every letter file is written to a temporary first; only then are they renamed
        // over the files of a database being replaced, so a failed write (a full disk)
        // leaves that database as it was.
        SafeFileWriter writer;
        // Every letter gets a file, an empty one included, so no letter file of a replaced
        // database survives. The stable sort keeps an airport ahead of a navaid of the same
        // identifier.
        for (std::size_t f = 0; f < letters.size(); ++f) {
            std::stable_sort(files[f].begin(), files[f].end(),
                             [](const Navaid* x, const Navaid* y) { return x->ident < y->ident; });
            const std::string bytes = letterFileBytes(files[f]);
            writer.stage(resolveDataPath(dir, navaidFileName(letters[f])), bytes.data(), bytes.size());
            // Integer steps from 80 up to 99 at the last letter; 100 follows the commit.
            report("writing", 80 + static_cast<int>(19 * (f + 1) / letters.size()));
        }
        // The airports' simulator codes go with the letter files, replaced with them.
        const std::string codesText = codes.text();
        writer.stage(resolveDataPath(dir, AirportCodes::kFileName), codesText.data(), codesText.size());
        writer.commit();
        report("writing", 100);
    }

    const ImportOptions& options_;
    const OurAirportsData& data_;
    RegionFilter filter_;
    ImportSummary summary_;

    std::unordered_map<std::string, std::size_t> airportByIdent_;
    std::unordered_map<std::string, PositionGrid> airportsOfCountry_;
    PositionGrid navaidsWithVariation_;
    std::unordered_map<std::string, std::vector<const RunwayRow*>> runwaysOf_;
    std::unordered_map<std::string, std::vector<const FrequencyRow*>> frequenciesOf_;

    std::vector<Candidate> navaids_;
    std::vector<bool> combined_;  // navaid i went into an airport's record
    std::unordered_map<std::string, std::vector<std::size_t>> navaidsByIdent_;
    std::vector<Candidate> airports_;
};

}  // namespace

// Sums the written counts over every type.
long ImportSummary::totalWritten() const {
    long total = 0;
    for (const auto& [type, count] : written) total += count;
    return total;
}

std::string summaryText(const ImportSummary& summary, bool listCollisions) {
    std::ostringstream out;
    out << "Records written: " << summary.totalWritten() << "\n";
    // All four types are printed, with 0 for a type absent from the map.
    for (const NavaidType type :
         {NavaidType::Airport, NavaidType::VorNdbWithAirport, NavaidType::Vor, NavaidType::Ndb}) {
        const auto it = summary.written.find(type);
        out << "  " << typeLetter(type) << "  " << typeDescription(type) << ": "
            << (it == summary.written.end() ? 0 : it->second) << "\n";
    }
    long skipped = 0;
    for (const auto& [reason, count] : summary.skipped) skipped += count;
    out << "Rows skipped: " << skipped << "\n";
    // Reasons are listed in the map's iteration order after the total.
    for (const auto& [reason, count] : summary.skipped) out << "  " << reason << ": " << count << "\n";
    if (!summary.malformed.empty()) {
        out << "Malformed rows:\n";
        for (const MalformedRow& m : summary.malformed)
            out << "  " << m.origin.text() << ": " << m.reason << "\n";
    }
    if (!summary.collisions.empty()) {
        out << "Identifier collisions (same identifier, type and state): " << summary.collisions.size();
        if (!listCollisions) out << " (--verbose lists them)";
        out << "\n";
        if (listCollisions)
            for (const std::string& c : summary.collisions) out << "  " << c << "\n";
    }
    return out.str();
}

// A single standard letter file is enough to count as a database.
bool navaidDatabaseExists(const std::string& dir) {
    const std::string home = withTrailingSlash(dir);
    for (char letter : standardNavaidLetters())
        if (dataFileExists(home, navaidFileName(letter))) return true;
    return false;
}

ImportSummary importOurAirports(const ImportOptions& options) {
    if (options.outDirectory.empty() || options.csvDirectory.empty())
        throw ImportError("the output and CSV directories must not be empty");
    // Refused before the CSV files are read, so nothing is loaded in vain.
    if (!options.replace && navaidDatabaseExists(options.outDirectory))
        throw ImportError("a navaid database already exists in " + options.outDirectory +
                          " (use --replace to overwrite it)");
    if (options.progress) options.progress("reading CSV files", 0);
    // data lives until run returns, which the Importer's references need.
    const OurAirportsData data = loadOurAirports(options.csvDirectory);
    return Importer(options, data).run();
}

AirportIdentifier airportIdentifier(const AirportRow& airport) {
    // Canadian airports take the ICAO code, or the GPS code when that is empty, if it is C plus
    // three letters: "CYVR" gives "YVR". Others, or codes with digits, fall back to the local
    // code.
    if (airport.country == "CA") {
        const std::string& icao = airport.icaoCode.empty() ? airport.gpsCode : airport.icaoCode;
        if (icao.size() == 4 && icao[0] == 'C' && isLetters(std::string_view(icao).substr(1)))
            return {icao.substr(1), {}};
    }
    const std::string& local = airport.localCode;
    // An empty local code is reported as too long, like one of more than three characters.
    if (local.empty() || local.size() > 3) return {{}, kLongIdent};
    if (!isStandardIdentifier(local)) return {{}, kOddIdent};
    return {local, {}};
}

std::string simulatorAirportCode(const AirportRow& airport, const std::string& ident) {
    const auto usable = [](const std::string& code) {
        return !code.empty() && code.size() <= kMaxSimulatorCodeChars &&
               std::all_of(code.begin(), code.end(),
                           [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); });
    };
    // K3O1, K71U: an FAA code holding a digit with a K before it.
    const std::string& gps = airport.gpsCode;
    // "K3O1": four characters, a leading K and a digit, so the GPS code is refused; "KSFO" has no
    // digit and stays usable.
    const bool kBeforeDigitCode = gps.size() == 4 && gps[0] == 'K' &&
                                  std::any_of(gps.begin() + 1, gps.end(), [](char c) { return c >= '0' && c <= '9'; });
    // Preference order: a usable ICAO code, else a usable GPS code that is not of that K form,
    // else the stored identifier.
    if (usable(airport.icaoCode)) return airport.icaoCode;
    if (usable(gps) && !kBeforeDigitCode) return gps;
    return ident;
}

std::string runwayLine(const RunwayRow& runway) {
    // Shaped like "09/27 5000x150 ASP": the width only follows a length, and the surface is
    // upper-cased.
    std::string line = runway.leIdent;
    if (!runway.heIdent.empty()) line += "/" + runway.heIdent;
    if (runway.lengthFt) {
        line += " " + intToText(*runway.lengthFt);
        if (runway.widthFt) line += "x" + intToText(*runway.widthFt);
    }
    if (!runway.surface.empty()) line += " " + upperAscii(runway.surface);
    return line;
}

}  // namespace korvelin
