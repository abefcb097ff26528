// New Route as scripted flows: AUTOMATIC_MENU's rules for the three lines, the command
// from the aircraft list to the written working route, and every way it ends early.
#include "dialogs/route/new_route.h"

#include <gtest/gtest.h>

#include <cstring>

#include "dialogs/route/lookup_dialogs.h"
#include "route_fixture.h"
#include "storage/record_file.h"
#include "support/records.h"
#include "support/scripted_toolkit.h"

namespace korvelin {
namespace {

using namespace new_route_ids;
using lookup_ids::kDatabaseList;
using lookup_ids::kIdent;
using lookup_ids::kMatches;
using lookup_ids::kState;
using lookup_ids::kStateList;
using test::navaid;

// The two FFF entries make WHICH_ONE appear for FFF. LEG ONE lies between FFF and VVV, which is
// where the search finds it in the full-route test.
const NavaidRecord kFrom = navaid("FFF", "FROM", "NV", "A", 40, 0, 100, 0);
const NavaidRecord kFromBoth = navaid("FFF", "FROM TOO AND MORE", "NV", "*", 40, 1, 100, 0);
const NavaidRecord kVia = navaid("VVV", "VIA", "NV", "V", 41, 0, 100, 4);
const NavaidRecord kTo = navaid("TTT", "TO", "NV", "A", 42, 0, 100, 2);
const NavaidRecord kLegOne = navaid("ZZZ", "LEG ONE", "NV", "V", 40, 30, 100, 2);
const NavaidRecord kFar = navaid("FAR", "FAR AWAY", "MB", "A", 53, 20, 100, 20);      // 800.1 NM from FFF
const NavaidRecord kEdge = navaid("EDG", "AT THE LIMIT", "MB", "A", 53, 20, 100, 0);  // 800.0 NM

// The fixture writes the navaids and two aircraft. Its state objects live for the whole test, so a
// second run within a test sees what the first one left.
class NewRouteTest : public ::testing::Test {
public:
    NewRouteTest() {
        test::writeNavaids(home, {kFrom, kFromBoth, kVia, kTo, kLegOne, kFar, kEdge});
        test::writeAircraft(home, {test::aircraft("N111", "CESSNA 152", "100"),
                                   test::aircraft("N222", "PIPER ARCHER", "120")});
    }

    // Runs only the New Route menu and returns the button that closed it; the choices land in
    // request.
    int automaticMenu() { return runAutomaticMenu(ui, ui::Owner(), home.path(), navaids, navaid, request); }
    bool newRoute() {
        // Runs the whole command, from the aircraft list to the written route. The lambda stands
        // for opening the map and counts each call in maps.
        return runNewRoute(ui, ui::Owner(), {home.path(), aircraft, navaid, request, navaids}, [this] { ++maps; });
    }

    // Queues an ID lookup that types `ident` (and picks `line` when WHICH_ONE shows).
    void byIdent(const std::string& ident, std::optional<std::size_t> line = std::nullopt) {
        ui.expect("ID_ENTRY").type(kIdent, ident).press(ui::kOk);
        if (line) ui.expect("WHICH_ONE").select(kMatches, *line).press(ui::kOk);
    }
    // Queues the aircraft list choosing record `n`.
    void chooseAircraft(std::size_t n) {
        ui.expect("AIRCRAFT_DATABASE_SELECT").select(405, n).press(ui::kOk);
    }

    // Returns the first shown dialog with that name. If no such dialog was shown it throws, so the
    // test fails instead of reading a dialog that was never displayed.
    const test::ShownDialog& shown(const std::string& name) const {
        for (const test::ShownDialog& d : ui.dialogs())
            if (d.name == name) return d;
        throw std::logic_error(name + " was not shown");
    }

