// The OurAirports import, end to end over small CSV fixtures: every mapping rule and
// every skip reason, checked through the fields of the records written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "maintenance/csv_reader.h"
#include "maintenance/navaid_update.h"
#include "maintenance/ourairports_import.h"
#include "maintenance/ourairports_fields.h"
#include "storage/airport_codes.h"
#include "storage/navaid_database.h"
#include "storage/navaid_snapshot.h"
#include "storage/regular_file.h"
#include "storage/safe_write.h"
#include "support/temp_dir.h"

namespace korvelin {
namespace {

// Runs the OurAirports import end to end: importOurAirports reads the CSV fixtures under the
// KORVELIN_TEST_FIXTURES directory and writes a database into a temporary directory. The tests
// then read that database back through NavaidSnapshot, NavaidDatabase and AirportCodes, and check
// fields, summary counts and error texts. The fixture class holds two temporary directories.
// Records land in out, while csv holds per-test copies of the CSV files with one file changed or
// left out. Later tests call the single formatting rules directly as free functions: degrees and
// minutes, variation, frequency text, identifiers and simulator codes.
const std::string kFixtures = KORVELIN_TEST_FIXTURES "/ourairports/";

class OurAirportsImport : public ::testing::Test {
protected:
    // Only these four options are set and the rest keep their defaults. With replace false, a
    // second call into the same out throws ImportError, as ASecondImportIsRefusedWithoutReplace
    // shows.
    ImportSummary import(std::vector<std::string> regions = {}, bool replace = false) {
        ImportOptions options;
        options.csvDirectory = kFixtures;
        options.outDirectory = out.path();
        options.regions = std::move(regions);
        options.replace = replace;
        return importOurAirports(options);
    }

    // The one record of `ident` with TypeCode `type`.
    NavaidRecord record(const std::string& ident, const std::string& type) const {
        // Gathers every match rather than stopping at the first, so a duplicate record fails the
        // count expectation below instead of going unnoticed.
        std::vector<NavaidRecord> found;
        // The snapshot is reloaded on every call, so it always reflects the latest import into
        // out, including a replace.
        const NavaidSnapshot navaids = NavaidSnapshot::load(out.path());
        for (const NavaidEntry& entry : navaids.findByIdent(ident))
            if (entry.typeCode == type) found.push_back(navaids.record(entry.ref));
        EXPECT_EQ(found.size(), 1u) << ident << " " << type;
        // If the expectation failed, a default record is returned so the caller's field checks
        // still run and fail, instead of reading front() of an empty vector.
        return found.empty() ? NavaidRecord{} : found.front();
    }
    std::size_t records(const std::string& ident) const {
        // Counts entries of every type code, so an airport and a VOR sharing one identifier give
        // 2, as CCC does in RegionsChooseCountriesOrStates.
        return NavaidSnapshot::load(out.path()).findByIdent(ident).size();
    }

    // A CSV directory of our own, for tests that change or leave out a file.
    void copyFixturesExcept(const std::string& left) const {
        // The names are const char*, and left is a std::string, so the comparison is by contents
        // and not by pointer. The file left out is either written by the test with writeText or
        // stays missing on purpose.
        for (const char* name :
             {"navaids.csv", "test-airports.csv", "airport-frequencies.csv", "runways.csv"})
            if (name != left) std::filesystem::copy_file(kFixtures + name, csv.file(name));
    }
    static std::string csvText(const std::string& name) { return readWholeFile(kFixtures + name); }
    void writeText(const std::string& name, const std::string& text) const {
        // writeBytes takes a byte vector, so the text is copied into one char by char.
        csv.writeBytes(name, std::vector<unsigned char>(text.begin(), text.end()));
    }
    // The ImportError of importing `csv` into out/db.
    std::string importError() const {
        ImportOptions options;
        options.csvDirectory = csv.path();
        // Writing into a subdirectory that does not exist yet lets a test check afterwards, with
        // out.exists("db"), that a failed import created nothing.
        options.outDirectory = out.file("db");
        try {
            // Only ImportError is caught; any other exception propagates and fails the test.
            importOurAirports(options);
        } catch (const ImportError& e) {
            return e.what();
        }
        // A successful import returns this text, which then mismatches the expected error message.
        return "no error";
    }

