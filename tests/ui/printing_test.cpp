// The rule for pages, the print-out of text lines and the recording canvas, on the
// scripted toolkit.

#include "ui/printing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/recording_canvas.h"
#include "support/scripted_toolkit.h"

namespace korvelin {
namespace {

std::vector<std::string> numberedLines(int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) lines.push_back("LINE " + std::to_string(i));
    return lines;
}

// Lines per page = printable height div font height; pages follow hasNextPage.
TEST(TextLinesPrintout, PrintsAsManyLinesAPageAsFit) {
    // Each case sets the toolkit's page height and font height and lists the lines expected on
    // each printed page. The expected page counts match lines / perPage + 1: for example 130/60+1
    // = 3, 120/60+1 = 3, and 0/60+1 = 1. With 605/10 = 60 per page, 59 lines fit on one page. With
    // 5/10 = 0, one line still goes on each page, so three lines print three pages while the count
    // says 4.
    const struct {
        int lines;
        int pageHeight;
        int fontHeight;
        std::vector<std::size_t> pages;  // lines on each page
        int pageCount;
    } cases[] = {
        {130, 600, 10, {60, 60, 10}, 3},
        {120, 600, 10, {60, 60}, 3},  // the page count is one more; the pages stop with the lines
        {59, 605, 10, {59}, 1},
        {0, 600, 10, {0}, 1},
        {3, 5, 10, {1, 1, 1}, 4},  // a font taller than the page: one line a page
    };
    // A fresh toolkit for each case keeps an earlier case's pages out of printedPages.
    for (const auto& c : cases) {
        test::ScriptedToolkit ui;
        ui.pageSize = {1000, c.pageHeight};
        ui.pageFontHeight = c.fontHeight;
        ui::TextLinesPrintout printout(numberedLines(c.lines));
        EXPECT_TRUE(ui.print(ui::Owner(), "REPORT.TXT", printout));
        std::vector<std::size_t> pages;
        // Only the number of lines on each page is compared here; what each line says is checked
        // in the next test.
        for (const auto& page : ui.printedPages()) pages.push_back(page.size());
        // Streaming the line count names the failing case in the report.
        EXPECT_EQ(pages, c.pages) << c.lines << " lines";
        EXPECT_EQ(printout.pageCount(), c.pageCount) << c.lines << " lines";
    }
}

TEST(TextLinesPrintout, DrawsEachLineAsStoredInTheFixedPitchFontFromTheTopLeft) {
    test::ScriptedToolkit ui;
    ui.pageSize = {1000, 600};
    ui.pageFontHeight = 10;
    std::vector<std::string> lines = numberedLines(130);
    // Index 125 lands on the third page at row 125 - 120 = 5. Its leading blanks and its non-ASCII
    // byte must reach the canvas unchanged.
    lines[125] = "  LEG  1  ABC  270/15  \xB0";  // blanks and bytes as they are
    ui::TextLinesPrintout printout(lines);
    ui.print(ui::Owner(), "ABC2XYZ1.TXT", printout);
    // printedPageOps holds the recorded canvas calls for each page. At 600/10 = 60 lines a page,
    // 130 lines make three pages.
    ASSERT_EQ(ui.printedPageOps().size(), 3u);
    std::vector<std::string> third = ui.printedPageOps()[2];
    // rfind with start position 0 serves as a prefix test, so this finds the first drawn text.
    const auto firstText = std::find_if(third.begin(), third.end(),
                                        [](const std::string& op) { return op.rfind("text ", 0) == 0; });
    // The font and alignment must be set before the first text is drawn, not merely somewhere on
    // the page.
    EXPECT_NE(std::find(third.begin(), firstText, "font fixed"), firstText);
    EXPECT_NE(std::find(third.begin(), firstText, "align left top"), firstText);
    // Dropping the set-up calls lets the indices below count text rows.
    third.erase(third.begin(), firstText);
    ASSERT_EQ(third.size(), 10u);
    // Each row's y is its row on the page times the font height 10, starting again at 0 on each
    // page, and x stays at 0.
    EXPECT_EQ(third[0], "text 0,0 LINE 120");
    EXPECT_EQ(third[5], "text 0,50   LEG  1  ABC  270/15  \xB0");
    EXPECT_EQ(third[9], "text 0,90 LINE 129");
    EXPECT_EQ(ui.printedPages()[1].front(), "LINE 60");
}

TEST(PrintPages, FollowsHasNextPageAndStopsWhenPrintingStops) {
    // This print-out claims another page forever, so only the cap in printPages can end it.
    class Endless final : public ui::Printout {
    public:
        void setPrintParameters(ui::Size, int) override {}
        int pageCount() override { return 1; }
        bool hasNextPage() override { return true; }
        void printPage(ui::Canvas&, int) override {}
    } endless;
    // The callback gets the page number and returns whether to go on. printPages returns how many
    // pages were printed.
    EXPECT_EQ(ui::printPages(endless, [](int) { return true; }), ui::kMaxPrintedPages)
        << "a print-out that never ends stops";
    // Pages are numbered from 1, so refusing page 4 leaves three pages printed.
    EXPECT_EQ(ui::printPages(endless, [](int n) { return n < 4; }), 3) << "cancelled on page 4";

    ui::TextLinesPrintout five(numberedLines(5));
    // A printable height of 20 over a font height of 10 gives 2 lines a page, so five lines need
    // pages 1 to 3 (2, 2 and 1 lines).
    five.setPrintParameters({100, 20}, 10);
    std::vector<int> printed;
    test::RecordingCanvas page;
    EXPECT_EQ(ui::printPages(five,
                             [&](int n) {
                                 printed.push_back(n);
                                 // Each offered page is drawn on one shared recording canvas, the
                                 // way a toolkit's page loop would draw it.
                                 five.printPage(page, n);
                                 return true;
                             }),
              3);
    EXPECT_EQ(printed, (std::vector<int>{1, 2, 3}));
}

TEST(RecordingCanvas, WritesDownTheNewDrawingCallsAndMeasuresText) {
    // The last argument gives each character 8 units of width, as textWidth("ABCD") == 32 = 4 × 8
    // below shows.
    test::RecordingCanvas canvas({800, 600}, 16, 8);
    canvas.setBrush({255, 255, 0});
    canvas.ellipse({10, 10, 44, 44});
    canvas.rectangle({0, 0, 20, 10});
    canvas.setFont(ui::Font::FixedPitch);
    canvas.setTextColour({255, 0, 0});
    canvas.textOut({1, 2}, "ABC");
    // Each call is recorded as one string, in call order. Colours are written as r,g,b and
    // rectangles as left,top-right,bottom.
    EXPECT_EQ(canvas.ops(), (std::vector<std::string>{"brush 255,255,0", "ellipse 10,10-44,44", "rectangle 0,0-20,10",
                                                      "font fixed", "textColour 255,0,0", "text 1,2 ABC"}));
    EXPECT_EQ(canvas.textWidth("ABCD"), 32);
    EXPECT_EQ(canvas.font(), ui::Font::FixedPitch);
}

}  // namespace
}  // namespace korvelin
