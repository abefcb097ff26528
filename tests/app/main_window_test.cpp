#include "app/main_window.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/app_fixture.h"
#include "app/background_picture.h"
#include "app/fatal_error.h"

namespace korvelin {
namespace {

using test::AppFixture;
using test::pictureFile;
using test::PictureShape;

class MainWindowTest : public AppFixture, public ::testing::Test {
protected:
    MainWindowTest() { state.session.homeDirectory = home.path(); }
};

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
        if (top.id != 0) items.push_back({"", top.text, top.id, top.enabled});
        for (const ui::MenuItem& item : top.items)
            items.push_back({top.text, item.text, item.id, item.enabled});
    }
    const std::vector<ShownItem> expected{
        {"&Flight Plan", "&New Route", 101, false},  {"&Flight Plan", "&Previous Route", 103, false},
        {"&Navaid Database", "&Add", 105, false},    {"&Navaid Database", "&Edit", 106, false},
        {"&Navaid Database", "&Delete", 107, false}, {"&Aircraft Database", "&Add", 108, false},
        {"&Aircraft Database", "&Edit", 109, false}, {"&Utilities", "&Setup", 112, true},
        {"&Utilities", "Add Nav", 113, false},       {"", "&Exit", 114, true},
    };
    EXPECT_EQ(items, expected);
    EXPECT_TRUE(mainMenu().back().rightAligned);
}

TEST_F(MainWindowTest, SetupCommandOpensTheSetupDialog) {
    MainWindow window(ui, state);
    window.show();
    ui.expect("SETUP").type(101, "PILOT").press(ui::kOk);
    ui.window().choose(menu_ids::kSetup);
    EXPECT_TRUE(home.exists("Setup.Dat"));
}

TEST_F(MainWindowTest, ExitDeletesTheWorkingRouteAndCloses) {
    home.writeBytes("ROUTE.DAT", std::vector<unsigned char>(263, 0));
    home.writeBytes("ABC2XYZ1.RTE", std::vector<unsigned char>(263, 0));
    MainWindow window(ui, state);
    window.show();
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
    EXPECT_EQ(home.entries(), std::vector<std::string>{"A.IDX"});
}

TEST_F(MainWindowTest, ClosingTheWindowOtherwiseKeepsTheWorkingRoute) {
    home.writeBytes("ROUTE.DAT", std::vector<unsigned char>(263, 0));
    MainWindow window(ui, state);
    window.show();
    ui.window().close();
    EXPECT_TRUE(home.exists("ROUTE.DAT"));
}

TEST_F(MainWindowTest, ALargePictureSetsTheScrollRangesAndIsPaintedAtTheOrigin) {
    home.writeBytes("KORVELIN.BMP", pictureFile({.width = 1000, .height = 700}));
    ui.clientSize = {640, 480};
    MainWindow window(ui, state);
    window.loadBackgroundPicture();
    window.show();
    EXPECT_EQ(ui.window().scrollRanges(), (ui::Point{360, 220}));
    EXPECT_EQ(ui.window().paint(), std::vector<std::string>{"image 1000x700 at 0,0 straight"});
    EXPECT_EQ(ui.waitDepth(), 0);
}

TEST_F(MainWindowTest, ASmallPictureDoesNotScroll) {
    home.writeBytes("korvelin.bmp", pictureFile({.width = 100, .height = 50}));
    ui.clientSize = {640, 480};
    MainWindow window(ui, state);
    window.loadBackgroundPicture();
    window.show();
    EXPECT_EQ(ui.window().scrollRanges(), (ui::Point{-540, -430}));
}

TEST_F(MainWindowTest, AMonochromeDisplayDrawsThePictureInverted) {
    home.writeBytes("KORVELIN.BMP", pictureFile({.width = 8, .height = 8, .bitsPerPixel = 1}));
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
        test::ScriptedToolkit toolkit;
        home.writeBytes("KORVELIN.BMP", c.file);
        toolkit.expectMessage(c.message);
        MainWindow window(toolkit, state);
        window.loadBackgroundPicture();
        EXPECT_FALSE(window.hasPicture());
        EXPECT_EQ(toolkit.messages().at(0).caption, "Korvelin");
        EXPECT_TRUE(toolkit.window().paint().empty());
    }
}

TEST_F(MainWindowTest, APictureTheDisplayRefusesGivesTheCreateMessage) {
    home.writeBytes("KORVELIN.BMP", pictureFile({}));
    ui.refuseImages = true;
    ui.expectMessage(kCannotCreateBitmap);
    MainWindow window(ui, state);
    window.loadBackgroundPicture();
    EXPECT_FALSE(window.hasPicture());
}

TEST_F(MainWindowTest, AnInputOutputErrorInACommandIsReportedWithItsNumberMeaningAndFile) {
    std::filesystem::create_directory(home.file("setup.dat"));
    MainWindow window(ui, state);
    window.show();
    ui.expect("SETUP");
    ui.expectMessage("Run-time error 5: file access denied (a directory, not a file) in " + home.path() +
                     "setup.dat");
    EXPECT_EQ(runReportingFatalErrors(ui, [&] { ui.window().choose(menu_ids::kSetup); }), kFatalExitStatus);
    EXPECT_EQ(ui.messages().size(), 1u);
}

}  // namespace
}  // namespace korvelin
