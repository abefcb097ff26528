/*
 * Tests of start-up against the scripted toolkit and a temporary home directory: each test scripts
 * the dialogs and messages it expects, calls startUp or runKorvelin, and then checks what was
 * shown and in what order, which files the home holds with their bytes and times, and the main
 * window's state. The 77-byte zero-filled setup.dat that several tests write is what start-up
 * accepts as an intact setup, while 30 bytes counts as damaged.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/app_fixture.h"
#include "storage/bitmap_file.h"
#include "storage/setup_file.h"

namespace korvelin {
namespace {

using test::AppFixture;

// Joins AppFixture's members (ui, state, home) with a gtest Test, so each TEST_F body uses them by
// name and gets fresh ones.
class StartUpTest : public AppFixture, public ::testing::Test {};

// The 36 index names start-up must create, digits before letters: "0.IDX" … "9.IDX", then "A.IDX"
// … "Z.IDX".
std::vector<std::string> standardNavaidFiles() {
    std::vector<std::string> names;
    for (char c = '0'; c <= '9'; ++c) names.push_back(std::string(1, c) + ".IDX");
    for (char c = 'A'; c <= 'Z'; ++c) names.push_back(std::string(1, c) + ".IDX");
    return names;
}

TEST_F(StartUpTest, FirstStartInAnEmptyDirectory) {
    // The callback runs while SETUP is up, which proves the setup is asked for before the main
    // window appears.
    ui.expect("SETUP")
        .then(
            [&](ui::Controls&) { EXPECT_FALSE(ui.window().shown()) << "the setup comes before the window"; })
        .press(ui::kOk);
    ui.expectMessage(kCannotOpenBitmap);
    const std::unique_ptr<MainWindow> window = startUp(ui, state);

    EXPECT_EQ(ui.shown(), (std::vector<std::string>{"dialog SETUP", "message Cannot open bitmap file"}));
    EXPECT_EQ(ui.messages().at(0).caption, "Korvelin");
    std::vector<std::string> expected = standardNavaidFiles();
    expected.push_back("Setup.Dat");
    // entries() is compared with a sorted list, so "Setup.Dat" falls between "S.IDX" and "T.IDX".
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(home.entries(), expected);
    for (const std::string& name : standardNavaidFiles()) EXPECT_EQ(home.readBytes(name).size(), 0u) << name;
    // ':' through '@' are the ASCII characters between '9' and 'A'; a single loop from '0' to 'Z'
    // would have made them as files.
    for (char c = ':'; c <= '@'; ++c) EXPECT_FALSE(home.exists(std::string(1, c) + ".IDX")) << c;

    const test::ScriptedWindow& main = ui.window();
    EXPECT_TRUE(main.shown());
    EXPECT_TRUE(main.def().maximised);
    EXPECT_EQ(main.def().title, "KORVELIN FOR WINDOWS   Ver. 4.2");
    EXPECT_FALSE(window->hasPicture());
    EXPECT_TRUE(ui.window().paint().empty()) << "the client area stays empty";
}

// The damage is announced first, so the message is shown entry 0 and the repeated SETUP dialog is
// entry 1.
TEST_F(StartUpTest, ADamagedSetupIsSaidAndAskedForAgain) {
    home.writeBytes("setup.dat", std::vector<unsigned char>(30, 'x'));  // cut short by a full disk
    ui.expectMessage("The setup file setup.dat is damaged.\rPlease enter the setup again.");
    ui.expect("SETUP").press(ui::kOk);
    ui.expectMessage(kCannotOpenBitmap);
    const std::unique_ptr<MainWindow> window = startUp(ui, state);
    EXPECT_EQ(ui.shown().at(1), "dialog SETUP");
    // The rewritten setup has the full 77 bytes in place of the 30.
    EXPECT_EQ(home.readBytes("setup.dat").size(), 77u);
    EXPECT_TRUE(setupExists(home.path()));
}

TEST_F(StartUpTest, SecondStartWithEverythingPresentShowsNothingAndTouchesNothing) {
    for (const std::string& name : standardNavaidFiles()) home.writeBytes(name, {1, 2, 3});
    home.writeBytes("setup.dat", std::vector<unsigned char>(77, 0));
    home.writeBytes("KORVELIN.BMP", test::pictureFile({}));
    // Write times catch a rewrite even when it puts back identical bytes.
    const auto stamp = [&](const std::string& name) {
        return std::filesystem::last_write_time(home.file(name));
    };
    const auto setupStamp = stamp("setup.dat");
    const auto letterStamp = stamp("Q.IDX");
    const std::vector<std::string> before = home.entries();

    const std::unique_ptr<MainWindow> window = startUp(ui, state);

    EXPECT_TRUE(ui.shown().empty());
    EXPECT_EQ(home.entries(), before);
    for (const std::string& name : standardNavaidFiles())
        EXPECT_EQ(home.readBytes(name), (std::vector<unsigned char>{1, 2, 3})) << name;
    EXPECT_EQ(stamp("setup.dat"), setupStamp);
    EXPECT_EQ(stamp("Q.IDX"), letterStamp);
    EXPECT_TRUE(window->hasPicture());
}

// Cancelling leaves no setup file, yet the index files are still made and the window still opens.
TEST_F(StartUpTest, CancelledFirstSetupWritesNoSetupAndStartUpGoesOn) {
    ui.expect("SETUP").cancel();
    ui.expectMessage(kCannotOpenBitmap);
    const std::unique_ptr<MainWindow> window = startUp(ui, state);
    EXPECT_FALSE(setupExists(home.path()));
    EXPECT_TRUE(home.exists("A.IDX"));
    EXPECT_TRUE(ui.window().shown());
}

// An upper-case SETUP.DAT is accepted, and a stale home directory is replaced by the working one.
TEST_F(StartUpTest, HomeDirectoryIsTheWorkingDirectory) {
    home.writeBytes("SETUP.DAT", std::vector<unsigned char>(77, 0));
    ui.expectMessage(kCannotOpenBitmap);
    state.session.homeDirectory = "/stale/";
    startUp(ui, state);
    EXPECT_EQ(state.session.homeDirectory, home.path());
}

// A directory named M.IDX and a lower-case q.idx each count as present, so neither is replaced or
// joined by an upper-case file.
TEST_F(StartUpTest, AnyEntryOfTheNameCountsAsPresent) {
    home.writeBytes("setup.dat", std::vector<unsigned char>(77, 0));
    std::filesystem::create_directory(home.file("M.IDX"));
    home.writeBytes("q.idx", {9});
    ui.expectMessage(kCannotOpenBitmap);
    startUp(ui, state);
    EXPECT_TRUE(std::filesystem::is_directory(home.file("M.IDX")));
    EXPECT_FALSE(home.exists("Q.IDX")) << "the lower-case file is the Q file";
    EXPECT_EQ(home.readBytes("q.idx"), std::vector<unsigned char>{9});
}

// Texts left in the shared state by an earlier run are cleared at start-up.
TEST_F(StartUpTest, SharedTextsStartEmpty) {
    home.writeBytes("setup.dat", std::vector<unsigned char>(77, 0));
    state.routeRequest.from = "ABC  ALPHA, NV  VOR Only";
    state.routeRequest.via = "XYZ";
    state.navaidEntry[39] = "comment";
    ui.expectMessage(kCannotOpenBitmap);
    startUp(ui, state);
    EXPECT_TRUE(state.routeRequest.from.empty());
    EXPECT_TRUE(state.routeRequest.via.empty());
    EXPECT_TRUE(state.navaidEntry.empty());
}

// The working directory does not exist, so creating the first index file, 0.IDX, fails; the report
// is the second and last thing shown, after SETUP, and the run returns 1.
TEST_F(StartUpTest, AFailureToCreateANavaidFileIsReportedOnceAndEndsTheProgram) {
    state.session.workingDirectory = [] { return std::string("/nonexistent-korvelin-dir/"); };
    ui.expect("SETUP").cancel();
    ui.expectMessage("Run-time error 3: path not found in /nonexistent-korvelin-dir/0.IDX");
    EXPECT_EQ(runKorvelin(ui, state), 1);
    EXPECT_EQ(ui.shown().size(), 2u) << "nothing after the report";
}

// With an intact setup, the only thing shown is the missing-bitmap message, and the run still
// returns 0.
TEST_F(StartUpTest, ANormalRunEndsWithStatusZero) {
    home.writeBytes("setup.dat", std::vector<unsigned char>(77, 0));
    ui.expectMessage(kCannotOpenBitmap);
    EXPECT_EQ(runKorvelin(ui, state), 0);
}

}  // namespace
}  // namespace korvelin
