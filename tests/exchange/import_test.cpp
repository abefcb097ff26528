// Reading route files back and matching their points to the navaid database.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "exchange/exchange_error.h"
#include "exchange/exchange_files.h"
#include "exchange/exchange_formats.h"
#include "exchange/route_import.h"
#include "exchange_fixture.h"
#include "storage/navaid_snapshot.h"

namespace korvelin {
namespace {

FilePoint at(const std::string& name, double lat, double lonEast, PointKind kind = PointKind::Any) {
    return test::filePoint(name, lat, lonEast, kind);
}

// Wraps points in a RouteFile, setting its other two members to false and empty.
RouteFile file(std::vector<FilePoint> points) { return RouteFile{std::move(points), false, {}}; }

// Collects each record's key as text, for comparing which navaids an import chose.
std::vector<std::string> keys(const std::vector<RouteRecord>& records) {
    std::vector<std::string> found;
    for (const RouteRecord& record : records) found.push_back(record.Key.text());
    return found;
}

// Before each test, writes the fixture's navaid files and ROUTE.DAT into a fresh directory.
// database() loads a new snapshot from disk on every call.
class RouteImportTest : public ::testing::Test {
protected:
    void SetUp() override { test::writeExchangeHome(home, fixture, fixture.searched); }
    NavaidSnapshot database() const { return NavaidSnapshot::load(home.path()); }

