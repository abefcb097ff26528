/*
 * Runs page-by-page printing and gives two print-outs: a window's drawing scaled onto one page,
 * and text lines split into pages. printPages calls hasNextPage only after each page it prints.
 * TextLinesPrintout's printPage advances printedUpTo_, which hasNextPage reads.
 */
#include "ui/printing.h"

#include <algorithm>

#include "ui/window.h"

namespace korvelin::ui {

int printPages(Printout& printout, const std::function<bool(int pageNumber)>& printOne) {
    int printed = 0;
    // Page 1 is always attempted, even for an empty print-out.
    for (int number = 1; number <= kMaxPrintedPages; ++number) {
        if (!printOne(number)) break;
        printed = number;
        if (!printout.hasNextPage()) break;
    }
    return printed;
}

void WindowPrintout::setPrintParameters(Size printable, int fontHeight) {
    (void)printable;
    (void)fontHeight;
}

void WindowPrintout::printPage(Canvas& page, int pageNumber) {
    (void)pageNumber;
    page.fitLogicalSize(client_);
    window_.paint(page);
}

void TextLinesPrintout::setPrintParameters(Size printable, int fontHeight) {
    lineHeight_ = std::max(fontHeight, 1);
    // A printable height of 3000 with a font height of 50 gives 60 lines per page. A font taller
    // than the page still gives one.
    linesPerPage_ = std::max(printable.height / lineHeight_, 1);
    printedUpTo_ = 0;
}

// 130 lines at 60 per page give 3; 0 lines give 1.
int TextLinesPrintout::pageCount() { return static_cast<int>(lines_.size()) / linesPerPage_ + 1; }

bool TextLinesPrintout::hasNextPage() { return printedUpTo_ < lines_.size(); }

void TextLinesPrintout::printPage(Canvas& page, int pageNumber) {
    const auto perPage = static_cast<std::size_t>(linesPerPage_);
    // Page numbers below 1 print the lines of page 1.
    const std::size_t first = perPage * static_cast<std::size_t>(std::max(pageNumber - 1, 0));
    const std::size_t end = std::min(first + perPage, lines_.size());
    page.setFont(Font::FixedPitch);
    page.setTextAlign(HAlign::Left, VAlign::Top);
    for (std::size_t i = first; i < end; ++i)
        page.textOut({0, static_cast<int>(i - first) * lineHeight_}, lines_[i]);
    // max keeps printedUpTo_ from moving back when an earlier page is printed again.
    printedUpTo_ = std::max(printedUpTo_, end);
}

}  // namespace korvelin::ui