    test::TempDir home;
    test::ScriptedToolkit ui;
    NavaidState navaid;
    AircraftState aircraft;
    RouteRequest request;
    LoadedNavaids navaids;
    int maps = 0;
};

// Gives the records' raw bytes laid end to end, the form compared with ROUTE.DAT. memcpy is
// skipped when there are no records.
std::vector<unsigned char> bytesOf(const std::vector<RouteRecord>& records) {
    std::vector<unsigned char> bytes(records.size() * sizeof(RouteRecord));
    if (!records.empty()) std::memcpy(bytes.data(), records.data(), bytes.size());
    return bytes;
}

// A nonzero waypoint sets the waypoint flag. Course and distance are stored as 16-bit search
// values.
RouteRecord routeRecord(const NavaidRecord& point, int waypoint, int course, int distance) {
    RouteRecord record = test::routePoint(point, waypoint != 0);
    record.SearchCourse.set(static_cast<std::int16_t>(course));
    record.SearchDistance.set(static_cast<std::int16_t>(distance));
    return record;
}

// The first accepted choice is From, the second To, the third Via, whichever button
// made it; a fourth press is refused and changes nothing.
TEST_F(NewRouteTest, ChoicesFillFromToAndViaInTheOrderMade) {
    ui.expect("AUTOMATIC_MENU")
        .press(kByState)
        .press(kByDatabase)
        .press(kById)
        .press(kByState)
        .tick(kVorOnly)
        .press(ui::kOk);
    ui.expect("STATE_SELECT")
        .type(kState, "nv")
        .press(lookup_ids::kSelect)
        .select(kStateList, 0)
        .press(ui::kOk);
    ui.expect("DATABASE_SELECT").select(kDatabaseList, 2).press(ui::kOk);  // EDG, FFF, FFF TOO, FAR, ...
    byIdent("vvv");
    ui.expectMessage("Select 'OK' or 'Cancel'");
    EXPECT_EQ(automaticMenu(), ui::kOk);

    const std::string from = "FFF  FROM, NV  Airport Only";
    const std::string to = "FFF  FROM TOO AND MORE, NV  VOR/NDB and Airport";
    const std::string via = "VVV  VIA, NV  VOR Only";
    const test::ShownDialog& menu = shown("AUTOMATIC_MENU");
    EXPECT_EQ(menu.caption, "NEW ROUTE");
    EXPECT_EQ(menu.atStart.text(kFromLine), "");
    EXPECT_FALSE(menu.atStart.checked(kVorOnly));
    EXPECT_EQ(menu.atEnd.text(kFromLine), from);
    EXPECT_EQ(menu.atEnd.text(kToLine), to);
    EXPECT_EQ(menu.atEnd.text(kViaLine), via);
    EXPECT_EQ(ui.messages().at(0).caption, "Navaid Selection Message");
    EXPECT_EQ(request.from, from);
    EXPECT_EQ(request.to, to);
    EXPECT_EQ(request.via, via);
    ASSERT_EQ(request.selection.size(), 3u);
    EXPECT_EQ(request.selection[1].text, "FFF  FROM TOO AND MORE, NV  VOR/NDB and ");  // 40 characters
    // The key is FFF + FROMTOOANDMORE + NV, with the spaces dropped.
    EXPECT_EQ(request.selection[1].key, "FFFFROMTOOANDMORENV");
    EXPECT_EQ(request.selection[2].key, "VVVVIANV");
    EXPECT_TRUE(request.vorOnly);
    EXPECT_EQ(navaid.currentLine, via);
}

// VVV is a VOR and From and To must be airports, so VVV is not found at the first and third
// presses. As Via, at the fifth press, it is accepted.
TEST_F(NewRouteTest, AVorTypedAsFromOrToIsNotFoundButAsViaItIs) {
    ui.expect("AUTOMATIC_MENU")
        .press(kById)
        .press(kById)
        .press(kById)
        .press(kById)
        .press(kById)
        .press(ui::kOk);
    byIdent("VVV");
    ui.expectMessage("VVV was not found.");
    byIdent("FFF", 0);
    byIdent("VVV");
    ui.expectMessage("VVV was not found.");
    byIdent("TTT");
    byIdent("VVV");
    EXPECT_EQ(automaticMenu(), ui::kOk);
    EXPECT_EQ(ui.messages().at(0).caption, "Search Message");
    EXPECT_EQ(request.via, "VVV  VIA, NV  VOR Only");
}

// Press by press: WHICH_ONE is cancelled, then FFF becomes From. OK with only From keeps the menu
// open, FAR at 800.1 NM is refused, and EDG at 800.0 NM becomes To. Even after the final cancel,
// the selection list keeps both accepted choices.
TEST_F(NewRouteTest, ACancelledOrRefusedChoiceChangesNothing) {
    ui.expect("AUTOMATIC_MENU")
        .press(kById)  // WHICH_ONE cancelled: From stays empty
        .press(kById)
        .press(ui::kOk)  // only From: OK does nothing
        .press(kById)    // 800.1 NM: refused
        .press(kById)    // 800.0 NM: accepted
        .then([](ui::Controls& c) { EXPECT_EQ(c.text(kToLine), "EDG  AT THE LIMIT, MB  Airport Only"); })
        .cancel();
    ui.expect("ID_ENTRY").type(kIdent, "FFF").press(ui::kOk);
    ui.expect("WHICH_ONE").select(kMatches, 1).cancel();
    byIdent("FFF", 0);
    byIdent("FAR");
    ui.expectMessage(
        "KORVELIN FOR WINDOWS does not support distances over 800 NM due to Over-The-Horizon calculation "
        "errors.");
    byIdent("EDG");
    EXPECT_EQ(automaticMenu(), ui::kCancel);
    EXPECT_EQ(ui.messages().at(0).caption, "ERROR: FFF TO FAR = 800 NMs.");
    const test::ShownDialog& menu = shown("AUTOMATIC_MENU");
    EXPECT_EQ(menu.atEnd.text(kFromLine), "FFF  FROM, NV  Airport Only");
    EXPECT_EQ(menu.atEnd.text(kViaLine), "");
    ASSERT_EQ(request.selection.size(), 2u);
    EXPECT_EQ(request.selection[1].key, "EDGATTHELIMITMB");
}

TEST_F(NewRouteTest, FromAircraftListToTheWrittenWorkingRoute) {
    chooseAircraft(1);
    ui.expect("AUTOMATIC_MENU").press(kById).press(kById).press(kById).press(ui::kOk);
    byIdent("FFF", 0);
    byIdent("TTT");
    byIdent("VVV");
    ui.expect("NAVAID_SEARCH").press(kSearch);
    EXPECT_TRUE(newRoute());

    EXPECT_EQ(maps, 1);
    EXPECT_EQ(aircraft.selectedIndex, 1);
    EXPECT_EQ(aircraft.current.type.text(), "PIPER ARCHER");
    // Every distance fits the distance from the previous waypoint: LEG ONE is 30 NM (30' of
    // latitude) past FFF, VVV is 60 NM past FFF, and TTT is 60 NM past VVV. The courses run
    // slightly west of north and then slightly east.
    EXPECT_EQ(home.readBytes("ROUTE.DAT"),
              bytesOf({routeRecord(kFrom, 1, 0, 0), routeRecord(kLegOne, 0, 357, 30),
                       routeRecord(kVia, 1, 357, 60), routeRecord(kTo, 1, 1, 60)}));
    const test::ShownDialog& search = shown("NAVAID_SEARCH");
    EXPECT_EQ(search.caption, "NAVAID SEARCH");
    EXPECT_EQ(search.atStart.text(kFromText), "FFF  FROM, NV  Airport Only");
    EXPECT_EQ(search.atStart.text(kToText), "TTT  TO, NV  Airport Only");
    EXPECT_EQ(search.atStart.text(kViaText), "VVV  VIA, NV  VOR Only");
    EXPECT_EQ(search.atStart.text(kFound), "");
    EXPECT_EQ(search.atEnd.text(kFound), "ZZZ  LEG ONE, NV");
    EXPECT_EQ(ui.waitDepth(), 0);
}

TEST_F(NewRouteTest, WithoutViaTheSearchDialogLeavesItsLineEmpty) {
    chooseAircraft(0);
    ui.expect("AUTOMATIC_MENU").press(kById).press(kById).press(ui::kOk);
    byIdent("FFF", 0);
    byIdent("TTT");
    ui.expect("NAVAID_SEARCH").cancel();
    EXPECT_FALSE(newRoute());
    EXPECT_EQ(shown("NAVAID_SEARCH").atStart.text(kViaText), "");
    EXPECT_FALSE(home.exists("ROUTE.DAT"));
}

// Every early end leaves the working route as it was and opens no map.
TEST_F(NewRouteTest, EachCancelEndsTheCommandWithoutMap) {
    // Each case starts from the same ROUTE.DAT bytes, written again before it runs, so any change
    // can be traced to that case.
    const std::vector<unsigned char> before(263, 7);
    struct Case {
        const char* name;
        std::function<void(NewRouteTest&)> script;
    };
    const Case cases[] = {
        {"aircraft list",
         [](NewRouteTest& t) { t.ui.expect("AIRCRAFT_DATABASE_SELECT").select(405, 0).cancel(); }},
        {"new route",
         [](NewRouteTest& t) {
             t.chooseAircraft(0);
             t.ui.expect("AUTOMATIC_MENU").cancel();
         }},
        {"search",
         [](NewRouteTest& t) {
             t.chooseAircraft(0);
             t.ui.expect("AUTOMATIC_MENU").press(kById).press(kById).press(ui::kOk);
             t.byIdent("FFF", 0);
             t.byIdent("TTT");
             t.ui.expect("NAVAID_SEARCH").press(ui::kCancel);
         }},
    };
    for (const Case& c : cases) {
        home.writeBytes("ROUTE.DAT", before);
        c.script(*this);
        EXPECT_FALSE(newRoute()) << c.name;
        EXPECT_EQ(home.readBytes("ROUTE.DAT"), before) << c.name;
    }
    EXPECT_EQ(maps, 0);
}

// Only the exact texts "0" and empty are refused here, with the aircraft's type named in the
// message. "00" and " 0" reach the menu.
TEST_F(NewRouteTest, AnAircraftWithoutCruiseSpeedIsRefusedBeforeTheRouteDialog) {
    const struct {
        const char* ias;
        bool refused;
    } cases[] = {{"0", true}, {"", true}, {"00", false}, {" 0", false}};
    for (const auto& c : cases) {
        test::writeAircraft(home, {test::aircraft("N333", "AERONCA CHAMP", c.ias)});
        chooseAircraft(0);
        if (c.refused)
            ui.expectMessage(
                "The CRUISE INDICATED AIRSPEED for the AERONCA CHAMP has not been entered or is zero.\r\r"
                "Please correct this before continuing.");
        else
            ui.expect("AUTOMATIC_MENU").cancel();
        EXPECT_FALSE(newRoute()) << '"' << c.ias << '"';
    }
    EXPECT_EQ(ui.messages().at(0).caption, "AIRCRAFT DATA ERROR");
}

// The first run leaves vorOnly set. The second is cancelled at the aircraft list, the first
// dialog, yet vorOnly, the selection and From are already cleared, so the reset comes before any
// dialog.
TEST_F(NewRouteTest, EveryNewRouteStartsAfresh) {
    chooseAircraft(0);
    ui.expect("AUTOMATIC_MENU").press(kById).press(kById).tick(kVorOnly).press(ui::kOk);
    byIdent("FFF", 0);
    byIdent("TTT");
    ui.expect("NAVAID_SEARCH").cancel();
    EXPECT_FALSE(newRoute());
    EXPECT_TRUE(request.vorOnly);

    ui.expect("AIRCRAFT_DATABASE_SELECT").cancel();
    EXPECT_FALSE(newRoute());
    EXPECT_FALSE(request.vorOnly);
    EXPECT_TRUE(request.selection.empty());
    EXPECT_EQ(request.from, "");
}

TEST_F(NewRouteTest, AChosenNavaidGoneWhenTheSearchRunsIsNamedAndNothingIsWritten) {
    chooseAircraft(0);
    ui.expect("AUTOMATIC_MENU").press(kById).press(kById).press(ui::kOk);
    byIdent("FFF", 0);
    byIdent("TTT");
    ui.expect("NAVAID_SEARCH")
        .then([this](ui::Controls&) {
            writeAllRecords(home.file("T.IDX"), std::vector<NavaidRecord>{});  // TTT deleted meanwhile
        })
        .press(kSearch);
    ui.expectMessage(
        "TTT  TO, NV  Airport Only\r\ris no longer in the navaid database. Choose it again with New Route.");
    EXPECT_FALSE(newRoute());
    EXPECT_EQ(maps, 0);
    EXPECT_FALSE(home.exists("ROUTE.DAT"));
}

}  // namespace
}  // namespace korvelin
