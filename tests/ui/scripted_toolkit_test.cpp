// The scripted toolkit plays the user faithfully and fails tests that go astray.

#include "support/scripted_toolkit.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "ui/list_order.h"

namespace korvelin {
namespace {

using test::ScriptedToolkit;

// Radios 21 and 22 share group 1, and 23 and 24 share group 2, inside frame 20. Box 30 is a check
// box, 50 a text, 40 a sorted list that sends notices and 41 a plain list.
const ui::DialogTemplate kSample{
    "SAMPLE",
    "SAMPLE DIALOG",
    {
        ui::row({ui::label("&Ident:"), ui::edit(10).capitals().limit(3)}),
        ui::frame(20, "Kind", {ui::radio(21, "One", 1), ui::radio(22, "Two", 1), ui::radio(23, "Other", 2),
                              ui::radio(24, "Another", 2)}),
        ui::checkBox(30, "Flag"),
        ui::listBox(40).sorted().notify(),
        ui::listBox(41),
        ui::text(50),
        ui::buttons({ui::button(60, "More"), ui::okButton(), ui::cancelButton()}),
    }};

// Records what the dialog saw; OK is accepted only once `acceptOk` is set.
class SampleDialog final : public ui::Dialog {
public:
    void setUp(ui::Controls& c) override {
        // OK starts disabled and is enabled only by typing in edit 10. List 41 gets "b" before
        // "a".
        c.enable(ui::kOk, false);
        c.addLines(41, {"b", "a"});
    }
    void command(ui::Controls& c, int id) override {
        events.push_back("command " + std::to_string(id));
        c.setText(50, "more");
    }
    void notify(ui::Controls& c, int id, ui::Event event) override {
        // The event is logged as its integer value, so typing in 10 shows up as "notify 10 0" and
        // a selection in 40 as "notify 40 1".
        events.push_back("notify " + std::to_string(id) + " " + std::to_string(static_cast<int>(event)));
        if (id == 10) c.enable(ui::kOk, !c.text(10).empty());
    }
    bool canClose(ui::Controls& c) override {
        events.push_back("ok test");
        // Reads at most two characters of edit 10.
        typed = c.text(10, 2);
        return acceptOk;
    }
    bool acceptOk = true;
    std::string typed;
    std::vector<std::string> events;
};

TEST(ScriptedToolkit, TypingShowsCapitalsWithinTheLimitAndNotifies) {
    ScriptedToolkit ui;
    SampleDialog dialog;
    // Once SAMPLE opens, the steps run in order. "abcd" shows as "ABC" within the limit of 3, and
    // canClose reads "AB".
    ui.expect("SAMPLE").type(10, "abcd").press(ui::kOk);
    EXPECT_EQ(ui.runDialog(ui::Owner(), kSample, dialog), ui::kOk);
    EXPECT_EQ(ui.dialogs().at(0).atEnd.text(10), "ABC");
    EXPECT_EQ(dialog.typed, "AB");
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"notify 10 0", "ok test"}));
    // atStart is the state after setUp, in which OK was disabled.
    EXPECT_FALSE(ui.dialogs().at(0).atStart.enabled(ui::kOk));
}

TEST(ScriptedToolkit, RefusedOkKeepsTheDialogOpenAndCancelSkipsTheOkTest) {
    ScriptedToolkit ui;
    SampleDialog dialog;
    dialog.acceptOk = false;
    // OK is refused, so the dialog stays open. Button 60 runs command, which writes "more" into
    // text 50, and cancel then closes the dialog without the OK test.
    ui.expect("SAMPLE").type(10, "x").press(ui::kOk).press(60).cancel();
    EXPECT_EQ(ui.runDialog(ui::Owner(), kSample, dialog), ui::kCancel);
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"notify 10 0", "ok test", "command 60"}));
    EXPECT_EQ(ui.dialogs().at(0).atEnd.text(50), "more");
}

TEST(ScriptedToolkit, RadioButtonsExcludeOnlyWithinTheirGroup) {
    ScriptedToolkit ui;
    SampleDialog dialog;
    // Ticking 22 clears 21 in group 1, while 23 in group 2 and check box 30 stay ticked;
    // checkedIds come in ascending order.
    ui.expect("SAMPLE").tick(21).tick(23).tick(22).tick(30).press(ui::kCancel);
    ui.runDialog(ui::Owner(), kSample, dialog);
    EXPECT_EQ(ui.dialogs().at(0).atEnd.checkedIds(), (std::vector<int>{22, 23, 30}));
}

TEST(ScriptedToolkit, SortedListsKeepOrderAndSelectionNotifies) {
    ScriptedToolkit ui;
    SampleDialog dialog;
    ui.expect("SAMPLE")
        .then([](ui::Controls& c) {
            for (const char* line : {"delta", "Bravo", "alpha", "charlie"}) c.addLine(40, line);
        })
        .select(40, 1)
        .then([](ui::Controls& c) {
            EXPECT_EQ(c.selectedIndex(40), 1u);
            EXPECT_EQ(c.lineText(40, 1), "Bravo");
            EXPECT_EQ(c.lineText(41, 0), "b") << "an unsorted list keeps the order of adding";
        })
        .cancel();
    ui.runDialog(ui::Owner(), kSample, dialog);
    EXPECT_EQ(ui.dialogs().at(0).atEnd.lines(40),
              (std::vector<std::string>{"alpha", "Bravo", "charlie", "delta"}));
    EXPECT_EQ(dialog.events.back(), "notify 40 1");
}

