/*
 * Drives MainWindow through the scripted toolkit of AppFixture. Each test queues dialog scripts
 * with expect before the command that shows them, picks a menu id with ui.window().choose, and
 * then checks files in the temporary home and the fixture's state. The tests cover the menu
 * layout, each command's first dialog, and a new route from aircraft choice to map. They also
 * cover what Exit and close do with ROUTE.DAT, how KORVELIN.BMP becomes scroll ranges and paint
 * calls, and how fatal input/output errors are reported. ShowMapTest checks that at most one map
 * window exists and that it reloads a replaced route.
 */
#include "app/main_window.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/app_fixture.h"
#include "storage/bitmap_file.h"
#include "app/fatal_error.h"
#include "storage/navaid_database.h"
#include "storage/record_file.h"
#include "storage/route_files.h"
#include "support/records.h"

namespace korvelin {
namespace {

using test::AppFixture;
using test::pictureFile;
using test::PictureShape;

class MainWindowTest : public AppFixture, public ::testing::Test {
protected:
    // Commands read and write their files in the fixture's temporary home.
    MainWindowTest() { state.session.homeDirectory = home.path(); }
};

// One menu entry flattened for comparison. popup is empty for a command on the menu bar itself,
// and the defaulted == lets whole vectors be compared.
struct ShownItem {
    std::string popup;
    std::string text;
    int id;
    bool enabled;
    bool operator==(const ShownItem&) const = default;
};

TEST_F(MainWindowTest, MenuInItsOrderWithTextsMnemonicsAndIds) {
    std::vector<ShownItem> items;
    for (const ui::MenuItem& top : mainMenu()) {
        // Popups carry id 0 and add only their items. A top-level entry with an id, such as Exit
        // (114), is a command and is listed itself.
        if (top.id != 0) items.push_back({"", top.text, top.id, top.enabled});
        for (const ui::MenuItem& item : top.items)
            items.push_back({top.text, item.text, item.id, item.enabled});
    }
    const std::vector<ShownItem> expected{
        {"&Flight Plan", "&New Route", 101, true},  {"&Flight Plan", "&Previous Route", 103, true},
        {"&Navaid Database", "&Add", 105, true},    {"&Navaid Database", "&Edit", 106, true},
        {"&Navaid Database", "&Delete", 107, true}, {"&Aircraft Database", "&Add", 108, true},
        {"&Aircraft Database", "&Edit", 109, true}, {"&Utilities", "&Setup", 112, true},
        {"&Utilities", "Add Nav", 113, true},        {"", "&Exit", 114, true},
    };
    EXPECT_EQ(items, expected);
    // The last top-level entry, Exit, sits at the right end of the menu bar.
    EXPECT_TRUE(mainMenu().back().rightAligned);
}

TEST_F(MainWindowTest, SetupCommandOpensTheSetupDialog) {
    MainWindow window(ui, state);
    window.show();
    ui.expect("SETUP").type(101, "PILOT").press(ui::kOk);
    ui.window().choose(menu_ids::kSetup);
    EXPECT_TRUE(home.exists("Setup.Dat"));
}

TEST_F(MainWindowTest, NewRouteRunsFromTheAircraftListToTheMapOfTheWrittenRoute) {
    test::writeNavaids(home, {test::navaid("ABC", "ALPHA", "NV", "A", 40, 0, 100, 0),
                              test::navaid("XYZ", "ZULU", "NV", "A", 41, 0, 100, 0)});
    // Only the type and the second IAS entry are set; the rest stays value-initialized.
    AircraftRecord aircraft{};
    aircraft.type = "CESSNA 172";
    aircraft.ias[1] = "110";
    writeAllRecords(home.file("Aircraft.dat"), std::vector<AircraftRecord>{aircraft});
    MainWindow window(ui, state);
    window.show();
    // The scripts are consumed in this order as the command opens each dialog. The aircraft list
    // picks row 0, and the later dialogs lead to the two route points ABC and XYZ.
    ui.expect("AIRCRAFT_DATABASE_SELECT").select(405, 0).press(ui::kOk);
    ui.expect("AUTOMATIC_MENU").press(101).press(101).press(ui::kOk);
    ui.expect("ID_ENTRY").type(350, "ABC").press(ui::kOk);
    ui.expect("ID_ENTRY").type(350, "XYZ").press(ui::kOk);
    ui.expect("NAVAID_SEARCH").press(8);
    ui.window().choose(menu_ids::kNewRoute);
    // ROUTE.DAT in home now holds the two points, and the map opened on them.
    EXPECT_EQ(WorkingRoute(home.path()).count(), 2u);
    EXPECT_EQ(state.routeRequest.to, "XYZ  ZULU, NV  Airport Only");
    EXPECT_EQ(state.aircraft.current.type.text(), "CESSNA 172");
    ASSERT_NE(window.map(), nullptr);
    EXPECT_EQ(window.map()->route().size(), 2u);
}

TEST_F(MainWindowTest, MaintenanceAndPreviousRouteCommandsOpenTheirFirstDialog) {
    // Creates the database files so commands that list navaids reach their first dialog.
    NavaidDatabase(home.path()).createMissingFiles();
    const std::pair<int, const char*> commands[] = {
        {menu_ids::kPreviousRoute, "AIRCRAFT_DATABASE_SELECT"}, {menu_ids::kNavaidAdd, "NAVAID_ENTRY"},
        {menu_ids::kNavaidEdit, "NAVAID_SELECT"},               {menu_ids::kNavaidDelete, "NAVAID_SELECT"},
        {menu_ids::kAircraftAdd, "AIRCRAFT_ENTRY"},             {menu_ids::kAircraftEdit, "AIRCRAFT_DATABASE_SELECT"},
    };
    MainWindow window(ui, state);
    window.show();
    for (const auto& [id, dialog] : commands) {
        // Each dialog is cancelled at once, so only the first dialog of each command is checked.
        ui.expect(dialog).press(ui::kCancel);
        ui.window().choose(id);
        EXPECT_EQ(ui.shown().back(), std::string("dialog ") + dialog) << id;
    }
}

TEST_F(MainWindowTest, NavaidAddWritesThroughTheProgramsEntryTexts) {
    NavaidDatabase(home.path()).createMissingFiles();
    // Text left from an earlier entry. After the add it is not in the stored name, and the whole
    // entry map is emptied.
    state.navaidEntry[2] = "LEFT FROM BEFORE";
    MainWindow window(ui, state);
    window.show();
    ui.expect("NAVAID_ENTRY").type(801, "KLM").press(ui::kOk);
    ui.window().choose(menu_ids::kNavaidAdd);
    // KLM lands in K.IDX, the letter file for its first character.
    const std::vector<NavaidRecord> k = readAllRecords<NavaidRecord>(home.file("K.IDX"));
    ASSERT_EQ(k.size(), 1u);
    EXPECT_TRUE(k[0].Name.empty());
    EXPECT_TRUE(state.navaidEntry.empty());
}

TEST_F(MainWindowTest, ExitDeletesTheWorkingRouteAndCloses) {
    home.writeBytes("ROUTE.DAT", std::vector<unsigned char>(263, 0));
    home.writeBytes("ABC2XYZ1.RTE", std::vector<unsigned char>(263, 0));
    MainWindow window(ui, state);
    window.show();
    // Exit removes ROUTE.DAT only; the saved .RTE route stays.
    ui.window().choose(menu_ids::kExit);
    EXPECT_FALSE(home.exists("ROUTE.DAT"));
    EXPECT_TRUE(home.exists("ABC2XYZ1.RTE"));
    EXPECT_FALSE(ui.window().isOpen());
}

TEST_F(MainWindowTest, ExitWithoutAWorkingRouteOnlyCloses) {
    home.writeBytes("A.IDX", {});
    MainWindow window(ui, state);
    window.show();
    ui.window().choose(menu_ids::kExit);
    EXPECT_FALSE(ui.window().isOpen());
    // Nothing is created or removed when there is no ROUTE.DAT.
    EXPECT_EQ(home.entries(), std::vector<std::string>{"A.IDX"});
}

TEST_F(MainWindowTest, ClosingTheWindowOtherwiseKeepsTheWorkingRoute) {
    home.writeBytes("ROUTE.DAT", std::vector<unsigned char>(263, 0));
    MainWindow window(ui, state);
    window.show();
    // Closing the window any other way than Exit leaves ROUTE.DAT in place.
    ui.window().close();
    EXPECT_TRUE(home.exists("ROUTE.DAT"));
}

TEST_F(MainWindowTest, ALargePictureSetsTheScrollRangesAndIsPaintedAtTheOrigin) {
    home.writeBytes("KORVELIN.BMP", pictureFile({.width = 1000, .height = 700}));
    ui.clientSize = {640, 480};
    MainWindow window(ui, state);
    window.loadBackgroundPicture();
    window.show();
    // Ranges are the picture minus the client area: 1000 − 640 = 360 and 700 − 480 = 220.
    EXPECT_EQ(ui.window().scrollRanges(), (ui::Point{360, 220}));
    EXPECT_EQ(ui.window().paint(), std::vector<std::string>{"image 1000x700 at 0,0 straight"});
    // The wait depth is back to 0, so every wait started while loading was ended.
    EXPECT_EQ(ui.waitDepth(), 0);
}

TEST_F(MainWindowTest, ASmallPictureDoesNotScroll) {
    // A lower-case file name is found too.
    home.writeBytes("korvelin.bmp", pictureFile({.width = 100, .height = 50}));
    ui.clientSize = {640, 480};
    MainWindow window(ui, state);
    window.loadBackgroundPicture();
    window.show();
    // 100 − 640 = −540 and 50 − 480 = −430, and the negative ranges leave nothing to scroll.
    EXPECT_EQ(ui.window().scrollRanges(), (ui::Point{-540, -430}));
}

TEST_F(MainWindowTest, AMonochromeDisplayDrawsThePictureInverted) {
    home.writeBytes("KORVELIN.BMP", pictureFile({.width = 8, .height = 8, .bitsPerPixel = 1}));
    // A two-colour display makes the window draw the picture inverted.
    ui.colours = 2;
    MainWindow window(ui, state);
    window.loadBackgroundPicture();
    EXPECT_TRUE(window.drawsInverted());
    EXPECT_EQ(ui.window().paint(), std::vector<std::string>{"image 8x8 at 0,0 inverted"});
}

TEST_F(MainWindowTest, PictureMessagesHaveCaptionKorvelinAndLeaveNoPicture) {
    const struct {
        const char* name;
        std::vector<unsigned char> file;
        const char* message;
    } cases[] = {
        {"12-byte header", pictureFile({.headerSize = 12}), kNotWindows3Bitmap},
        {"24 bits", pictureFile({.bitsPerPixel = 24}), kCannotCreateBitmap},
        {"truncated", pictureFile({.cutBytes = 1}), kCannotCreateBitmap},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new toolkit per case, so messages().at(0) is this case's message.
        test::ScriptedToolkit toolkit;
        home.writeBytes("KORVELIN.BMP", c.file);
        toolkit.expectMessage(c.message);
        MainWindow window(toolkit, state);
        window.loadBackgroundPicture();
        EXPECT_FALSE(window.hasPicture());
        EXPECT_EQ(toolkit.messages().at(0).caption, "Korvelin");
        // With no picture, painting draws nothing.
        EXPECT_TRUE(toolkit.window().paint().empty());
    }
}

TEST_F(MainWindowTest, APictureTheDisplayRefusesGivesTheCreateMessage) {
    home.writeBytes("KORVELIN.BMP", pictureFile({}));
    // The file reads correctly but the display refuses the image, which still gives the create
    // message.
    ui.refuseImages = true;
    ui.expectMessage(kCannotCreateBitmap);
    MainWindow window(ui, state);
    window.loadBackgroundPicture();
    EXPECT_FALSE(window.hasPicture());
}

TEST_F(MainWindowTest, AnInputOutputErrorInACommandIsReportedWithItsNumberMeaningAndFile) {
    // A directory named setup.dat makes opening the setup file fail, and the message reports it
    // under that lower-case name.
    std::filesystem::create_directory(home.file("setup.dat"));
    MainWindow window(ui, state);
    window.show();
    ui.expect("SETUP");
    ui.expectMessage("Run-time error 5: file access denied (a directory, not a file) in " + home.path() +
                     "setup.dat");
    // runReportingFatalErrors turns the failure into one message and returns kFatalExitStatus.
    EXPECT_EQ(runReportingFatalErrors(ui, [&] { ui.window().choose(menu_ids::kSetup); }), kFatalExitStatus);
    EXPECT_EQ(ui.messages().size(), 1u);
}

TEST_F(MainWindowTest, AddNavOpensTheDatabaseUpdate) {
    MainWindow window(ui, state);
    window.show();
    ui.expect("ADD_NAV").press(ui::kOk);
    ui.expect("SETUP2").cancel();
    ui.window().choose(menu_ids::kAddNav);
    // Cancelling SETUP2 after OK in ADD_NAV leaves "ADD NAV Aborted" in control 101 of the last
    // dialog.
    EXPECT_EQ(ui.dialogs().back().atEnd.text(101), "ADD NAV Aborted");
}

}  // namespace
}  // namespace korvelin

