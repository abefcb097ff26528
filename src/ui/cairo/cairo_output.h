#pragma once
// Documents drawn on the cairo canvas, made in memory: a PDF of one or more pages, or a
// PNG picture. The caller writes the bytes (through a temporary file and a rename).

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "ui/canvas.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace korvelin::ui::cairo {

class CairoCanvas;

// cairo could not make the document (out of memory, a size it refuses).
class CairoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A page size in points (1/72 inch), portrait.
struct PageSize {
    double widthPt = 612.0;
    double heightPt = 792.0;
};

// A PDF whose pages are `unitsPerPoint` device units per point on the canvas (4 gives
// quarter points, fine enough for 7-point text on whole units). `title` is UTF-8.
class PdfDocument {
public:
    PdfDocument(PageSize page, int unitsPerPoint, std::string title);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // Ends the page being drawn, if any, and starts a new one; the canvas lives until
    // the next newPage or finish. Its default font is 9 points.
    Canvas& newPage();
    int pageCount() const { return pages_; }
    // Ends the document and gives its bytes.
    std::string finish();

private:
    void endPage();

    std::string bytes_;
    cairo_surface_t* surface_;
    cairo_t* cr_ = nullptr;
    std::unique_ptr<CairoCanvas> canvas_;
    Size size_;
    int unitsPerPoint_;
    int pages_ = 0;
};

// A PNG picture of `size` pixels on a white background, drawn by `draw`; the default
// font is 13 pixels high.
std::string pngPicture(Size size, const std::function<void(Canvas&)>& draw);

}  // namespace korvelin::ui::cairo