    // out receives the imported database; csv holds modified CSV copies, or, in
    // AMergeBringsTheAirportCodesOfTheNewDatabase, a second database.
    test::TempDir out;
    test::TempDir csv;
};

// A single record with type code "*" for AAA shows that the VOR was folded into the airport and
// not written on its own.
TEST_F(OurAirportsImport, AirportWithSameNamedVorNearbyBecomesOneCombinedRecord) {
    import();
    EXPECT_EQ(records("AAA"), 1u);
    const NavaidRecord r = record("AAA", "*");
    EXPECT_EQ(r.Name.text(), "Alpha Field");
    EXPECT_EQ(r.TypeText.text(), "VOR/NDB an");
    EXPECT_EQ(r.State.text(), "CA");
    // Degrees and minutes are separate text fields, joined here with a space so that one
    // comparison checks both.
    EXPECT_EQ(r.LatDeg.text() + " " + r.LatMin.text(), "37 0");
    EXPECT_EQ(r.LonDeg.text() + " " + r.LonMin.text(), "120 0");
    EXPECT_EQ(r.Elevation.text(), "250");  // the airport's, not the VOR's
    // Freq is indexed by a slot constant minus one, so the freq slot constants count from 1.
    EXPECT_EQ(r.Freq[freq::kVor - 1].text(), "113.9");
    EXPECT_TRUE(r.Freq[freq::kNdb - 1].empty());
    EXPECT_EQ(r.Comments.text(), "Alphaville");
}

TEST_F(OurAirportsImport, AirportWithSameNamedNdbNearbyCarriesTheNdbFrequency) {
    import();
    const NavaidRecord r = record("BBB", "*");
    EXPECT_EQ(r.Freq[freq::kNdb - 1].text(), "373");
    EXPECT_TRUE(r.Freq[freq::kVor - 1].empty());
    EXPECT_EQ(records("BBB"), 1u);
}

// Here the airport keeps type code "A" and the VOR its own "V" record. The airport gets no VOR
// frequency, but both records still show the same variation.
TEST_F(OurAirportsImport, SameNamedVorFartherThanThreeMilesStaysApart) {
    import();
    const NavaidRecord airport = record("CCC", "A");
    const NavaidRecord vor = record("CCC", "V");
    EXPECT_EQ(vor.TypeText.text(), "VOR Only");
    EXPECT_EQ(vor.Freq[freq::kVor - 1].text(), "111.45");
    EXPECT_EQ(vor.MagVar.text(), "10W");
    // The VOR has no state of its own, so it takes the one of the nearest airport in its country.
    EXPECT_EQ(vor.State.text(), "KS");  // from the nearest airport of its country
    EXPECT_EQ(airport.MagVar.text(), "10W");
    EXPECT_TRUE(airport.Freq[freq::kVor - 1].empty());
}

TEST_F(OurAirportsImport, PositionsRoundToTheMinuteWithCarry) {
    import();
    // Worked numbers: 0.991667 degrees times 60 is 59.5 minutes, which rounds up to 60 and
    // carries, giving 101 degrees and 0 minutes. For 45.4999, 0.4999 times 60 is 29.994, which
    // rounds to 30.
    const NavaidRecord charlie = record("CCC", "A");  // 100.991667 W is 100 deg 59.5 min
    EXPECT_EQ(charlie.LonDeg.text(), "101");
    EXPECT_EQ(charlie.LonMin.text(), "0");
    const NavaidRecord montreal = record("PZ3", "A");  // 45.4999 N is 45 deg 29.994 min
    EXPECT_EQ(montreal.LatDeg.text(), "45");
    EXPECT_EQ(montreal.LatMin.text(), "30");
}

TEST_F(OurAirportsImport, CanadianAirportsTakeTheIcaoCodeWithoutItsC) {
    import();
    const NavaidRecord toronto = record("YYZ", "*");
    EXPECT_EQ(toronto.State.text(), "ON");
    // The expected name is exactly 20 characters long, as is "Bravo County Airport" below, so
    // longer names are cut to that length.
    EXPECT_EQ(toronto.Name.text(), "Toronto Lester B. Pe");
    EXPECT_EQ(toronto.Freq[freq::kVor - 1].text(), "112.15");
    // No ICAO code of three letters after the C: the short local code.
    const NavaidRecord montreal = record("PZ3", "A");
    EXPECT_EQ(montreal.State.text(), "QC");
    // The expected bytes are not UTF-8: the accented letter is stored as a single Windows-1252
    // byte, as written in the split literal.
    EXPECT_EQ(montreal.Name.text(),
              "Montr\xE9"
              "al Strip");  // Windows-1252
    EXPECT_EQ(montreal.Comments.text(),
              "Montr\xE9"
              "al");
    // NF4 is expected to produce no record at all.
    EXPECT_EQ(records("NF4"), 0u);
}

TEST_F(OurAirportsImport, NamesAreCutAndElevationsRounded) {
    import();
    const NavaidRecord bravo = record("BBB", "*");
    EXPECT_EQ(bravo.Name.text(), "Bravo County Airport");
    EXPECT_EQ(bravo.Elevation.text(), "1235");
    EXPECT_EQ(bravo.Comments.text(), "Bravo, City");
    // A negative elevation keeps its sign in the text.
    EXPECT_EQ(record("CCC", "A").Elevation.text(), "-12");
}

TEST_F(OurAirportsImport, AirportsTakeTheVariationOfTheNearestNavaidThatHasOne) {
    import();
    // A variation of 13.5 east rounds half away from zero to 14, with E marking a positive value.
    EXPECT_EQ(record("AAA", "*").MagVar.text(), "14E");  // 13.5 E
    EXPECT_EQ(record("BBB", "*").MagVar.text(), "14E");  // the NDB has none; the VOR 100 NM away
    EXPECT_EQ(record("EEE", "A").MagVar.text(), "9E");
    EXPECT_EQ(record("III", "A").MagVar.text(), "10W");
}

TEST_F(OurAirportsImport, NavaidsTakeTheRegionOfTheirAirportOrOfTheNearestAirportOfTheirCountry) {
    import();
    // An NDB-DME is written as an NDB, with type code "N" and type text "NDB Only".
    const NavaidRecord beacon = record("XY", "N");  // NDB-DME, no associated airport
    EXPECT_EQ(beacon.State.text(), "ON");
    EXPECT_EQ(beacon.TypeText.text(), "NDB Only");
    EXPECT_EQ(beacon.Freq[freq::kNdb - 1].text(), "400");
    EXPECT_EQ(record("EEE", "V").State.text(), "CO");
}

TEST_F(OurAirportsImport, FrequenciesFillTheirSlots) {
    import();
    const NavaidRecord r = record("AAA", "*");
    // The lambda takes the 1-based slot constant and indexes Freq with it minus one.
    auto slot = [&r](int k) { return r.Freq[k - 1].text(); };
    EXPECT_EQ(slot(freq::kAtis1), "127.65");
    EXPECT_EQ(slot(freq::kAtis2), "128.2");  // a third ATIS has no slot
    EXPECT_EQ(slot(freq::kClearance1), "121.65");
    EXPECT_EQ(slot(freq::kClearance2), "");
    EXPECT_EQ(slot(freq::kGround), "121.9");
    // The text is cut and not rounded: rounding 118.275 would give 118.28, but the stored value is
    // the first six characters.
    EXPECT_EQ(slot(freq::kTower), "118.27");  // 118.275 cut to six characters
    EXPECT_EQ(slot(freq::kUnicom), "122.8");  // CTAF came first; the UNICOM finds the slot taken
    EXPECT_EQ(slot(freq::kFss), "122.2");
    EXPECT_EQ(slot(freq::kDeparture1), "126.1");
    EXPECT_EQ(slot(freq::kApproach1), "125.35");  // A/D; the military 36.07 is left out
    EXPECT_EQ(slot(freq::kApproach2), "");
    // None of the imported frequencies fill the ILS slots for AAA.
    for (const auto& ils : r.Ils) EXPECT_TRUE(ils.empty());
}

TEST_F(OurAirportsImport, RunwaysLongestFirstClosedOnesLeftOutSixAtMost) {
    import();
    const NavaidRecord alpha = record("AAA", "*");
    // Each runway text holds the two ends, length x width and the surface. Index 0 is the longest
    // runway. AAA's fourth slot stays empty, so at most three of its runways survive the closed
    // filter.
    EXPECT_EQ(alpha.Runway[0].text(), "13/31 7000x150 CONCR");
    EXPECT_EQ(alpha.Runway[1].text(), "09/27 5000x100 ASPH");
    EXPECT_EQ(alpha.Runway[2].text(), "N WATER");
    EXPECT_TRUE(alpha.Runway[3].empty());
    const NavaidRecord bravo = record("BBB", "*");
    EXPECT_EQ(bravo.Runway[0].text(), "07/25 7000x50 GRVL");
    // Index 5 is the sixth and last slot, so BBB fills every slot, down to its shortest kept
    // runway.
    EXPECT_EQ(bravo.Runway[5].text(), "02/20 2000x50 GRVL");
}

TEST_F(OurAirportsImport, SummaryCountsRecordsAndEverySkipReason) {
    const ImportSummary summary = import();
    // Both maps are compared whole, so any extra written type or new skip reason fails the test.
    // Written records total 10 and skips total 17.
    EXPECT_EQ(summary.written, (std::map<NavaidType, long>{{NavaidType::VorNdbWithAirport, 3},
                                                           {NavaidType::Airport, 4},
                                                           {NavaidType::Ndb, 1},
                                                           {NavaidType::Vor, 2}}));
    EXPECT_EQ(summary.skipped, (std::map<std::string, long>{{"TACAN or DME only", 2},
                                                            {"balloonport", 1},
                                                            {"closed airport", 1},
                                                            {"heliport", 1},
                                                            {"identifier collision", 1},
                                                            {"identifier longer than 3", 3},
                                                            {"malformed row", 5},
                                                            {"outside N/W", 2},
                                                            {"outside the chosen regions", 1}}));
}

TEST_F(OurAirportsImport, MalformedRowsAreReportedWithTheirLinesAndTheRestImports) {
    const ImportSummary summary = import();
    std::vector<std::string> lines;
    for (const MalformedRow& m : summary.malformed) lines.push_back(m.origin.text() + ": " + m.reason);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "test-airports.csv line 15: missing columns",
                         "test-airports.csv line 16: unparsable number in latitude_deg",
                         "test-airports.csv line 17: unbalanced quotes",
                         "navaids.csv line 12: unparsable number in frequency_khz",
                         "airport-frequencies.csv line 15: unparsable number in frequency_mhz",
                     }));
    // III sits on the row after the unbalanced quote and is still imported, so the reader picks up
    // again at the next line.
    EXPECT_EQ(records("III"), 1u);  // the row after the unbalanced quote
    EXPECT_EQ(records("FFF") + records("GGG") + records("HHH") + records("BAD"), 0u);
}