namespace korvelin {
namespace {

class ShowMapTest : public test::AppFixture, public ::testing::Test {
protected:
    // Every test starts with navaids ABC and XYZ and a ROUTE.DAT of ABC then XYZ.
    ShowMapTest() {
        state.session.homeDirectory = home.path();
        test::writeNavaids(home, {abc, xyz});
        writeRoute({test::routePoint(abc), test::routePoint(xyz)});
    }
    // Replaces ROUTE.DAT as a whole.
    void writeRoute(const std::vector<RouteRecord>& route) { writeAllRecords(home.file("ROUTE.DAT"), route); }

    NavaidRecord abc = test::navaid("ABC", "ALPHA", "PA", "A", 40, 0, 75, 0);
    NavaidRecord xyz = test::navaid("XYZ", "XRAY", "NY", "V", 41, 0, 74, 0);
};

TEST_F(ShowMapTest, OneMapAtMostASecondCallBringsItToTheFront) {
    MainWindow window(ui, state);
    window.show();
    window.showMap();
    ASSERT_NE(window.map(), nullptr);
    ASSERT_EQ(ui.windows().size(), 2u);
    test::ScriptedWindow& map = ui.window(1);
    EXPECT_EQ(map.def().title, "ROUTE SELECTION");
    // The map window is owned by the main window.
    EXPECT_EQ(map.def().owner.native(), window.host().owner().native());
    // Invalidations before the second call. An unchanged count shows the route was not loaded
    // again.
    const int paints = map.invalidations();
    window.showMap();
    EXPECT_EQ(ui.windows().size(), 2u);
    EXPECT_EQ(map.focusRequests(), 1);
    EXPECT_EQ(map.invalidations(), paints) << "the same route is not scanned again";
}

TEST_F(ShowMapTest, AReplacedRouteIsLoadedWhenTheMapComesToTheFront) {
    MainWindow window(ui, state);
    window.show();
    window.showMap();
    writeRoute({test::routePoint(xyz), test::routePoint(abc)});
    window.showMap();
    ASSERT_NE(window.map(), nullptr);
    // The key joins the identifier, name and state of XYZ, which is now the first record.
    EXPECT_EQ(window.map()->route().records[0].Key.text(), "XYZXRAYNY");
}

TEST_F(ShowMapTest, AClosedMapIsMadeAnewAndARefusedOneIsNotShown) {
    MainWindow window(ui, state);
    window.show();
    window.showMap();
    // The map's own Exit command closes it, and map() then returns null.
    ui.window(1).choose(map_ids::kExit);
    EXPECT_EQ(window.map(), nullptr);
    window.showMap();
    ASSERT_NE(window.map(), nullptr);
    EXPECT_TRUE(window.map()->isOpen());
    // The newest window is the last in windows(), the map made by the second call.
    ui.window(ui.windows().size() - 1).choose(map_ids::kExit);

    // 121 records is one more than the 120 the map shows, which gives a message and no map.
    writeRoute(std::vector<RouteRecord>(121, test::routePoint(abc)));
    ui.expectMessage("The route holds 121 records; the map shows at most 120.");
    window.showMap();
    EXPECT_EQ(window.map(), nullptr);
}

}  // namespace
}  // namespace korvelin