TEST(ScriptedToolkit, UnexpectedDialogsAndMessagesFailTheTest) {
    // EXPECT_NONFATAL_FAILURE requires exactly one non-fatal failure whose text contains the given
    // string. An unscripted dialog ends with kCancel.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedToolkit ui;
            SampleDialog dialog;
            EXPECT_EQ(ui.runDialog(ui::Owner(), kSample, dialog), ui::kCancel);
        },
        "unexpected dialog SAMPLE");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedToolkit ui;
            ui.message(ui::Owner(), "Hello", "Caption", ui::MessageButtons::Ok, ui::MessageIcon::None);
        },
        "unexpected message \"Hello\"");
    // The failure must be raised by the end of the block, when ui is destroyed with its expected
    // message never shown.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedToolkit ui;
            ui.expectMessage("never");
        },
        "never shown");
}

TEST(ScriptedToolkit, ScriptsThatGoAstrayFailTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedToolkit ui;
            SampleDialog dialog;
            ui.expect("SAMPLE").press(ui::kOk).cancel();
            ui.runDialog(ui::Owner(), kSample, dialog);
        },
        "control 1 is disabled");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedToolkit ui;
            SampleDialog dialog;
            ui.expect("SAMPLE").type(99, "x").cancel();
            ui.runDialog(ui::Owner(), kSample, dialog);
        },
        "SAMPLE has no control 99");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedToolkit ui;
            SampleDialog dialog;
            ui.expect("SAMPLE").type(10, "x");
            ui.runDialog(ui::Owner(), kSample, dialog);
        },
        "still open at the end of its script");
}

TEST(ScriptedToolkit, MessagesAreAnsweredAsScripted) {
    ScriptedToolkit ui;
    // The scripted answer Yes is returned by message, which also records the caption and icon.
    ui.expectMessage("Delete ABC?", ui::MessageResult::Yes);
    EXPECT_EQ(ui.message(ui::Owner(), "Delete ABC?", "Delete Navaid", ui::MessageButtons::YesNo,
                         ui::MessageIcon::Question),
              ui::MessageResult::Yes);
    EXPECT_EQ(ui.messages().at(0).caption, "Delete Navaid");
    EXPECT_EQ(ui.messages().at(0).icon, ui::MessageIcon::Question);
}

// A report of 130 lines at 60 lines a page.
class LinesPrintout final : public ui::Printout {
public:
    void setPrintParameters(ui::Size printable, int fontHeight) override {
        // With the page set below, 600 / 10 = 60 lines a page.
        perPage_ = printable.height / fontHeight;
    }
    // 130 / 60 + 1 = 3.
    int pageCount() override { return 130 / perPage_ + 1; }
    bool hasNextPage() override { return last_ < 129; }
    void printPage(ui::Canvas& page, int number) override {
        const int first = perPage_ * (number - 1);
        // On page 3, first is 120 and last_ is clamped to 129, which gives the 10 lines starting
        // at "120" checked below.
        last_ = std::min(number * perPage_ - 1, 129);
        for (int i = first; i <= last_; ++i)
            page.textOut({0, (i - first) * page.fontHeight()}, std::to_string(i));
    }

private:
    int perPage_ = 1;
    int last_ = -1;
};

TEST(ScriptedToolkit, PrintingRunsEveryPage) {
    ScriptedToolkit ui;
    ui.pageSize = {1000, 600};
    ui.pageFontHeight = 10;
    LinesPrintout printout;
    EXPECT_TRUE(ui.selectPrinter(ui::Owner()));
    EXPECT_TRUE(ui.print(ui::Owner(), "REPORT", printout));
    ASSERT_EQ(ui.printedPages().size(), 3u);
    EXPECT_EQ(ui.printedPages()[2].size(), 10u);
    EXPECT_EQ(ui.printedPages()[2].front(), "120");
}

TEST(ScriptedToolkit, AWindowPrintoutPaintsTheWindowOnOnePageScaledToFit) {
    class Labelled final : public ui::Window {
        void paint(ui::Canvas& canvas) override { canvas.textOut({10, 10}, "ABC"); }
    } window;
    ScriptedToolkit ui;
    // A 640 × 480 window area goes onto a single page; printedPages lists only the text the
    // window's paint drew.
    ui::WindowPrintout printout(window, {640, 480});
    EXPECT_TRUE(ui.print(ui::Owner(), "ROUTE SELECTION", printout));
    EXPECT_EQ(ui.printedPages(), (std::vector<std::vector<std::string>>{{"ABC"}}));
    // Each print adds "print " plus its title to shown().
    EXPECT_EQ(ui.shown().back(), "print ROUTE SELECTION");
}

TEST(ListOrder, LettersCompareWithoutRegardToCase) {
    // Case is ignored first: c comes before D.
    EXPECT_TRUE(ui::listOrderLess("abc", "ABD"));
    // Strings equal apart from case are ordered by their bytes, and upper case "A" sorts before
    // "a".
    EXPECT_TRUE(ui::listOrderLess("ABC", "abc")) << "ties by bytes";
    EXPECT_FALSE(ui::listOrderLess("abc", "ABC"));
    // A prefix sorts before the longer string.
    EXPECT_TRUE(ui::listOrderLess("AB", "abc"));
    EXPECT_FALSE(ui::listOrderLess("x", "x"));
}

}  // namespace
}  // namespace korvelin