TEST_F(OurAirportsImport, CollidingIdentifiersKeepTheFirstAndReportBoth) {
    const ImportSummary summary = import();
    EXPECT_EQ(record("EEE", "A").Name.text(), "Echo One");
    EXPECT_EQ(record("EEE", "V").Name.text(), "Echo");  // another type: no collision
    ASSERT_EQ(summary.collisions.size(), 1u);
    // The collision text names the key (identifier, type code and state), then the kept row and
    // the dropped row, each with its name and origin line. The first row in the file is the one
    // kept.
    EXPECT_EQ(summary.collisions[0],
              "EEE A CO: kept \"Echo One\" (test-airports.csv line 13), dropped \"Echo Two\" "
              "(test-airports.csv line 14)");
}

TEST_F(OurAirportsImport, TheSummaryCountsCollisionsInOneLineAndListsThemWhenAsked) {
    const ImportSummary summary = import();
    const std::string heading = "Identifier collisions (same identifier, type and state): 1";
    const std::string listed = "  " + summary.collisions[0] + "\n";
    // The brief form prints only the heading with "(--verbose lists them)". The verbose form puts
    // each collision on its own line under the heading, indented two spaces.
    const std::string brief = summaryText(summary), verbose = summaryText(summary, /*listCollisions=*/true);
    EXPECT_NE(brief.find("\n" + heading + " (--verbose lists them)\n"), std::string::npos) << brief;
    EXPECT_EQ(brief.find(listed), std::string::npos);
    EXPECT_NE(verbose.find("\n" + heading + "\n" + listed), std::string::npos) << verbose;
    // Everything before the collision heading must be identical in the brief and verbose forms.
    EXPECT_EQ(verbose.substr(0, verbose.find(heading)), brief.substr(0, brief.find(heading)));
    // With no collisions, the section is left out completely.
    EXPECT_EQ(summaryText(ImportSummary{}).find("collisions"), std::string::npos);
}

