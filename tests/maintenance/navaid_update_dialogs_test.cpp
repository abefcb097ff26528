// Add Nav with its dialogs, headless: SETUP2's path checks, COMPARE_DLG and its two
// displays, the "NEW NAVAID FOUND" question and what ADD_NAV reports.
#include "dialogs/maintenance/navaid_update_dialogs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/records.h"
#include "support/scripted_toolkit.h"
#include "update_fixtures.h"

namespace korvelin {
namespace {

using test::kNewStamp;
using test::kOldStamp;
using test::readLetter;
using test::vor;
using test::writeLetter;

// Each test gets two temporary directories, current and newer, and a scripted toolkit. The
// expected dialogs and messages are queued on the toolkit before runAddNav or a single dialog
// runner is called.
class AddNav : public ::testing::Test {
protected:
    // ADD_NAV, then SETUP2 with both paths typed and OK.
    void expectSetup(const std::string& currentPath, const std::string& newPath) {
        // ADD_NAV is answered with OK first, so SETUP2 is the dialog that opens next.
        ui.expect("ADD_NAV").press(ui::kOk);
        ui.expect("SETUP2")
            .type(update_setup_ids::kCurrentPath, currentPath)
            .type(update_setup_ids::kNewPath, newPath)
            .press(ui::kOk);
    }
    // Reads the status field of the last recorded dialog as it stood when it closed. In these
    // tests that dialog is ADD NAV, which is recorded after SETUP2 (the cancel test finds SETUP2
    // at index 0 and ADD NAV at index 1).
    std::string status() const { return ui.dialogs().back().atEnd.text(add_nav_ids::kStatus); }

