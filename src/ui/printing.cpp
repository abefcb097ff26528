#include "ui/printing.h"

#include "ui/window.h"

namespace korvelin::ui {

void WindowPrintout::setPrintParameters(Size printable, int fontHeight) {
    (void)printable;
    (void)fontHeight;
}

void WindowPrintout::printPage(Canvas& page, int pageNumber) {
    (void)pageNumber;
    page.fitLogicalSize(client_);
    window_.paint(page);
}

}  // namespace korvelin::ui