TEST_F(OurAirportsImport, AReplaceInterruptedBeforeTheRenamesLeavesTheOldDatabaseWhole) {
    import();
    std::map<std::string, std::vector<unsigned char>> before;
    // Takes a copy of every file in out, by name and bytes, to compare after the failed replace.
    for (const std::string& name : out.entries()) before[name] = out.readBytes(name);
    std::size_t renames = 0, temporaries = 0;
    // The hook throws on the first rename it sees, so the replace fails after every temporary file
    // is written but before any old file is swapped. setBeforeRenameHook returns the previous
    // hook, which is restored afterwards.
    const BeforeRenameHook previous = setBeforeRenameHook([&](const std::string&) {
        ++renames;
        // Files whose names start with '.' are counted as temporaries, at the moment the first
        // rename is attempted.
        for (const std::string& name : out.entries()) temporaries += name[0] == '.' ? 1u : 0u;
        throw std::runtime_error("disk full");
    });
    EXPECT_THROW(import({"CA"}, /*replace=*/true), std::runtime_error);
    setBeforeRenameHook(previous);
    EXPECT_EQ(renames, 1u);
    // 37 is the 36 letter files checked in WritesAllThirtySixFilesInIdentifierOrder plus the
    // airport codes file.
    EXPECT_EQ(temporaries, 37u);  // every new letter file and the airport codes, before the first rename
    std::map<std::string, std::vector<unsigned char>> after;
    for (const std::string& name : out.entries()) after[name] = out.readBytes(name);
    // Comparing whole maps also catches a leftover temporary file, since it would add a key.
    EXPECT_TRUE(after == before);  // every letter file whole, no temporary left
    EXPECT_EQ(records("AAA"), 1u);
}