    test::TempDir home;
    test::ExchangeFixture fixture = test::exchangeFixture();
};

// Writes the fixture route in each format, parses it back and imports the points. The records must
// equal fixture.imported byte for byte, so the recomputed course and distance from PAO must come
// out as the stored whole numbers.
TEST_F(RouteImportTest, EachFormatReadBackGivesTheSameWorkingRoute) {
    const ExchangeRoute route = test::fixtureExchangeRoute(fixture);
    for (ExchangeFormat format : {ExchangeFormat::Fms, ExchangeFormat::Pln, ExchangeFormat::Gpx}) {
        const std::string name = "route" + exchangeExtension(format);
        const std::vector<FilePoint> points = parseRouteFile(writeExchange(route, format, "2401"), name).points;
        ASSERT_EQ(points.size(), 5u) << name;
        EXPECT_EQ(points[1].name, "OSI") << name;
        // OSI lies at 37 degrees 24 minutes, 37.4; every format must round-trip that within 1e-6.
        EXPECT_NEAR(points[1].position.latitudeDeg, 37.4, 1e-6) << name;
        EXPECT_NEAR(points[1].position.longitudeWestDeg, 122.0 + 17.0 / 60.0, 1e-6) << name;
        const RouteImport imported = importRoute(database(), file(points), false);
        EXPECT_EQ(imported.refusal, "") << name;
        EXPECT_EQ(test::routeBytes(imported.records), test::routeBytes(fixture.imported)) << name;
    }
}

// A name may be the simulator code (KPAO, CYVR) or the bare identifier, in any letter case. The
// nearest navaid of that identifier must lie within three miles. 2.9/60 degrees north is 2.9 NM
// and matches, while 3.2 NM does not. The airport and VOR that share YVR are told apart by
// position, and by the point's kind when given.
TEST_F(RouteImportTest, APointMatchesTheNearestNavaidOfItsIdentifierWithinThreeMiles) {
    struct Row {
        FilePoint point;
        const char* key;  // "" when nothing matches
    };
    // 49 degrees 12 minutes is 49.2, the airport's latitude.
    const double yvrLat = 49.2, yvrLon = -(123.0 + 11.0 / 60.0);          // the airport
    const double vorLat = 49.0 + 5.0 / 60.0, vorLon = -(123.0 + 9.0 / 60.0);  // the VOR, 7 NM south
    const Row rows[] = {
        {at("KPAO", 37.466667, -122.116667), "PAOPALOALTOCA"},
        {at("PAO", 37.466667, -122.116667), "PAOPALOALTOCA"},  // another planner's FAA code
        {at("kpao", 37.466667, -122.116667), "PAOPALOALTOCA"},
        {at("KPAO", 37.466667 + 2.9 / 60.0, -122.116667), "PAOPALOALTOCA"},
        {at("KPAO", 37.466667 + 3.2 / 60.0, -122.116667), ""},  // too far
        {at("CYVR", yvrLat, yvrLon), "YVRVANCOUVER<\xC9T\xC9>BC"},
        {at("CYVR", vorLat, vorLon), ""},  // CYVR names the airport, not the VOR
        {at("YVR", vorLat, vorLon), "YVRVANCOUVERBC"},
        {at("YVR", yvrLat, yvrLon), "YVRVANCOUVER<\xC9T\xC9>BC"},
        {at("KOSI", 37.4, -122.283333), ""},  // a VOR has no K
        {at("OSI", 37.4, -122.283333), "OSIWOODSIDECA"},
        {at("0Q9", 38.25, -122.433333), "0Q9SONOMASKYPARKCA"},
        {at("K0Q9", 38.25, -122.433333), ""},
        {at("XYZ", 37.4, -122.283333), ""},
        {at("", 37.4, -122.283333), ""},
        // Type codes: a VOR point takes only a VOR, an airport point only an airport.
        {at("YVR", yvrLat, yvrLon, PointKind::Vor), ""},
        {at("YVR", vorLat, vorLon, PointKind::Vor), "YVRVANCOUVERBC"},
        {at("YVR", vorLat, vorLon, PointKind::Airport), ""},
        {at("YVR", yvrLat, yvrLon, PointKind::Airport), "YVRVANCOUVER<\xC9T\xC9>BC"},
        {at("SF", 37.566667, -122.266667, PointKind::Ndb), "SFBRIJJ&COCA"},
        {at("SF", 37.566667, -122.266667, PointKind::Vor), ""},
    };
    const NavaidSnapshot navaids = database();
    for (const Row& row : rows) {
        // matchCandidates picks the navaids the name can stand for, and nearestMatch keeps the
        // closest within range or gives nothing.
        const std::optional<Navaid> found = nearestMatch(matchCandidates(navaids, row.point.name), row.point);
        EXPECT_EQ(found ? found->key : std::string(), row.key)
            << row.point.name << " " << row.point.position.latitudeDeg;
    }
}

// FIX1 matches no navaid. Without skipping, the import writes no records, lists FIX1 and counts it
// in the refusal. With skipping, the three matched points are kept in order and FIX1 is still
// reported.
TEST_F(RouteImportTest, UnmatchedPointsRefuseTheImportUnlessSkipped) {
    const std::vector<FilePoint> points = {at("KPAO", 37.466667, -122.116667), at("FIX1", 37.9, -122.3),
                                           at("OSI", 37.4, -122.283333), at("CYVR", 49.2, -123.183333)};
    const RouteImport refused = importRoute(database(), file(points), false);
    EXPECT_TRUE(refused.records.empty());
    ASSERT_EQ(refused.unmatched.size(), 1u);
    EXPECT_EQ(refused.unmatched[0].name, "FIX1");
    EXPECT_NE(refused.refusal.find("1 of the 4 points"), std::string::npos) << refused.refusal;

    const RouteImport skipped = importRoute(database(), file(points), true);
    EXPECT_EQ(skipped.refusal, "");
    EXPECT_EQ(keys(skipped.records),
              (std::vector<std::string>{"PAOPALOALTOCA", "OSIWOODSIDECA", "YVRVANCOUVER<\xC9T\xC9>BC"}));
    ASSERT_EQ(skipped.unmatched.size(), 1u);

    // The departure or the destination cannot be left out.
    for (std::size_t end : {std::size_t{0}, points.size() - 1}) {
        std::vector<FilePoint> lost = points;
        lost[end].name = "NOWHERE";
        const RouteImport endRefused = importRoute(database(), file(lost), true);
        EXPECT_TRUE(endRefused.records.empty());
        EXPECT_NE(endRefused.refusal.find(end == 0 ? "departure NOWHERE" : "destination NOWHERE"),
                  std::string::npos)
            << endRefused.refusal;
    }
}

// 0, 1 and 121 points throw even with skipping allowed. 120 is accepted, and 120 copies of one
// point are kept as 120 records.
TEST_F(RouteImportTest, TooFewOrTooManyPointsAreRefused) {
    for (std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{121}}) {
        const std::vector<FilePoint> points(count, at("KPAO", 37.466667, -122.116667));
        EXPECT_THROW(importRoute(database(), file(points), true), ExchangeError) << count;
    }
    const std::vector<FilePoint> full(120, at("KPAO", 37.466667, -122.116667));
    EXPECT_EQ(importRoute(database(), file(full), false).records.size(), 120u);
}

TEST_F(RouteImportTest, TheWorkingRouteIsWrittenWhole) {
    // Replaces the ROUTE.DAT written in SetUp with the imported records.
    writeImportedRoute(home.path(), fixture.imported);
    EXPECT_EQ(home.readBytes("ROUTE.DAT"), test::routeBytes(fixture.imported));
    EXPECT_EQ(home.entries().size(), 37u);  // 36 navaid files and ROUTE.DAT, no temporary left
}

// A malformed file: a one-line error naming the file and the line.
TEST(RouteFileErrors, MalformedFilesNameTheFileAndTheLine) {
    const std::string fms = "I\n1100 Version\nCYCLE 2401\nADEP KPAO\nADES KSFO\nNUMENR 2\n";
    const std::string pln =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SimBase.Document Type=\"AceXML\" version=\"1,0\">\n"
        "<FlightPlan.FlightPlan>\n";
    const std::string gpx = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\">\n<rte>\n";
    std::string manyPoints = "I\n1100 Version\nNUMENR 2\n";
    for (int i = 0; i < 121; ++i) manyPoints += "28 P DRCT 0 37 -122\n";
    struct Row {
        const char* name;
        std::string text;
        const char* error;
    };
    // Each expected message is only the start of the real one, so wording after it may change.
    // Errors about the whole file, such as a missing NUMENR line, carry no line number.
    const Row rows[] = {
        {"a.fms", "hello\n", "a.fms:1: is not an X-Plane flight plan"},
        {"a.fms", "I\n1000 version\n1\n", "a.fms:2: is an X-Plane flight plan of version 1000; versions 1100 and 3"},
        {"a.fms", "I\n3 version\n1\n", "a.fms:4: line 4 does not hold the number of points"},
        {"a.fms", "I\n3 version\n1\n1\n1 KPAO 0 37.4\n", "a.fms:5: a point needs five fields"},
        {"a.fms", "I\n1100 Version\nCYCLE 2401\n", "a.fms: has no NUMENR line"},
        {"a.fms", "I\n1100 Version\nNUMENR x\n", "a.fms:3: NUMENR is not followed"},
        {"a.fms", "I\n1100 Version\nNUMENR 5" + std::string(95, '1') + "\n",  // beyond any whole number
         "a.fms:3: NUMENR is not followed"},
        {"a.fms", manyPoints, "a.fms:124: holds more than 120 points"},
        {"a.fms", fms + "1 KPAO ADEP 4 abc -122.116667\n", "a.fms:7: the latitude 'abc' is not a number"},
        {"a.fms", fms + "1 KPAO ADEP 4 91.0 -122.116667\n", "a.fms:7: the latitude 91.0 is outside -90..90"},
        {"a.fms", fms + "1 KPAO ADEP 4 37.5\n", "a.fms:7: a point needs six fields"},
        {"a.fms", fms + "x KPAO ADEP 4 37.5 -122.1\n", "a.fms:7: the type 'x' is not a number"},
        {"a.pln", "hello", "a.pln:1: is not XML"},
        {"a.pln", "", "a.pln:1: is empty"},
        {"a.pln", "<gpx/>", "a.pln:1: is not a flight plan of the simulator: its root element is <gpx>"},
        {"a.pln", "<SimBase.Document>\n</SimBase.Document>", "a.pln:1: has no <FlightPlan.FlightPlan>"},
        {"a.pln", pln + "<ATCWaypoint id=\"KPAO\">\n</ATCWaypoint>\n</FlightPlan.FlightPlan></SimBase.Document>",
         "a.pln:4: <ATCWaypoint id=\"KPAO\"> has no <WorldPosition>"},
        {"a.pln",
         pln + "<ATCWaypoint>\n<ATCWaypointType>User</ATCWaypointType><ICAO><ICAOIdent>PT1</ICAOIdent></ICAO>\n"
               "</ATCWaypoint>\n</FlightPlan.FlightPlan></SimBase.Document>",
         "a.pln:4: <ATCWaypoint> (ICAOIdent PT1) has no <WorldPosition>"},
        {"a.pln",
         pln + "<ATCWaypoint>\n<WorldPosition>N1\xC2\xB0 0' 0\",W1\xC2\xB0 0' 0\"</WorldPosition>\n</ATCWaypoint>\n"
               "</FlightPlan.FlightPlan></SimBase.Document>",
         "a.pln:4: <ATCWaypoint> has no identifier"},
        {"a.pln",
         pln + "<ATCWaypoint id=\"X\">\n<WorldPosition>here</WorldPosition>\n</ATCWaypoint>\n"
               "</FlightPlan.FlightPlan></SimBase.Document>",
         "a.pln:5: <ATCWaypoint id=\"X\">: <WorldPosition> 'here' is not a position"},
        {"a.pln",
         pln + "<ATCWaypoint id=\"X\">\n<WorldPosition>N95\xC2\xB0 0' 0.00\",W1\xC2\xB0 0' 0.00\",+0.00"
               "</WorldPosition>\n</ATCWaypoint>\n</FlightPlan.FlightPlan></SimBase.Document>",
         "a.pln:5: <ATCWaypoint id=\"X\">: the latitude lies outside -90..90"},
        {"a.gpx", "<SimBase.Document/>", "a.gpx:1: is not a GPX file"},
        {"a.gpx", "<gpx>\n</gpx>", "a.gpx:1: holds no route (<rte>), track (<trk>) or waypoint (<wpt>)"},
        {"a.gpx", "<gpx>\n<trk/><trk/>\n</gpx>", "a.gpx:1: holds no route (<rte>) but 2 tracks (<trk>); import a"},
        {"a.gpx", "<gpx>\n<wpt lat='1' lon='2'/><trk/>\n</gpx>",
         "a.gpx:1: holds no route (<rte>) but 1 track (<trk>) and 1 waypoint (<wpt>)"},
        {"a.gpx", "<gpx>\n<trk>\n<trkseg/></trk>\n</gpx>", "a.gpx:2: holds a track (<trk>) without points"},
        {"a.gpx", "<gpx>\n<wpt lat='1'/>\n</gpx>", "a.gpx:2: <wpt> has no lat and lon"},
        {"a.gpx", "<gpx>\n<rte/>\n<rte/>\n</gpx>", "a.gpx:3: holds 2 routes"},
        {"a.gpx", gpx + "<rtept lon=\"1\"><name>A</name></rtept>\n</rte></gpx>", "a.gpx:4: <rtept A> has no lat and lon"},
        {"a.gpx", gpx + "<rtept lat=\"-90.5\" lon=\"1\"/>\n</rte></gpx>", "a.gpx:4: <rtept>: lat -90.5 is outside -90..90"},
        {"a.gpx", gpx + "<rtept lat=\"1\" lon=\"east\"/>\n</rte></gpx>", "a.gpx:4: <rtept>: lon 'east' is not a number"},
        {"a.gpx", gpx + "<rtept lat=\"1e1\" lon=\"1\"/>\n</rte></gpx>", "a.gpx:4: <rtept>: lat '1e1' is not a number"},
        {"route.xml", "<kml/>", "route.xml:1: is not a route file: its root element is <kml>"},
    };
    for (const Row& row : rows) {
        try {
            parseRouteFile(row.text, row.name);
            ADD_FAILURE() << "no error for " << row.name << ": " << row.text;
        } catch (const ExchangeError& e) {
            const std::string message = e.what();
            // rfind from position 0 returns 0 only when the message begins with the expected text.
            EXPECT_EQ(message.rfind(row.error, 0), 0u) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
}

// GPX content is read from a .xml name, and X-Plane content from .txt and from the upper-case
// .FMS. Each point keeps the line it came from, 5 here.
TEST(RouteFileErrors, AFileOfAnotherNameIsReadByItsContents) {
    const std::string gpx = "<gpx><rte><rtept lat=\"1\" lon=\"2\"><name>A</name></rtept></rte></gpx>";
    ASSERT_EQ(parseRouteFile(gpx, "plan.xml").points.size(), 1u);
    const std::string fms = "I\n1100 Version\nCYCLE 2401\nNUMENR 1\n28 A DRCT 0 1.0 2.0\n";
    EXPECT_EQ(parseRouteFile(fms, "plan.txt").points[0].name, "A");
    EXPECT_EQ(parseRouteFile(fms, "PLAN.FMS").points[0].line, 5);
}

TEST(RouteFileErrors, FilesOverTenMegabytesAreRefusedUnread) {
    test::TempDir dir;
    const std::string path = dir.file("big.gpx");
    {
        // Seeking to the limit and writing one byte makes the file one byte larger than
        // kMaxExchangeFileBytes without writing the bytes before it.
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fseek(file, static_cast<long>(kMaxExchangeFileBytes), SEEK_SET);
        std::fputc(' ', file);  // one byte over the limit
        std::fclose(file);
    }
    try {
        readRouteFile(path);
        FAIL() << "no error";
    } catch (const ExchangeError& e) {
        EXPECT_NE(std::string(e.what()).find("larger than 10 MB"), std::string::npos) << e.what();
    }
    // A file that does not exist is also reported as ExchangeError.
    EXPECT_THROW(readRouteFile(dir.file("missing.gpx")), ExchangeError);
}

// Opening a FIFO for reading blocks until a writer appears, so a reader that opened first would
// hang this test; "." names the directory itself.
TEST(RouteFileErrors, AFifoOrADirectoryIsRefusedWithoutWaiting) {
    test::TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("plan.gpx").c_str(), 0600), 0);
    for (const std::string name : {"plan.gpx", "."}) {
        try {
            readRouteFile(dir.file(name));
            FAIL() << name << ": no error";
        } catch (const ExchangeError& e) {
            EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace korvelin
