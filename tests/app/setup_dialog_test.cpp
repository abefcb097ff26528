/*
 * Checks runSetupDialog, which fills SETUP from Setup.Dat in the session's home directory. The
 * fields start empty when that file is missing or shorter than one record. OK writes exactly one
 * SetupRecord into the working directory of that moment and makes that directory the home, then
 * copies the record into the session. The stored record has the pilot name cut to 19 characters,
 * unknown units turned into 1, the scenery flag cleared and only the first 50 characters of the
 * directory. Cancel leaves both the file and the session as they were.
 */
#include "app/setup_dialog.h"

#include <gtest/gtest.h>

#include <cstring>

#include "app/app_fixture.h"
#include "storage/io_error.h"
#include "storage/setup_file.h"

namespace korvelin {
namespace {

using namespace setup_ids;
using test::AppFixture;
using test::setupRecord;

class SetupDialogTest : public AppFixture, public ::testing::Test {
protected:
    // Uses a default owner and the fixture's session, so results show in state.session.
    int run() { return runSetupDialog(ui, ui::Owner(), state.session); }
    // Reads back whatever OK wrote into the temporary home.
    SetupRecord stored() const { return readSetup(home.path()); }
};

TEST_F(SetupDialogTest, FirstStartOpensEmptyAndOkStoresEmptyNameWithUnitsOne) {
    ui.expect("SETUP").press(ui::kOk);
    EXPECT_EQ(run(), ui::kOk);

    const test::ShownDialog& shown = ui.dialogs().at(0);
    EXPECT_EQ(shown.caption, "KORVELIN FOR WINDOWS SETUP");
    EXPECT_EQ(shown.atStart.text(kPilot), "");
    // No unit button is checked on a first start, yet OK stores 1 for both units.
    EXPECT_TRUE(shown.atStart.checkedIds().empty());
    EXPECT_EQ(home.entries(), std::vector<std::string>{"Setup.Dat"});
    const SetupRecord setup = stored();
    EXPECT_EQ(setup.pilotName.text(), "");
    EXPECT_EQ(setup.distanceUnit.get(), 1);
    EXPECT_EQ(setup.fuelUnit.get(), 1);
    EXPECT_EQ(setup.sceneryFlag, 0);
    // Only the first 50 characters of the directory path are kept.
    EXPECT_EQ(setup.savedDirectory.text(), home.path().substr(0, 50));
}

TEST_F(SetupDialogTest, ShowsTheStoredSetup) {
    writeSetup(home.path(), setupRecord("J. SMITH", 2, 3));
    ui.expect("SETUP").cancel();
    run();
    const test::ControlsSnapshot& shown = ui.dialogs().at(0).atStart;
    EXPECT_EQ(shown.text(kPilot), "J. SMITH");
    // Distance 2 shows as statute miles and fuel 3 as liters.
    EXPECT_EQ(shown.checkedIds(), (std::vector<int>{kStatuteMiles, kLiters}));
}

TEST_F(SetupDialogTest, UnknownUnitsShowTheFirstButtonAndOkStoresOne) {
    // 7 and -1 are outside the unit ranges.
    writeSetup(home.path(), setupRecord("PILOT", 7, -1));
    ui.expect("SETUP").press(ui::kOk);
    run();
    EXPECT_EQ(ui.dialogs().at(0).atStart.checkedIds(), (std::vector<int>{kNauticalMiles, kUsGallons}));
    EXPECT_EQ(stored().distanceUnit.get(), 1);
    EXPECT_EQ(stored().fuelUnit.get(), 1);
}

TEST_F(SetupDialogTest, ChosenButtonsAreStoredAndExcludeTheOthersOfTheirGroupOnly) {
    writeSetup(home.path(), setupRecord("PILOT", 1, 1));
    // Ticking one button unchecks the others of its own group only, so one button per group stays
    // checked.
    ui.expect("SETUP").tick(kKilometers).tick(kImperialGallons).press(ui::kOk);
    run();
    EXPECT_EQ(ui.dialogs().at(0).atEnd.checkedIds(), (std::vector<int>{kKilometers, kImperialGallons}));
    // Kilometers are stored as 3 and imperial gallons as 2.
    EXPECT_EQ(stored().distanceUnit.get(), 3);
    EXPECT_EQ(stored().fuelUnit.get(), 2);
}

// Typing stops at the 19 characters stored, on a first start and with a setup file.
TEST_F(SetupDialogTest, PilotNameIsCutTo19CharactersWhileTyped) {
    for (bool first : {true, false}) {
        if (!first) writeSetup(home.path(), setupRecord("PILOT", 1, 1));
        test::ScriptedToolkit toolkit;
        toolkit.expect("SETUP").type(kPilot, "ABCDEFGHIJKLMNOPQRSTUVWXY").press(ui::kOk);
        runSetupDialog(toolkit, ui::Owner(), state.session);
        const test::ShownDialog& shown = toolkit.dialogs().at(0);
        // The limit is 19 both with and without a stored setup, and 25 typed characters keep the
        // first 19.
        EXPECT_EQ(shown.atStart.limit(kPilot), 19u) << first;
        EXPECT_EQ(shown.atEnd.text(kPilot), "ABCDEFGHIJKLMNOPQRS") << first;
        EXPECT_EQ(stored().pilotName.text(), "ABCDEFGHIJKLMNOPQRS") << first;
        EXPECT_EQ(state.session.setup.pilotName.text(), "ABCDEFGHIJKLMNOPQRS") << first;
    }
}

// A name of 20 characters written by another program shows with the 19 the dialog keeps.
TEST_F(SetupDialogTest, AStoredNameOf20CharactersShowsAndStoresItsFirst19) {
    // 20 characters are stored; the dialog shows and keeps 19.
    writeSetup(home.path(), setupRecord("ABCDEFGHIJKLMNOPQRST", 1, 1));
    ui.expect("SETUP").press(ui::kOk);
    run();
    EXPECT_EQ(ui.dialogs().at(0).atStart.text(kPilot), "ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(stored().pilotName.text(), "ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(state.session.setup.pilotName.text(), "ABCDEFGHIJKLMNOPQRS");
}

TEST_F(SetupDialogTest, OkResetsTheSceneryFlag) {
    writeSetup(home.path(), setupRecord("PILOT", 2, 2, 1));
    ui.expect("SETUP").press(ui::kOk);
    run();
    EXPECT_EQ(stored().sceneryFlag, 0);
    EXPECT_EQ(state.session.setup.sceneryFlag, 0);
}

TEST_F(SetupDialogTest, CancelChangesNothingOnDiskOrInMemory) {
    writeSetup(home.path(), setupRecord("PILOT", 2, 2, 1));
    const std::vector<unsigned char> before = home.readBytes("Setup.Dat");
    // A home directory that Cancel must not move.
    state.session.homeDirectory = "/elsewhere/";
    ui.expect("SETUP").type(kPilot, "OTHER").tick(kLiters).press(ui::kCancel);
    EXPECT_EQ(run(), ui::kCancel);
    EXPECT_EQ(home.readBytes("Setup.Dat"), before);
    EXPECT_EQ(state.session.setup.sceneryFlag, 1);
    EXPECT_EQ(state.session.setup.pilotName.text(), "PILOT");
    EXPECT_EQ(state.session.homeDirectory, "/elsewhere/");
}

TEST_F(SetupDialogTest, OkMovesTheHomeDirectoryToTheWorkingDirectoryOfThatMoment) {
    test::TempDir moved;
    state.session.homeDirectory = home.path();
    // then changes the working directory while the dialog is open, so the later OK must use the
    // new one.
    ui.expect("SETUP")
        .then([&](ui::Controls&) { state.session.workingDirectory = [&] { return moved.path(); }; })
        .press(ui::kOk);
    run();
    EXPECT_EQ(state.session.homeDirectory, moved.path());
    EXPECT_TRUE(moved.exists("Setup.Dat"));
    // The stored path is cut to 50 characters, as in the first test.
    EXPECT_EQ(readSetup(moved.path()).savedDirectory.text(), moved.path().substr(0, 50));
}

TEST_F(SetupDialogTest, ALongerFileIsRewrittenAsOneRecord) {
    // 100 bytes: one record at the start and zeros after it.
    std::vector<unsigned char> bytes(100, 0);
    const SetupRecord record = setupRecord("LONG", 3, 3);
    std::memcpy(bytes.data(), &record, sizeof record);
    home.writeBytes("setup.dat", bytes);
    ui.expect("SETUP").press(ui::kOk);
    run();
    EXPECT_EQ(ui.dialogs().at(0).atStart.text(kPilot), "LONG");
    // Rewritten under the lower-case name it was found with, as exactly one record.
    EXPECT_EQ(home.readBytes("setup.dat").size(), sizeof(SetupRecord));
}

TEST_F(SetupDialogTest, AShortSetupFileCountsAsMissingAndOkWritesItWhole) {
    home.writeBytes("setup.dat", std::vector<unsigned char>(40, 'x'));  // a write cut short
    ui.expect("SETUP").press(ui::kOk);
    run();
    // A short file is not read at all, so the name starts empty.
    EXPECT_EQ(ui.dialogs().at(0).atStart.text(kPilot), "");
    EXPECT_EQ(home.readBytes("setup.dat").size(), sizeof(SetupRecord));
}

}  // namespace
}  // namespace korvelin