TEST_F(OurAirportsImport, WritesAllThirtySixFilesInIdentifierOrder) {
    import();
    const NavaidDatabase db(out.path());
    for (char letter : standardNavaidLetters()) EXPECT_TRUE(db.fileExists(letter)) << letter;
    // The Z letter file exists but holds no records.
    EXPECT_TRUE(db.scan('Z').empty());
    std::vector<std::string> idents;
    for (const NavaidRecord& r : db.scan('B')) idents.push_back(r.Ident.text());
    EXPECT_EQ(idents, (std::vector<std::string>{"BBB"}));
    std::vector<std::string> e;
    for (const NavaidRecord& r : db.scan('E')) e.push_back(r.Ident.text() + r.TypeCode.text());
    // EEE's airport and VOR records sit side by side, with type code A before V.
    EXPECT_EQ(e, (std::vector<std::string>{"EEEA", "EEEV"}));
    // C.IDX is exactly two records long, matching the CCC airport and CCC VOR found earlier.
    EXPECT_EQ(out.readBytes("C.IDX").size(), 2 * sizeof(NavaidRecord));
}

TEST_F(OurAirportsImport, TheAirportCodesOfTheSimulatorsGoBesideTheLetterFilesAndAreReplacedWithThem) {
    import();
    const AirportCodes codes = AirportCodes::load(out.path());
    // Codes are looked up by identifier and state. The rows below cover the ICAO code, the GPS
    // code and the identifier fallback.
    EXPECT_EQ(codes.codeOf("AAA", "CA"), "KAAA");  // the ICAO code (a combined record)
    EXPECT_EQ(codes.codeOf("BBB", "CA"), "KBBB");  // no ICAO code: the GPS code
    EXPECT_EQ(codes.codeOf("CCC", "KS"), "CCC");   // neither: the identifier
    EXPECT_EQ(codes.codeOf("YYZ", "ON"), "CYYZ");
    EXPECT_EQ(codes.codeOf("PZ3", "QC"), "CPZ3");
    EXPECT_FALSE(codes.codeOf("EEE", "CO") == std::nullopt);
    EXPECT_EQ(codes.codeOf("DDD", "CA"), std::nullopt);  // closed: not imported, no code
    import({"CA"}, /*replace=*/true);
    const AirportCodes replaced = AirportCodes::load(out.path());
    EXPECT_EQ(replaced.codeOf("AAA", "CA"), std::nullopt);
    EXPECT_EQ(replaced.codeOf("YYZ", "ON"), "CYYZ");
}

TEST_F(OurAirportsImport, AMergeBringsTheAirportCodesOfTheNewDatabase) {
    import({"CA"});  // the current database: Canada only
    ImportOptions options;
    options.csvDirectory = kFixtures;
    options.outDirectory = csv.path();  // the new one: everything
    importOurAirports(options);
    // Answers yes to every question: add each new navaid and update each changed one.
    struct AddAll final : UpdateQuestions {
        bool addNewNavaid(const NavaidRecord&) override { return true; }
        ChangedAnswer changedNavaid(const NavaidRecord&, const NavaidRecord&) override { return ChangedAnswer::Update; }
    } answers;
    // Nothing may be written on a dry run, so the codes in out stay those of the Canada-only
    // import.
    updateNavaidDatabase(out.path(), csv.path(), answers, {.dryRun = true});
    EXPECT_EQ(AirportCodes::load(out.path()).codeOf("AAA", "CA"), std::nullopt);  // a dry run writes nothing
    updateNavaidDatabase(out.path(), csv.path(), answers);
    const AirportCodes merged = AirportCodes::load(out.path());
    EXPECT_EQ(merged.codeOf("AAA", "CA"), "KAAA");
    EXPECT_EQ(merged.codeOf("YYZ", "ON"), "CYYZ");
}

