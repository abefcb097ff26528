#pragma once
// Print-outs: what the toolkit's printing asks of a document, page by page, and the
// print-out of a window's drawing.

#include <string>

#include "ui/canvas.h"

namespace korvelin::ui {

class Window;

class Printout {
public:
    virtual ~Printout() = default;

    // Called once before the first page: the printable size in device units and the
    // line height of the device's default font.
    virtual void setPrintParameters(Size printable, int fontHeight) = 0;
    virtual int pageCount() = 0;
    // After a page was printed: whether another follows.
    virtual bool hasNextPage() = 0;
    // Pages count from 1.
    virtual void printPage(Canvas& page, int pageNumber) = 0;
};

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

}  // namespace korvelin::ui
