/*
 * Builds PDF and PNG output in memory on top of the cairo canvas; both formats stream through
 * appendBytes into a std::string. PdfDocument owns one PDF surface and, for each page, a cairo
 * context and a CairoCanvas. newPage and finish both go through endPage, which drops the canvas
 * before the context it draws on. pngPicture paints a white background, lets the caller draw, then
 * encodes the result.
 */
#include "ui/cairo/cairo_output.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>

#include "ui/cairo/cairo_canvas.h"

namespace korvelin::ui::cairo {

namespace {

// cairo's write callback: the closure is the std::string the bytes are appended to, and success is
// always reported.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

void check(cairo_status_t status, const char* what) {
    if (status != CAIRO_STATUS_SUCCESS)
        throw CairoError(std::string(what) + ": " + cairo_status_to_string(status));
}

constexpr int kPdfFontPoints = 9;
constexpr int kPngFontPixels = 13;

}  // namespace

// The stream closure points at bytes_, which is declared before surface_ and so is built first.
// The device size is points × unitsPerPoint rounded, so 612 × 792 at 4 gives 2448 × 3168.
PdfDocument::PdfDocument(PageSize page, int unitsPerPoint, std::string title)
    : surface_(cairo_pdf_surface_create_for_stream(appendBytes, &bytes_, page.widthPt, page.heightPt)),
      size_{static_cast<int>(std::lround(page.widthPt * unitsPerPoint)),
            static_cast<int>(std::lround(page.heightPt * unitsPerPoint))},
      unitsPerPoint_(unitsPerPoint) {
    check(cairo_surface_status(surface_), "cannot make the PDF");
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "Korvelin");
}

// The canvas goes first because its layout belongs to cr_, then the context, then the surface.
PdfDocument::~PdfDocument() {
    canvas_.reset();
    if (cr_) cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void PdfDocument::endPage() {
    if (!cr_) return;
    canvas_.reset();
    cairo_show_page(cr_);
    check(cairo_status(cr_), "cannot draw the PDF page");
    cairo_destroy(cr_);
    cr_ = nullptr;
}

Canvas& PdfDocument::newPage() {
    endPage();
    cr_ = cairo_create(surface_);
    check(cairo_status(cr_), "cannot draw the PDF page");
    // Scaling by 1/unitsPerPoint lets the canvas draw in device units, so a 9-point font at 4
    // units per point becomes 36 units.
    cairo_scale(cr_, 1.0 / unitsPerPoint_, 1.0 / unitsPerPoint_);
    canvas_ = std::make_unique<CairoCanvas>(cr_, size_, kPdfFontPoints * unitsPerPoint_);
    ++pages_;
    return *canvas_;
}

std::string PdfDocument::finish() {
    endPage();
    cairo_surface_finish(surface_);
    check(cairo_surface_status(surface_), "cannot finish the PDF");
    // Moves the buffer out to the caller.
    return std::move(bytes_);
}

std::string pngPicture(Size size, const std::function<void(Canvas&)>& draw) {
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.width, size.height), cairo_surface_destroy);
    check(cairo_surface_status(surface.get()), "cannot make the picture");
    {
        // The inner block destroys the canvas, then the context, before the PNG is written.
        const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
        cairo_set_source_rgb(cr.get(), 1.0, 1.0, 1.0);
        cairo_paint(cr.get());
        CairoCanvas canvas(cr.get(), size, kPngFontPixels);
        draw(canvas);
        // A cairo context keeps its first error, so one check after draw covers every drawing
        // call.
        check(cairo_status(cr.get()), "cannot draw the picture");
    }
    std::string bytes;
    check(cairo_surface_write_to_png_stream(surface.get(), appendBytes, &bytes), "cannot make the PNG");
    return bytes;
}

}  // namespace korvelin::ui::cairo