    test::TempDir current;
    test::TempDir newer;
    test::ScriptedToolkit ui;
};

// Only the current path is typed before Cancel. runAddNav then returns no directory, both path
// fields were blank when SETUP2 opened, the status reads Aborted and no letter file is created in
// current.
TEST_F(AddNav, CancelInSetup2ReportsAbortedAndTouchesNothing) {
    ui.expect("ADD_NAV").press(ui::kOk);
    ui.expect("SETUP2").type(update_setup_ids::kCurrentPath, current.path()).cancel();
    EXPECT_EQ(runAddNav(ui, ui::Owner()), std::nullopt);
    EXPECT_EQ(ui.dialogs().at(0).caption, "NAVAID UPDATE SETUP");
    EXPECT_EQ(ui.dialogs().at(0).atStart.text(update_setup_ids::kCurrentPath), "");
    EXPECT_EQ(ui.dialogs().at(0).atStart.text(update_setup_ids::kNewPath), "");
    EXPECT_EQ(ui.dialogs().at(1).caption, "ADD NAV");
    EXPECT_EQ(status(), "ADD NAV Aborted");
    EXPECT_TRUE(current.entries().empty());
}

// Only existing directories are accepted, with or without a trailing '/', and however
// long the path.
TEST_F(AddNav, Setup2AcceptsOnlyExistingDirectories) {
    // A regular file named "plain": a path to it exists but is no directory, so it must be
    // refused.
    current.writeBytes("plain", {});
    // current.path() ends with '/' (the second case strips it), so deep is a subdirectory of
    // current whose name is 80 'd' characters.
    const std::string deep = current.path() + std::string(80, 'd');
    std::filesystem::create_directory(deep);
    struct Case {
        std::string typed;
        bool accepted;
    };
    // The new path is always valid, so whether each case is accepted depends on the typed current
    // path alone.
    const Case cases[] = {
        {current.path(), true},
        {current.path().substr(0, current.path().size() - 1), true},
        {deep, true},
        {current.path() + "missing", false},
        {current.path() + "plain", false},
        {"", false},
    };
    for (const Case& c : cases) {
        test::ScriptedToolkit asked;
        auto& setup = asked.expect("SETUP2")
                          .type(update_setup_ids::kCurrentPath, c.typed)
                          .type(update_setup_ids::kNewPath, newer.path())
                          .press(ui::kOk);
        // A refused path brings up the not-found message and leaves SETUP2 open, so the script
        // cancels it to end the case.
        if (!c.accepted) {
            asked.expectMessage("'" + c.typed + "' was not found.\r\rPlease try again.");
            setup.cancel();
        }
        // runUpdateSetupDialog returns both directories after an accepted OK, or nothing after
        // Cancel.
        const auto directories = runUpdateSetupDialog(asked, ui::Owner());
        EXPECT_EQ(directories.has_value(), c.accepted) << c.typed;
        if (!directories) {
            EXPECT_EQ(asked.messages().at(0).caption, "PATH NOT FOUND");
            continue;
        }
        // The current directory comes back with a '/' appended when it lacks one, so ".../x"
        // becomes ".../x/". The empty case is refused and reaches the continue above, so back() is
        // never called on an empty string.
        EXPECT_EQ(directories->current, c.typed.back() == '/' ? c.typed : c.typed + "/");
        EXPECT_EQ(directories->newer, newer.path());
    }
}

// Every OK tests both paths and shows one message per missing path, current first. The first OK
// gives two messages. The second OK, with the current path fixed, still gives one for the new
// path. The third OK is accepted.
TEST_F(AddNav, Setup2TestsBothPathsAndStaysOpenUntilBothExist) {
    ui.expect("SETUP2")
        .type(update_setup_ids::kCurrentPath, "/no/such/current")
        .type(update_setup_ids::kNewPath, "/no/such/new")
        .press(ui::kOk)
        .type(update_setup_ids::kCurrentPath, current.path())
        .press(ui::kOk)
        .type(update_setup_ids::kNewPath, newer.path())
        .press(ui::kOk);
    ui.expectMessage("'/no/such/current' was not found.\r\rPlease try again.");
    ui.expectMessage("'/no/such/new' was not found.\r\rPlease try again.");
    ui.expectMessage("'/no/such/new' was not found.\r\rPlease try again.");
    const auto directories = runUpdateSetupDialog(ui, ui::Owner());
    ASSERT_TRUE(directories.has_value());
    EXPECT_EQ(directories->current, current.path());
}

// The same directory given as both paths has equal stamps everywhere, so nothing is compared. A
// "Search Message" box says so, runAddNav still returns the current path and the status reads
// Complete.
TEST_F(AddNav, IdenticalDatabasesSaySoAndTheOutcomeIsComplete) {
    expectSetup(current.path(), current.path());
    ui.expectMessage("All Navaid Database Files are Identical");
    EXPECT_EQ(runAddNav(ui, ui::Owner()), current.path());
    EXPECT_EQ(ui.messages().at(0).caption, "Search Message");
    EXPECT_EQ(status(), "ADD NAV Complete");
}

TEST_F(AddNav, ComparesShowsBothVersionsAndAsksAboutNewNavaids) {
    NavaidRecord held = vor("ABC", "100");
    held.Scenery = "Old scenery";
    held.Comments = "line one\r\nline two";
    held.Freq[0] = "118.1";
    held.Freq[1] = "118.2";
    held.Freq[7] = "122.2";
    held.Freq[10] = "119.1";
    held.Freq[11] = "119.2";
    held.Ils[0] = "I-ABC 09";
    held.Ils[3] = "I-ABD 27";
    held.Runway[0] = "09/27 5000x100 ASPH";
    // The offered record differs from the held one in Elevation, which is compared, and also in
    // Runway[5] and Freq[12], which only the displays show.
    NavaidRecord offered = held;
    offered.Elevation = "200";
    offered.Runway[5] = "18/36 3000x75 TURF";
    offered.Freq[12] = "113.9";
    // Type code "*" appears on both sides as "VOR/NDB/AIRPORT".
    setTypeCode(offered, "*");
    setTypeCode(held, "*");
    writeLetter(current, 'A', {held}, kOldStamp);
    // ADD has a key that the current letter file lacks, so it raises the NEW NAVAID FOUND question
    // instead of a comparison.
    writeLetter(newer, 'A', {offered, test::navaid("ADD", "NEW FIELD", "CA", "A", 1, 2, 3, 4)}, kNewStamp);

    // The new path is typed without its trailing '/', and SETUP2 still accepts it.
    expectSetup(current.path(), newer.path().substr(0, newer.path().size() - 1));
    // Freqs and Runways each open their display, which is closed with OK, before Update closes the
    // comparison.
    ui.expect("COMPARE_DLG")
        .press(compare_ids::kFreqs)
        .press(compare_ids::kRunways)
        .press(compare_ids::kUpdate);
    ui.expect("FREQ_DISPLAY2").press(ui::kOk);
    ui.expect("RUNWAY_DISPLAY2").press(ui::kOk);
    ui.expectMessage("ADD ADD NEW FIELD, CA?", ui::MessageResult::Yes);
    EXPECT_EQ(runAddNav(ui, ui::Owner()), current.path());

    using namespace compare_ids;
    // The indices follow the order in which the dialogs closed: SETUP2, then the two displays
    // opened from COMPARE_DLG, then COMPARE_DLG itself.
    const test::ShownDialog& freqs = ui.dialogs().at(1);
    const test::ShownDialog& runways = ui.dialogs().at(2);
    const test::ShownDialog& compare = ui.dialogs().at(3);
    EXPECT_EQ(compare.caption, "KORVELIN'S DATABASE UPDATE");
    // Plain ids show the held record and ids plus kNewOffset show the offered one. Latitude is
    // built from degrees and minutes, so "39" and "10" become "39' 10\"".
    const std::vector<std::pair<int, std::string>> shown{
        {kIdent, "ABC"},
        {kName, "NAME"},
        {kState, "NV"},
        {kType, "VOR/NDB/AIRPORT"},
        {kLatitude, "39' 10\""},
        {kLongitude, "119' 20\""},
        {kElevation, "100"},
        {kMagVar, "14E"},
        {kScenery, "Old scenery"},
        {kComments, "line one\r\nline two"},
        {kElevation + kNewOffset, "200"},
        {kType + kNewOffset, "VOR/NDB/AIRPORT"},
    };
    for (const auto& [id, text] : shown) EXPECT_EQ(compare.atStart.text(id), text) << id;

    using namespace freq_display2_ids;
    EXPECT_EQ(freqs.caption, "FREQUENCIES");
    // Freq[0] and [1] fill ATIS, [7] fills FSS and [10] and [11] fill Approach. Paired slots are
    // joined by three spaces, so the empty Clearance pair shows just those spaces. VOR shows
    // nothing on the current side and the offered Freq[12] on the new side.
    const std::vector<std::pair<int, std::string>> frequencies{
        {kAtis, "118.1   118.2"},
        {kFss, "122.2"},
        {kApproach, "119.1   119.2"},
        {kClearance, "   "},
        {kVor, ""},
        {kVor + freq_display2_ids::kNewOffset, "113.9"},
        {kIlsFirst, "I-ABC 09"},
        {kIlsFirst + 3, "I-ABD 27"},
    };
    for (const auto& [id, text] : frequencies) EXPECT_EQ(freqs.atStart.text(id), text) << id;

    EXPECT_EQ(runways.caption, "RUNWAYS");
    // Runway slot 5 is empty on the current side and filled on the new side.
    EXPECT_EQ(runways.atStart.text(runway_display2_ids::kCurrentFirst), "09/27 5000x100 ASPH");
    EXPECT_EQ(runways.atStart.text(runway_display2_ids::kCurrentFirst + 5), "");
    EXPECT_EQ(runways.atStart.text(runway_display2_ids::kNewFirst + 5), "18/36 3000x75 TURF");

    const test::ShownMessage& question = ui.messages().at(0);
    EXPECT_EQ(question.caption, "NEW NAVAID FOUND");
    EXPECT_EQ(question.buttons, ui::MessageButtons::YesNo);
    EXPECT_EQ(question.icon, ui::MessageIcon::Question);
    EXPECT_EQ(status(), "ADD NAV Complete");
    // Update wrote the offered record over position 0, and the Yes answer appended ADD as the
    // second record.
    const std::vector<NavaidRecord> merged = readLetter(current, 'A');
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0].Elevation.text(), "200");
    EXPECT_EQ(merged[1].Ident.text(), "ADD");
}