TEST(SimulatorAirportCode, IcaoElseGpsElseTheIdentifierButNeverAKBeforeADigitNamedCode) {
    struct Row {
        const char* icao;
        const char* gps;
        const char* ident;
        const char* code;
    };
    // Reading the table: KSFO and PANC come from the ICAO column. KPWK, PACH and CMF3 come from
    // the GPS column, but K3O1, KL09 and K71U, and "K 1", fall back to the identifier. Codes too
    // long for a simulator file also fall back to the identifier.
    const Row rows[] = {
        {"KSFO", "KSFO", "SFO", "KSFO"}, {"PANC", "PANC", "ANC", "PANC"}, {"", "KPWK", "PWK", "KPWK"},
        {"", "K3O1", "3O1", "3O1"},      {"", "KL09", "L09", "L09"},      {"", "1N7", "1N7", "1N7"},
        {"", "", "74P", "74P"},         {"", "", "ZTB", "ZTB"},           {"", "PACH", "9A3", "PACH"},
        {"", "CMF3", "MF3", "CMF3"},     {"", "K 1", "X1", "X1"},         {"", "K71U", "71J", "71J"},
        {"EGLL1234", "AB1234CD", "AB1", "AB1"},  // longer than a simulator file takes
    };
    for (const Row& row : rows) {
        AirportRow airport;
        airport.icaoCode = row.icao;
        airport.gpsCode = row.gps;
        // The identifier is passed in apart from the row, and the row sets only its ICAO and GPS
        // codes.
        EXPECT_EQ(simulatorAirportCode(airport, row.ident), row.code) << row.ident;
    }
}

TEST_F(OurAirportsImport, RegionsChooseCountriesOrStates) {
    // "US-KS" selects one US state and "CA" all of Canada. AAA, whose state is CA, is still not
    // imported, so "CA" means the country and not a US state.
    const ImportSummary summary = import({"US-KS", "CA"});
    EXPECT_EQ(records("AAA"), 0u);
    EXPECT_EQ(records("CCC"), 2u);
    EXPECT_EQ(records("YYZ"), 1u);
    EXPECT_EQ(records("EEE"), 0u);
    EXPECT_GT(summary.skipped.at("outside the chosen regions"), 0);
}

TEST_F(OurAirportsImport, ASecondImportIsRefusedWithoutReplace) {
    import();
    const NavaidRecord before = record("AAA", "*");
    // Refused because out already holds a database, and the refusal leaves it untouched.
    EXPECT_THROW(import({"CA"}), ImportError);
    EXPECT_EQ(records("AAA"), 1u);  // untouched
    import({"CA"}, /*replace=*/true);
    EXPECT_EQ(records("AAA"), 0u);
    EXPECT_EQ(records("YYZ"), 1u);
    // The record copied before the replace still reads correctly after the replace changed the
    // files.
    EXPECT_EQ(before.Ident.text(), "AAA");
}

TEST_F(OurAirportsImport, AMissingCsvFileWritesNothing) {
    copyFixturesExcept("runways.csv");
    // The error names the full path of the missing file, and the db directory is never created.
    EXPECT_EQ(importError(), "missing CSV file " + csv.path() + "runways.csv");
    EXPECT_FALSE(out.exists("db"));
}

TEST_F(OurAirportsImport, AFileWithoutAColumnTheImportNeedsWritesNothing) {
    copyFixturesExcept("navaids.csv");
    // The header lacks frequency_khz, and the import stops before writing anything.
    writeText("navaids.csv", "id,ident,name,type\n1,AAA,Alpha,VOR\n");
    EXPECT_EQ(importError(), "navaids.csv: no column \"frequency_khz\" (not an OurAirports export?)");
    EXPECT_FALSE(out.exists("db"));
}

TEST_F(OurAirportsImport, NumbersOutOfRangeMakeARowMalformed) {
    copyFixturesExcept("runways.csv");
    writeText("runways.csv",
              csvText("runways.csv") + "KAAA,1e300,50,GRVL,0,08,26\nKAAA,-5,50,GRVL,0,08,26\n");
    ImportOptions options;
    options.csvDirectory = csv.path();
    options.outDirectory = out.path();
    const ImportSummary summary = importOurAirports(options);
    std::vector<std::string> runwayProblems;
    for (const MalformedRow& m : summary.malformed)
        if (m.origin.file == "runways.csv") runwayProblems.push_back(m.origin.text() + ": " + m.reason);
    EXPECT_EQ(runwayProblems,
              (std::vector<std::string>{"runways.csv line 13: number out of range in length_ft",
                                        "runways.csv line 14: number out of range in length_ft"}));
    // AAA's fourth runway slot stays empty, so neither rejected row added a runway.
    EXPECT_EQ(record("AAA", "*").Runway[3].text(), "");
}

