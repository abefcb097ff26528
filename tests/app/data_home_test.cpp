// Choosing the data directory at start-up, and preparing it on the first start under the
// progress dialog, before the setup dialog.
#include "app/data_home.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/app_fixture.h"
#include "app/startup.h"
#include "maintenance/ourairports_import.h"
#include "support/scoped_env.h"

namespace korvelin {
namespace {

namespace fs = std::filesystem;
using test::AppFixture;

// The caption under which every preparation's progress dialog is expected. expectProgress must be
// queued before the call that prepares.
constexpr const char* kPreparing = "Korvelin";

// `home` is the working directory (where a desktop starts the program); `xdg` stands
// for XDG_DATA_HOME and `shared` for the shipped data (the CSV fixtures).
class DataHomeTest : public AppFixture, public ::testing::Test {
protected:
    // KORVELIN_DATA_DIR is cleared so a value in the test's own environment cannot choose the
    // directory, and XDG_DATA_HOME points at a temporary directory. The shared directory gets
    // copies of the CSV fixtures under ourairports, a 346-byte Aircraft.dat of zeros and a default
    // picture. A preparation imports or copies from these.
    DataHomeTest() {
        env.set("KORVELIN_DATA_DIR", nullptr).set("XDG_DATA_HOME", xdg.path().c_str());
        fs::create_directory(shared.file("ourairports"));
        for (const auto& entry : fs::directory_iterator(KORVELIN_TEST_FIXTURES "/ourairports"))
            fs::copy_file(entry.path(), shared.file("ourairports/" + entry.path().filename().string()));
        shared.writeBytes("Aircraft.dat", std::vector<unsigned char>(346, 0));
        shared.writeBytes("KORVELIN.BMP", test::pictureFile({}));
    }
    // Passes home as the working directory and shared as the shipped data.
    DataDirectoryChoice choose() { return chooseDataDirectory(ui, home.path(), shared.path()); }

