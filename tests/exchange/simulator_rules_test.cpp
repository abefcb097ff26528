// How points are named for the simulators and read back: airport codes through the
// database's table (or the K/C rule without it), combined records as airport or navaid,
// type codes on import, plans without positions, version 3 .fms files, GPX tracks and
// waypoints.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>

#include "exchange/exchange_error.h"
#include "exchange/exchange_formats.h"
#include "exchange/route_import.h"
#include "exchange_fixture.h"
#include "storage/airport_codes.h"
#include "storage/navaid_conversion.h"
#include "storage/navaid_snapshot.h"
#include "support/records.h"

namespace korvelin {
namespace {

// Reads a test file from the directory named by KORVELIN_EXCHANGE_FILES_DIR, in binary so line
// endings reach the parser unchanged. The name is appended directly, so the macro must end in a
// separator. A missing file gives an empty string, not an error.
std::string testFile(const std::string& name) {
    std::ifstream in(std::string(KORVELIN_EXCHANGE_FILES_DIR) + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Converts the records in order, so position k of a route still lines up with the expected key
// built from record k.
std::vector<Navaid> navaidsOf(const std::vector<NavaidRecord>& records) {
    std::vector<Navaid> navaids;
    for (const NavaidRecord& record : records) navaids.push_back(toNavaid(record));
    return navaids;
}

// Collects each imported record's key in order. The tests compare whole sequences, so a wrong
// count, a wrong order and a wrong record all fail.
std::vector<std::string> keys(const std::vector<RouteRecord>& records) {
    std::vector<std::string> found;
    for (const RouteRecord& record : records) found.push_back(record.Key.text());
    return found;
}

// Longitude is east-positive, so every western point below is passed as negative degrees. The kind
// defaults to Any.
FilePoint at(const std::string& name, double lat, double lonEast, PointKind kind = PointKind::Any) {
    return test::filePoint(name, lat, lonEast, kind);
}

// Slots are counted from 1, hence slot - 1. The record is taken by value and returned with the one
// frequency set.
NavaidRecord withFreq(NavaidRecord record, int slot, const char* mhz) {
    record.Freq[slot - 1] = mhz;
    return record;
}

// Airports of Alaska and Hawaii beside the VORs of their identifier, digit-named
// airports, combined records and an airport with a VOR of its identifier nearby.
class SimulatorCodes : public ::testing::Test {
protected:
    // Each test starts from a database holding only these records. The airport code table exists
    // only after a test calls writeTable, so having no table is the default.
    void SetUp() override {
        test::writeNavaids(home, records);
    }
    // The table goes into the same home directory as the database. database() and codes() load
    // from disk, so anything loaded before this call does not see the table.
    void writeTable() const { writeAirportCodes(home.path(), test::importedAirportCodes()); }
    NavaidSnapshot database() const { return NavaidSnapshot::load(home.path()); }
    AirportCodes codes() const { return AirportCodes::load(home.path()); }

    test::TempDir home;
    // Order matters: the route test picks these records by index, r[0] to r[13]. The records typed
    // "*" are the combined ones, and withFreq gives each of them a VOR or NDB frequency.
    const std::vector<NavaidRecord> records = {
        test::navaid("ANC", "ANCHORAGE INTL", "AK", "A", 61, 11, 150, 0),
        test::navaid("ANC", "ANCHORAGE", "AK", "V", 61, 9, 150, 12),  // 6 NM away
        test::navaid("FAI", "FAIRBANKS INTL", "AK", "A", 64, 49, 147, 51),
        test::navaid("FAI", "FAIRBANKS", "AK", "V", 64, 48, 148, 1),
        test::navaid("HNL", "HONOLULU", "HI", "A", 21, 19, 157, 55),
        test::navaid("SJU", "SAN JUAN", "PR", "A", 18, 26, 66, 0),
        test::navaid("1N7", "BLAIRSTOWN", "NJ", "A", 40, 58, 75, 0),
        test::navaid("3O1", "GUSTINE", "CA", "A", 37, 16, 120, 58),
        test::navaid("PWK", "CHICAGO EXEC", "IL", "A", 42, 7, 87, 54),
        withFreq(test::navaid("GDM", "GARDNER", "MA", "*", 42, 33, 72, 1), freq::kVor, "110.6"),
        withFreq(test::navaid("EYW", "KEY WEST", "FL", "*", 24, 33, 81, 46), freq::kVor, "113.5"),
        withFreq(test::navaid("MTH", "MARATHON", "FL", "*", 24, 44, 81, 3), freq::kNdb, "332"),
        test::navaid("BTY", "BEATTY", "NV", "A", 36, 52, 116, 47),
        test::navaid("BTY", "BEATTY", "NV", "V", 36, 48, 116, 45),
    };
};

TEST_F(SimulatorCodes, APointIsMatchedByItsCodeAndItsTypeBeforeItsPosition) {
    // table chooses between the loaded code table and an empty AirportCodes. key is the record the
    // point must resolve to.
    struct Row {
        bool table;
        FilePoint point;
        const char* key;  // "" when nothing matches
    };
    // The VOR is 2' south and 12' west of the airport. At 61°N, 12' of longitude is about 12 ×
    // 0.485 ≈ 5.8 NM, so the gap is about √(2² + 5.8²) ≈ 6.2 NM.
    const double ancLat = 61 + 11 / 60.0, ancLon = -150.0, ancVorLat = 61 + 9 / 60.0, ancVorLon = -150.2;
    // The airport is at 36°52'N 116°47'W and the VOR at 36°48'N 116°45'W, so this point is about
    // 2.1 NM from each. Position cannot separate them; only the kind can.
    const double bty = 36 + 50 / 60.0, btyLon = -(116 + 46 / 60.0);  // between the airport and the VOR
    // Rows with an empty key expect no match. That happens for a code the table does not map, a
    // prefix the rules do not allow (K1N7, or K on a VOR), or a kind the point cannot have at the
    // given distance. Rows with table false show the K rule alone: KPWK still resolves, PANC does
    // not.
    const Row rows[] = {
        {true, at("PANC", ancLat, ancLon, PointKind::Airport), "ANCANCHORAGEINTLAK"},
        {true, at("PANC", ancLat, ancLon), "ANCANCHORAGEINTLAK"},
        {true, at("ANC", ancVorLat, ancVorLon, PointKind::Vor), "ANCANCHORAGEAK"},
        {true, at("ANC", ancLat, ancLon, PointKind::Vor), ""},  // the VOR lies 6 NM away
        {true, at("ANC", ancLat, ancLon, PointKind::Any), "ANCANCHORAGEINTLAK"},  // an old user point
        {true, at("KANC", ancLat, ancLon), ""},  // not the airport's code
        {false, at("PANC", ancLat, ancLon), ""},  // no table: nothing says PANC is ANC
        {false, at("ANC", ancLat, ancLon, PointKind::Airport), "ANCANCHORAGEINTLAK"},
        {true, at("PAFA", 64 + 49 / 60.0, -(147 + 51 / 60.0), PointKind::Airport), "FAIFAIRBANKSINTLAK"},
        {true, at("PHNL", 21 + 19 / 60.0, -(157 + 55 / 60.0)), "HNLHONOLULUHI"},
        {true, at("TJSJ", 18 + 26 / 60.0, -66.0), "SJUSANJUANPR"},
        {true, at("KPWK", 42 + 7 / 60.0, -87.9, PointKind::Airport), "PWKCHICAGOEXECIL"},
        {false, at("KPWK", 42 + 7 / 60.0, -87.9, PointKind::Airport), "PWKCHICAGOEXECIL"},  // the K rule
        {true, at("1N7", 40 + 58 / 60.0, -75.0, PointKind::Airport), "1N7BLAIRSTOWNNJ"},
        {false, at("1N7", 40 + 58 / 60.0, -75.0, PointKind::Airport), "1N7BLAIRSTOWNNJ"},
        {true, at("K1N7", 40 + 58 / 60.0, -75.0, PointKind::Airport), ""},
        {true, at("3O1", 37 + 16 / 60.0, -(120 + 58 / 60.0)), "3O1GUSTINECA"},
        {true, at("KGDM", 42.55, -(72 + 1 / 60.0), PointKind::Airport), "GDMGARDNERMA"},
        {true, at("GDM", 42.55, -(72 + 1 / 60.0), PointKind::Vor), "GDMGARDNERMA"},
        {true, at("KGDM", 42.55, -(72 + 1 / 60.0), PointKind::Vor), ""},  // a VOR has no K
        // The VOR side of a combined record, given at the VOR's own place 4 NM from the
        // record's (the airport's) position.
        {true, at("EYW", 24.55 + 4 / 60.0, -(81 + 46 / 60.0), PointKind::Vor), "EYWKEYWESTFL"},
        {true, at("EYW", 24.55 + 4 / 60.0, -(81 + 46 / 60.0), PointKind::Airport), ""},
        {true, at("MTH", 24 + 44 / 60.0, -(81 + 3 / 60.0), PointKind::Ndb), "MTHMARATHONFL"},
        {true, at("KBTY", bty, btyLon, PointKind::Airport), "BTYBEATTYNV"},
        {true, at("BTY", bty, btyLon, PointKind::Airport), "BTYBEATTYNV"},
        {true, at("BTY", bty, btyLon, PointKind::Vor), "BTYBEATTYNV"},
    };
    // The snapshot is loaded before writeTable. The rows depend only on which AirportCodes is
    // passed, not on when the database was read.
    const NavaidSnapshot navaids = database();
    // A default-constructed AirportCodes stands for "no table" in the rows with table false.
    const AirportCodes none;
    writeTable();
    const AirportCodes table = codes();
    for (const Row& row : rows) {
        const AirportCodes& used = row.table ? table : none;
        // Matching runs in two steps. matchCandidates gathers the records the name can refer to
        // under the table, and nearestMatch chooses among them by the point's position and kind.
        // Both calls get the same table so they agree on codes.
        const std::optional<Navaid> found =
            nearestMatch(matchCandidates(navaids, row.point.name, used), row.point, used);
        // On failure the message names the point, whether the table was used, and the kind as an
        // integer.
        EXPECT_EQ(found ? found->key : std::string(), row.key)
            << row.point.name << (row.table ? " table" : "") << " kind " << static_cast<int>(row.point.kind);
        // BTY: the airport or the VOR, as the type says.
        if (found && row.point.name == "BTY") {
            // Only BTY has an airport and a VOR that are both candidates, so this check shows the
            // kind, not the position, made the choice.
            EXPECT_EQ(found->type, row.point.kind == PointKind::Vor ? NavaidType::Vor : NavaidType::Airport);
        }
    }
}

// Exported in each format and read back, with and without the table: every point the
// same navaid record.
TEST_F(SimulatorCodes, RoutesComeBackAsTheSameNavaids) {
    const auto& r = records;
    const std::vector<std::vector<NavaidRecord>> routes = {
        {r[6], r[9], r[13], r[7]},  // from 1N7 via GDM (combined) and the BTY VOR to 3O1
        {r[0], r[1], r[3], r[2]},   // Anchorage to Fairbanks by their VORs
        {r[8], r[9], r[11], r[10]}, // PWK, GDM and MTH between the ends, to EYW
        {r[12], r[13], r[4]},       // BTY airport, BTY VOR, Honolulu
    };
    // false runs first because the table written for the true pass stays on disk for the rest of
    // the test. In the false pass, codes() loads from a home where no table was written.
    for (bool table : {false, true}) {
        if (table) writeTable();
        const NavaidSnapshot navaids = database();
        const AirportCodes used = codes();
        for (const std::vector<NavaidRecord>& route : routes) {
            std::vector<std::string> expected;
            // The expected keys come from the original records. The round trip must land on the
            // very same records, not just on records with the same identifiers.
            for (const NavaidRecord& navaid : route) expected.push_back(navaidKey(navaid));
            // 4500 is the altitude the FMS writer puts on every point between the ends (see the
            // DRCT 4500 lines in the next test). "2612" is the same value an FMS file carries on
            // its CYCLE line.
            const ExchangeRoute exchange = exchangeRoute(navaidsOf(route), 4500, used);
            for (ExchangeFormat format : {ExchangeFormat::Fms, ExchangeFormat::Pln, ExchangeFormat::Gpx}) {
                const std::string text = writeExchange(exchange, format, "2612");
                // The file name ends in the format's own extension, the same way the other tests
                // name their .pln, .fms and .gpx inputs.
                const RouteImport back =
                    importRoute(navaids, parseRouteFile(text, "r" + exchangeExtension(format)), false, used);
                EXPECT_EQ(back.refusal, "") << text;
                EXPECT_EQ(keys(back.records), expected) << (table ? "table\n" : "\n") << text;
                // The type codes are compared only up to the shorter list. A length mismatch is
                // then reported by the key check above, not by an out-of-range index.
                for (std::size_t k = 0; k < back.records.size() && k < route.size(); ++k)
                    EXPECT_EQ(back.records[k].NavType.text(), route[k].TypeCode.text()) << text;
            }
        }
    }
}

// With the table, the ANC and FAI airports are written as PANC and PAFA, and 1N7 keeps its own
// code. GDM, a combined record between the ends, is written as its bare identifier on a type 3
// line. The ends carry altitude 0 and the points between them carry 4500.
TEST_F(SimulatorCodes, TheFmsLinesNameAirportsAndNavaidsAsTheSimulatorsDo) {
    writeTable();
    const auto& r = records;
    const std::string fms = writeExchange(exchangeRoute(navaidsOf({r[6], r[9], r[0], r[2]}), 4500, codes()),
                                          ExchangeFormat::Fms, "2612");
    // The header names both ends, and NUMENR gives the count of the four point lines that follow.
    EXPECT_NE(fms.find("ADEP 1N7\nADES PAFA\nNUMENR 4\n"), std::string::npos) << fms;
    EXPECT_NE(fms.find("\n1 1N7 ADEP 0 "), std::string::npos) << fms;
    EXPECT_NE(fms.find("\n3 GDM DRCT 4500 "), std::string::npos) << fms;
    EXPECT_NE(fms.find("\n1 PANC DRCT 4500 "), std::string::npos) << fms;
    EXPECT_NE(fms.find("\n1 PAFA ADES 0 "), std::string::npos) << fms;
    // The PLN output must begin with a UTF-8 byte order mark followed by the XML declaration.
    // rfind(..., 0) == 0 tests that prefix.
    const std::string pln = writeExchange(exchangeRoute(navaidsOf({r[6], r[9], r[2]}), 4500, codes()), ExchangeFormat::Pln, "");
    EXPECT_EQ(pln.rfind("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0), 0u);
    EXPECT_NE(pln.find("<ATCWaypoint id=\"GDM\">\n            <ATCWaypointType>VOR</ATCWaypointType>"),
              std::string::npos)
        << pln;
    EXPECT_EQ(pln.find("ICAORegion"), std::string::npos);  // no region is known: none is invented
}

// The fixture database: PAO, SQL, OSI, SF, 0Q9, YVR (airport) and YVR (VOR).
class ReadBack : public ::testing::Test {
protected:
    // The fixture member is initialised before SetUp runs, so it can fill the home directory here.
    // import passes no code table to importRoute.
    void SetUp() override { test::writeExchangeHome(home, fixture, fixture.searched); }
    RouteImport import(const std::string& text, const std::string& name) const {
        return importRoute(NavaidSnapshot::load(home.path()), parseRouteFile(text, name), false);
    }
    test::TempDir home;
    test::ExchangeFixture fixture = test::exchangeFixture();
};

TEST_F(ReadBack, AnMsfs2024PlanWithoutPositionsTakesItsEndsFromItsIdsAndLeavesRunwaysOut) {
    // Parsing on its own shows what the reader takes from the plan. Only the departure has a
    // position; OSI has just a kind and a region. The import must still resolve all six points.
    const RouteFile file = parseRouteFile(testFile("msfs2024.pln"), "msfs2024.pln");
    ASSERT_EQ(file.points.size(), 6u);
    EXPECT_EQ(file.points[0].name, "KPAO");
    EXPECT_TRUE(file.points[0].hasPosition);  // DepartureLLA
    EXPECT_EQ(file.points[1].name, "OSI");
    EXPECT_FALSE(file.points[1].hasPosition);
    EXPECT_EQ(file.points[1].kind, PointKind::Vor);
    EXPECT_EQ(file.points[1].region, "K2");
    EXPECT_EQ(file.points[5].name, "CYVR");
    EXPECT_EQ(file.points[5].kind, PointKind::Airport);
    const RouteImport imported = import(testFile("msfs2024.pln"), "msfs2024.pln");
    EXPECT_EQ(imported.refusal, "");
    EXPECT_EQ(keys(imported.records),
              (std::vector<std::string>{"PAOPALOALTOCA", "OSIWOODSIDECA", "SFBRIJJ&COCA", "0Q9SONOMASKYPARKCA",
                                        "YVRVANCOUVERBC", "YVRVANCOUVER<\xC9T\xC9>BC"}));
}

// The ICAO region of a point without a position is a preference: when it names another
// area than the navaid matched, the match stands and the import says so.
TEST_F(ReadBack, ARegionOfAnotherAreaThanTheMatchIsANote) {
    // Empty, K2 and EG give no note. PA and CY each give exactly one note, naming the region and
    // the matched area CA.
    const struct {
        const char* region;
        std::vector<std::string> notes;
    } rows[] = {
        {"K2", {}}, {"", {}}, {"EG", {}}, {"PA", {"OSI: region PA, matched CA"}}, {"CY", {"OSI: region CY, matched CA"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.region);
        // The point is placed at 0,0 but hasPosition is false. The import must ignore those
        // coordinates, or OSI would lie far outside any match distance.
        FilePoint osi = at("OSI", 0, 0, PointKind::Vor);
        osi.hasPosition = false;
        osi.region = row.region;
        const RouteFile file{{at("KPAO", 37 + 28 / 60.0, -(122 + 7 / 60.0), PointKind::Airport), osi,
                              at("CYVR", 49.2, -(123 + 11 / 60.0), PointKind::Airport)},
                             false,
                             {}};
        const RouteImport imported = importRoute(NavaidSnapshot::load(home.path()), file, false);
        EXPECT_EQ(imported.refusal, "");
        EXPECT_EQ(keys(imported.records).at(1), "OSIWOODSIDECA");
        EXPECT_EQ(imported.notes, row.notes);
    }
}

TEST_F(ReadBack, AVersion3FmsFileIsRead) {
    const RouteFile file = parseRouteFile(testFile("version3.fms"), "version3.fms");
    // gtest streams the message only when the check fails, so notes[0] is read only when a note
    // exists.
    EXPECT_TRUE(file.notes.empty()) << file.notes[0];
    // The version 3 file must import to the same records as the fixture's own expected import.
    EXPECT_EQ(keys(import(testFile("version3.fms"), "version3.fms").records), keys(fixture.imported));
    EXPECT_EQ(file.points[1].kind, PointKind::Vor);
    EXPECT_EQ(file.points[2].kind, PointKind::Ndb);
}

TEST_F(ReadBack, APointCountThatDisagreesWithTheLinesIsANoteAndTheLinesAreRead) {
    // The two lines are the only points. Both counts below, 1 and 3, disagree with them.
    const std::string lines = "1 KPAO ADEP 4 37.466667 -122.116667\n1 CYVR ADES 14 49.2 -123.183333\n";
    for (const char* count : {"1", "3"}) {
        const RouteFile file =
            parseRouteFile("I\n1100 Version\nCYCLE 2612\nADEP KPAO\nADES CYVR\nNUMENR " + std::string(count) +
                               "\n" + lines,
                           "p.fms");
        EXPECT_EQ(file.points.size(), 2u);
        ASSERT_EQ(file.notes.size(), 1u);
        // NUMENR is the sixth line of the text (I, version, CYCLE, ADEP, ADES, NUMENR), hence
        // p.fms:6.
        EXPECT_EQ(file.notes[0], "p.fms:6: NUMENR announces " + std::string(count) +
                                     " points but 2 follow; the 2 were read");
    }
    const RouteFile v3 = parseRouteFile("I\n3 version\n1\n5\n" + std::string("1 KPAO 4 37.466667 -122.116667\n"),
                                        "p.fms");
    ASSERT_EQ(v3.notes.size(), 1u);
    EXPECT_EQ(v3.notes[0], "p.fms:4: announces 6 points but 1 follow; the 1 were read");
}

TEST_F(ReadBack, AGpxTrackBecomesTheNavaidsItPasses) {
    // PAO to OSI to SF in steps of about a third of a mile, unnamed.
    const double pao[2] = {37 + 28 / 60.0, -(122 + 7 / 60.0)}, osi[2] = {37.4, -(122 + 17 / 60.0)},
                 sf[2] = {37 + 34 / 60.0, -(122 + 16 / 60.0)};
    std::string gpx = "<gpx version=\"1.1\"><trk><name>flown</name><trkseg>\n";
    const std::array<const double*, 2> legs[] = {{pao, osi}, {osi, sf}};
    for (const auto& leg : legs)
        for (int i = 0; i < 30; ++i) {
            // t runs from 0 to 29/30, so neither leg emits its own end. OSI appears as the second
            // leg's first point, and SF is added after the loop.
            const double t = i / 30.0;
            // std::to_string gives six decimals, about a tenth of a metre of latitude.
            gpx += "<trkpt lat=\"" + std::to_string(leg[0][0] + t * (leg[1][0] - leg[0][0])) + "\" lon=\"" +
                   std::to_string(leg[0][1] + t * (leg[1][1] - leg[0][1])) + "\"><ele>300</ele></trkpt>\n";
        }
    gpx += "<trkpt lat=\"" + std::to_string(sf[0]) + "\" lon=\"" + std::to_string(sf[1]) + "\"/>\n";
    gpx += "</trkseg></trk></gpx>\n";
    const RouteImport imported = import(gpx, "track.gpx");
    EXPECT_EQ(imported.refusal, "");
    // SQL lies a mile off the second leg: passed too.
    EXPECT_EQ(keys(imported.records), (std::vector<std::string>{"PAOPALOALTOCA", "OSIWOODSIDECA",
                                                                "SQLSANCARLOSCA", "SFBRIJJ&COCA"}));
    // A track that passes no navaid is no route.
    EXPECT_THROW(import("<gpx><trk><trkseg><trkpt lat='10' lon='10'/></trkseg></trk></gpx>", "t.gpx"),
                 ExchangeError);
}

TEST_F(ReadBack, GpxWaypointsInFileOrderAndUnnamedPointsByPositionAlone) {
    // The unnamed second waypoint sits at OSI's position (122°17'W), so it is matched by position
    // alone. The keys come back in file order.
    const std::string wpts =
        "<gpx version=\"1.1\">\n"
        "<wpt lat=\"37.466667\" lon=\"-122.116667\"><name>KPAO</name></wpt>\n"
        "<wpt lat=\"37.400000\" lon=\"-122.283333\"/>\n"
        "<wpt lat=\"49.200000\" lon=\"-123.183333\"><name>CYVR</name></wpt>\n"
        "</gpx>\n";
    EXPECT_EQ(keys(import(wpts, "w.gpx").records),
              (std::vector<std::string>{"PAOPALOALTOCA", "OSIWOODSIDECA", "YVRVANCOUVER<\xC9T\xC9>BC"}));
    // The first and last points lie within about a third of a mile of PAO and YVR. Only the middle
    // one, at 37.9, -122.0, is unmatched, so the import returns a refusal instead of throwing.
    const std::string unnamed =
        "<gpx><rte><rtept lat=\"37.47\" lon=\"-122.12\"/><rtept lat=\"37.9\" lon=\"-122.0\"/>"
        "<rtept lat=\"49.19\" lon=\"-123.18\"/></rte></gpx>";
    const RouteImport refused = import(unnamed, "u.gpx");
    ASSERT_EQ(refused.unmatched.size(), 1u);  // nothing within 3 NM of the middle point
    EXPECT_NE(refused.refusal.find("1 of the 3 points"), std::string::npos) << refused.refusal;
}

}  // namespace
}  // namespace korvelin