// Numbers are stored as formatted from their parsed values; a value whose text would
// not fit its record field makes the row malformed instead of being cut.
TEST(OurAirportsImportNumbers, HostileNumbersAreFormattedFromTheirValueOrRefused) {
    using Field = std::function<std::string(const NavaidRecord&)>;
    // Each extractor picks the one text field a case checks, so the table can name it next to the
    // expected text.
    const Field elevation = [](const NavaidRecord& r) { return r.Elevation.text(); };
    const Field ndb = [](const NavaidRecord& r) { return r.Freq[freq::kNdb - 1].text(); };
    const Field tower = [](const NavaidRecord& r) { return r.Freq[freq::kTower - 1].text(); };
    // Each case below appends its row to this prefix.
    const std::string navaid = "99,ZZN,Zulu,";  // id, ident, name, then type and frequency
    const std::string place = ",37.5,-120.5,";  // latitude, longitude, then elevation
    // A row that imports must leave no malformed report at its line, and when field is set its
    // stored text must match. Worked cases: -12345 is six characters and refused, while -9999.4
    // rounds to the five-character -9999. 113925 kHz would need three decimals and is refused.
    // 3.73e2 stores 373 and +0414.50 stores 414.5. A TACAN's 1e6 is never stored and so is never
    // refused.
    const struct {
        const char* name;
        const char* file;
        std::string row;
        const char* malformed;  // the reason, or "" when the row imports
        const char* ident;
        const char* type;
        Field field;
        const char* stored;
    } cases[] = {
        {"elevation of 6 characters", "test-airports.csv",
         "99,KZZA,small_airport,Zulu,37.5,-120.5,-12345,US,US-CA,Zed,,,ZZA",
         "number does not fit its field in elevation_ft", "", "", nullptr, ""},
        {"elevation of 5 characters", "test-airports.csv",
         "99,KZZA,small_airport,Zulu,37.5,-120.5,-9999.4,US,US-CA,Zed,,,ZZA", "", "ZZA", "A", elevation,
         "-9999"},
        {"navaid elevation of 6 characters", "navaids.csv", navaid + "NDB,373" + place + "-10000,US,,KAAA",
         "number does not fit its field in elevation_ft", "", "", nullptr, ""},
        {"NDB frequency 1e6", "navaids.csv", navaid + "NDB,1e6" + place + "10,US,,KAAA",
         "number does not fit its field in frequency_khz", "", "", nullptr, ""},
        {"VOR frequency of three decimals", "navaids.csv", navaid + "VOR,113925" + place + "10,US,,KAAA",
         "number does not fit its field in frequency_khz", "", "", nullptr, ""},
        {"NDB frequency in exponent form", "navaids.csv", navaid + "NDB,3.73e2" + place + "10,US,,KAAA", "",
         "ZZN", "N", ndb, "373"},
        {"NDB frequency with sign, zeros and a half", "navaids.csv",
         navaid + "NDB,+0414.50" + place + "10,US,,KAAA", "", "ZZN", "N", ndb, "414.5"},
        {"TACAN frequency 1e6 (not stored)", "navaids.csv", navaid + "TACAN,1e6" + place + "10,US,,KAAA", "", "", "", nullptr, ""},
        {"runway width 0.4", "runways.csv", "KBBB,5001,0.4,asph,0,01,19", "number out of range in width_ft", "", "", nullptr, ""},
        {"runway length 0.4", "runways.csv", "KBBB,0.4,50,asph,0,01,19", "number out of range in length_ft", "", "", nullptr, ""},
        {"airport frequency in exponent form", "airport-frequencies.csv", "KBBB,TWR,TWR,1.2265e2", "", "BBB",
         "*", tower, "122.65"},
    };
    for (const auto& c : cases) {
        // Fresh directories for every case, so one case's appended row never leaks into the next.
        test::TempDir csv, out;
        std::string lines;
        for (const char* name : {"navaids.csv", "test-airports.csv", "airport-frequencies.csv", "runways.csv"}) {
            std::string text = readWholeFile(kFixtures + name);
            if (std::string(name) == c.file) {
                lines = std::to_string(std::count(text.begin(), text.end(), '\n') + 1);
                text += c.row + "\n";
            }
            csv.writeBytes(name, std::vector<unsigned char>(text.begin(), text.end()));
        }
        ImportOptions options;
        options.csvDirectory = csv.path();
        options.outDirectory = out.path();
        const ImportSummary summary = importOurAirports(options);
        std::vector<std::string> problems;
        for (const MalformedRow& m : summary.malformed)
            if (m.origin.file == c.file && m.origin.text() == std::string(c.file) + " line " + lines)
                problems.push_back(m.reason);
        // *c.malformed is false for an empty reason, which then expects no report at all.
        EXPECT_EQ(problems, *c.malformed ? std::vector<std::string>{c.malformed} : std::vector<std::string>{})
            << c.name;
        // Cases without a field end after the malformed check.
        if (!c.field) continue;
        bool found = false;
        const NavaidSnapshot navaids = NavaidSnapshot::load(out.path());
        for (const NavaidEntry& entry : navaids.findByIdent(c.ident))
            if (entry.typeCode == c.type) {
                found = true;
                EXPECT_EQ(c.field(navaids.record(entry.ref)), c.stored) << c.name;
            }
        EXPECT_TRUE(found) << c.name;
    }
}

