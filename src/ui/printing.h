#pragma once
// Print-outs: what the toolkit's printing asks of a document, page by page; the
// print-out of a window's drawing; and the print-out of text lines (the flight plan
// report).

#include <functional>
#include <string>
#include <vector>

#include "ui/canvas.h"

namespace korvelin::ui {

class Window;

class Printout {
public:
    virtual ~Printout() = default;

    // The font the pages are printed in: the toolkit measures the line height in it and
    // selects it on every page before printPage.
    virtual Font font() const { return Font::Default; }
    // Called once before the first page: the printable size in device units and the
    // line height of font() on the device.
    virtual void setPrintParameters(Size printable, int fontHeight) = 0;
    // The number of pages, for the progress shown while printing.
    virtual int pageCount() = 0;
    // After a page was printed: whether another follows.
    virtual bool hasNextPage() = 0;
    // Pages count from 1.
    virtual void printPage(Canvas& page, int pageNumber) = 0;
};

// More pages than any print-out of the program has: a print-out whose hasNextPage
// never turns false stops here instead of printing for ever.
constexpr int kMaxPrintedPages = 10000;

// The one rule for pages, shared by every toolkit: page 1 is printed, then the next
// for as long as hasNextPage() says one follows. `printOne(n)` prints page n and returns
// false when printing stops there (the user cancelled). Returns the pages printed.
int printPages(Printout& printout, const std::function<bool(int pageNumber)>& printOne);

// Prints a window's drawing on one page: the window paints onto the page.
class WindowPrintout final : public Printout {
public:
    // `client` is the window's client size, which the drawing fills.
    WindowPrintout(Window& window, Size client) : window_(window), client_(client) {}

    void setPrintParameters(Size printable, int fontHeight) override;
    int pageCount() override { return 1; }
    bool hasNextPage() override { return false; }
    void printPage(Canvas& page, int pageNumber) override;

private:
    Window& window_;
    Size client_;
};

// Prints text lines as they are, one under the other from the top left corner of each
// page, as many to a page as the printable height holds lines of the fixed-pitch font
// (so the columns of the report line up); no wrapping, header or footer.
class TextLinesPrintout final : public Printout {
public:
    explicit TextLinesPrintout(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    Font font() const override { return Font::FixedPitch; }
    // Line height = the font height; lines per page = printable height div line height
    // (at least one line, however large the font).
    void setPrintParameters(Size printable, int fontHeight) override;
    // Lines div lines per page, plus one.
    int pageCount() override;
    // True while the last line printed is before the last line.
    bool hasNextPage() override;
    // Lines perPage × (n − 1) up to n × perPage − 1 (at most the last line), line i at
    // x = 0, y = (i − first) × line height.
    void printPage(Canvas& page, int pageNumber) override;

    int linesPerPage() const { return linesPerPage_; }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
    int lineHeight_ = 1;
    int linesPerPage_ = 1;
    std::size_t printedUpTo_ = 0;  // one past the last line printed
};

}  // namespace korvelin::ui