// Each button maps to one ChangedAnswer, and closing with Cancel counts as Skip. The type codes *,
// A, V and N are shown as text, while an unknown code such as "X" is shown unchanged.
TEST_F(AddNav, TheComparisonsButtonsAndTheTypeTexts) {
    struct Case {
        std::function<void(test::DialogScript&)> act;
        ChangedAnswer answer;
    };
    const Case cases[] = {
        {[](test::DialogScript& s) { s.press(compare_ids::kAdd); }, ChangedAnswer::Add},
        {[](test::DialogScript& s) { s.press(compare_ids::kUpdate); }, ChangedAnswer::Update},
        {[](test::DialogScript& s) { s.press(compare_ids::kSkip); }, ChangedAnswer::Skip},
        {[](test::DialogScript& s) { s.cancel(); }, ChangedAnswer::Skip},
        {[](test::DialogScript& s) { s.press(ui::kAbort); }, ChangedAnswer::Abort},
    };
    for (const Case& c : cases) {
        test::ScriptedToolkit asked;
        c.act(asked.expect("COMPARE_DLG"));
        EXPECT_EQ(runCompareDialog(asked, ui::Owner(), vor("ABC"), vor("ABC", "200")), c.answer);
    }
    const std::pair<const char*, const char*> types[] = {
        {"*", "VOR/NDB/AIRPORT"}, {"A", "AIRPORT"}, {"V", "VOR"}, {"N", "NDB"}, {"X", "X"}};
    for (const auto& [code, text] : types) {
        test::ScriptedToolkit asked;
        asked.expect("COMPARE_DLG").press(compare_ids::kSkip);
        NavaidRecord record = vor("ABC");
        setTypeCode(record, code);
        runCompareDialog(asked, ui::Owner(), record, record);
        EXPECT_EQ(asked.dialogs().at(0).atStart.text(compare_ids::kType), text);
    }
}

// Abort on the first comparison, in letter A, ends the update before letter B. The status still
// reads Complete, and B keeps its old elevation.
TEST_F(AddNav, AbortInsideTheUpdateStillReportsComplete) {
    writeLetter(current, 'A', {vor("ABC", "100")}, kOldStamp);
    writeLetter(current, 'B', {vor("BCD", "100")}, kOldStamp);
    writeLetter(newer, 'A', {vor("ABC", "200"), vor("AXY")}, kNewStamp);
    writeLetter(newer, 'B', {vor("BCD", "200")}, kNewStamp);
    expectSetup(current.path(), newer.path());
    ui.expect("COMPARE_DLG").press(ui::kAbort);
    runAddNav(ui, ui::Owner());
    EXPECT_EQ(status(), "ADD NAV Complete");
    EXPECT_EQ(readLetter(current, 'B').at(0).Elevation.text(), "100");
}

}  // namespace
}  // namespace korvelin