// --- The rules one at a time.

TEST(DegreesMinutes, RoundToTheNearestMinute) {
    struct Case {
        const char* name;
        double degrees;
        int wholeDegrees, minutes;
    } cases[] = {
        {"exact", 37.5, 37, 30},
        {"just below a minute", 37.49999, 37, 30},
        {"half a minute rounds up", 100.0 + 59.5 / 60.0, 101, 0},
        {"just under the half", 100.0 + 59.49 / 60.0, 100, 59},
        {"carry into the degree", 45.99999, 46, 0},
        {"negative magnitude", -122.25, 122, 15},
        {"zero", 0.0, 0, 0},
    };
    for (const Case& c : cases) {
        // The sign is dropped: -122.25 gives 122 degrees 15 minutes. 37.49999 is 29.9994 minutes,
        // which rounds to 30. 45.99999 rounds to 60 minutes, which carries into 46 degrees 0.
        const DegreesMinutes dm = toDegreesMinutes(c.degrees);
        EXPECT_EQ(dm.degrees, c.wholeDegrees) << c.name;
        EXPECT_EQ(dm.minutes, c.minutes) << c.name;
    }
}

TEST(MagneticVariationText, WholeDegreesAndDirection) {
    struct Case {
        double degrees;
        const char* text;
    } cases[] = {{13.5, "14E"}, {-13.5, "14W"}, {-0.4, "0E"}, {0.0, "0E"}, {-99.4, "99W"}, {-100.0, ""}};
    for (const Case& c : cases) EXPECT_EQ(magneticVariationText(c.degrees), c.text) << c.degrees;
}

TEST(NavaidFrequencyText, VorsInMegahertzNdbsInKilohertzFromTheValue) {
    const struct {
        double khz;
        bool vor;
        const char* text;
    } cases[] = {
        {113900, true, "113.9"}, {108050, true, "108.05"}, {108000, true, "108.0"}, {11495, true, "11.495"},
        {373, false, "373"},     {414.5, false, "414.5"},  {1e6, false, "1000000"}, {-1, true, ""},
        {0, false, ""},          {0.0001, false, ""},  // closed navaids
    };
    for (const auto& c : cases) EXPECT_EQ(navaidFrequencyText(c.khz, c.vor), c.text) << c.khz;
}

TEST(AirportFrequencyText, OneToTwoDecimalsAsATypedValueIsCut) {
    const struct {
        double mhz;
        const char* text;
    } cases[] = {{122.8, "122.8"}, {123, "123.0"}, {118, "118.0"},     {121.65, "121.65"},
                 {126.625, "126.62"}, {118.3, "118.3"}, {121.0001, "121.0"}};
    // 126.625 becomes 126.62 because the text is cut, not rounded. 121.0001 keeps one decimal, and
    // whole numbers get ".0".
    for (const auto& c : cases) EXPECT_EQ(airportFrequencyText(c.mhz), c.text) << c.mhz;
}

TEST(AirportIdentifier, UsesTheShortLocalCodeElseSkips) {
    AirportRow us;
    us.country = "US";
    us.localCode = "O48";
    EXPECT_EQ(airportIdentifier(us).ident, "O48");
    us.localCode = "00CA";
    // A four-character local code, or none at all, gives the same skip reason.
    EXPECT_EQ(airportIdentifier(us).skipReason, "identifier longer than 3");
    us.localCode = "";
    EXPECT_EQ(airportIdentifier(us).skipReason, "identifier longer than 3");
    AirportRow ca;
    ca.country = "CA";
    ca.icaoCode = "CYVR";
    // A Canadian ICAO code of C plus three more characters gives those three as the identifier.
    EXPECT_EQ(airportIdentifier(ca).ident, "YVR");
    ca.icaoCode = "CA12";  // the C does not leave three letters
    ca.localCode = "A12";
    // CA12 does not give three characters after a leading C, so the local code is used instead.
    EXPECT_EQ(airportIdentifier(ca).ident, "A12");
}

}  // namespace
}  // namespace korvelin