    test::ScopedEnv env;
    test::TempDir xdg;
    test::TempDir shared;
};

TEST_F(DataHomeTest, FirstStartPreparesTheUserDataDirectoryThenAsksForTheSetup) {
    ui.expectProgress(kPreparing);
    const DataDirectoryChoice choice = choose();
    // The chosen directory is XDG_DATA_HOME plus korvelin/, ending in a slash. The progress
    // caption names it without the slash.
    const std::string dir = xdg.file("korvelin/");
    EXPECT_EQ(choice.directory, dir);
    EXPECT_EQ(ui.shown(), (std::vector<std::string>{"progress Preparing the data directory " + xdg.file("korvelin")}));
    // The first report is the CSV import and the last is ("finishing", 100).
    ASSERT_FALSE(ui.progressReports().empty());
    EXPECT_EQ(ui.progressReports().front().first, "importing the navaid database: reading CSV files");
    EXPECT_EQ(ui.progressReports().back(), (std::pair<std::string, int>{"finishing", 100}));
    EXPECT_TRUE(navaidDatabaseExists(dir));
    EXPECT_TRUE(fs::exists(dir + "Aircraft.dat"));

    // Start-up goes on in that directory: the setup first, then the picture loads.
    state.session.workingDirectory = [&] { return dir; };
    ui.expect("SETUP").press(ui::kOk);
    const std::unique_ptr<MainWindow> window = startUp(ui, state);
    EXPECT_EQ(ui.shown().at(1), "dialog SETUP");
    EXPECT_TRUE(window->hasPicture());
    EXPECT_TRUE(fs::exists(dir + "Setup.Dat"));
    EXPECT_TRUE(home.entries().empty()) << "nothing is written where the program was started";

    // The next start finds it prepared and shows nothing.
    test::ScriptedToolkit again;
    EXPECT_EQ(chooseDataDirectory(again, home.path(), shared.path()).directory, dir);
    EXPECT_TRUE(again.shown().empty());
}

// A first-start preparation killed while it moved the files into place: its letter files
// are no database yet, and the next start finishes the move, and says so.
TEST_F(DataHomeTest, TheNextStartFinishesAPreparationKilledWhileMovingItsFiles) {
    ui.expectProgress(kPreparing);
    const std::string dir = choose().directory;
    ASSERT_EQ(dir, xdg.file("korvelin/"));
    const auto names = [&dir] {
        std::vector<std::string> all;
        for (const auto& entry : fs::directory_iterator(dir)) all.push_back(entry.path().filename().string());
        std::sort(all.begin(), all.end());
        return all;
    };
    const std::vector<std::string> whole = names();
    // Recreates the staging directory and moves the letter files before F into it, as a killed
    // move would have left them.
    fs::create_directory(dir + ".korvelin-prepared");
    int moved = 0;
    for (const std::string& name : whole) {
        // A plain string compare: "0.IDX" to "E.IDX" are less than "F", while "F.IDX" is greater
        // because "F" is its prefix.
        if (name.ends_with(".IDX") && name < "F") {
            fs::rename(dir + name, dir + ".korvelin-prepared/" + name);
            ++moved;
        }
    }
    ASSERT_GT(moved, 0);
    // The letters left behind still pass navaidDatabaseExists, so that check alone would accept
    // the half-moved directory.
    ASSERT_TRUE(navaidDatabaseExists(dir)) << "a part of the letter files looks like a database";

    test::ScriptedToolkit again;
    again.expectProgress(kPreparing);
    again.expectMessage("The preparation of the data directory\r\r" + xdg.file("korvelin") +
                        "\r\rhad been interrupted. It is finished now.");
    EXPECT_EQ(chooseDataDirectory(again, home.path(), shared.path()).directory, dir);
    EXPECT_EQ(again.messages().size(), 1u);
    // names() sorts, so this compares the sets of files regardless of directory order.
    EXPECT_EQ(names(), whole);
    for (char letter : std::string("0123456789ABCDEF"))
        EXPECT_TRUE(fs::exists(dir + letter + ".IDX")) << letter;
    EXPECT_FALSE(fs::exists(dir + ".korvelin-prepared"));
}

TEST_F(DataHomeTest, CancelLeavesNothingAndEndsTheProgram) {
    // Cancelling at the first, third or sixth progress report each ends with status 0 and no
    // directory, and leaves nothing behind in either place.
    for (int cancelAt : {1, 3, 6}) {
        test::ScriptedToolkit toolkit;
        toolkit.expectProgress(kPreparing, cancelAt);
        const DataDirectoryChoice choice = chooseDataDirectory(toolkit, home.path(), shared.path());
        EXPECT_EQ(choice.directory, "");
        EXPECT_EQ(choice.exitStatus, 0);
        EXPECT_TRUE(xdg.entries().empty()) << "cancelled at report " << cancelAt;
        EXPECT_TRUE(home.entries().empty());
    }
}

TEST_F(DataHomeTest, AWorkingDirectoryWithANavaidDatabaseIsTheHome) {
    // An empty k.idx, in lower case, is enough for the working directory to count as holding a
    // navaid database.
    home.writeBytes("k.idx", {});
    EXPECT_EQ(choose().directory, home.path());
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_TRUE(xdg.entries().empty());
}

TEST_F(DataHomeTest, KorvelinDataDirWinsAndIsPreparedWhenEmpty) {
    // The working directory would qualify too, but the variable is checked first. The chosen path
    // is returned as given, without korvelin/ appended.
    home.writeBytes("k.idx", {});
    test::TempDir chosen;
    env.set("KORVELIN_DATA_DIR", chosen.path().c_str());
    ui.expectProgress(kPreparing);
    EXPECT_EQ(choose().directory, chosen.path());
    EXPECT_TRUE(navaidDatabaseExists(chosen.path()));
    EXPECT_TRUE(xdg.entries().empty());
}

TEST_F(DataHomeTest, AFailedPreparationIsShownAndEndsTheProgram) {
    // With the CSV source gone the import fails. The message names the target and the reason, the
    // status is 1, and nothing remains under XDG_DATA_HOME.
    fs::remove_all(shared.file("ourairports"));
    ui.expectProgress(kPreparing);
    ui.expectMessage("Korvelin could not prepare its data directory\r\r" + xdg.file("korvelin") +
                     "\r\rno CSV directory " + shared.file("ourairports/"));
    const DataDirectoryChoice choice = choose();
    EXPECT_EQ(choice.directory, "");
    EXPECT_EQ(choice.exitStatus, 1);
    EXPECT_EQ(ui.messages().at(0).caption, "Korvelin");
    EXPECT_TRUE(xdg.entries().empty());
}

}  // namespace
}  // namespace korvelin
