/*
 * Implements the Canvas and Image interfaces on a cairo context, with pango laying out the text.
 * CairoImage turns a palette bitmap into two RGB24 surfaces when it is made, one with its colours
 * inverted, so drawImage only has to pick one. CairoCanvas keeps the pen, brush, text colour,
 * alignment and font state itself and hands it to cairo at each drawing call. Every font change
 * rebuilds the font description on one shared pango layout, and setText refills that layout before
 * each measurement or drawing. Measurements are cached under a key of font, weight, size and the
 * scale gathered from fitLogicalSize.
 */
#include "ui/cairo/cairo_canvas.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "codepage/windows1252.h"

namespace korvelin::ui::cairo {

namespace {

double channel(std::uint8_t value) { return value / 255.0; }

// cairo's RGB24 pixel is a native-endian 32-bit word with red in bits 16 to 23; the unused top
// byte is set to FF, so {255, 128, 0} gives 0xFFFF8000.
std::uint32_t argb(Rgb c) {
    return 0xFF000000u | (std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | std::uint32_t{c.blue};
}

// A surface that cairo failed to make is returned unfilled; the CairoImage destructor still
// destroys it.
cairo_surface_t* bitmapSurface(const Bitmap& bitmap, bool inverted) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, bitmap.width, bitmap.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return surface;
    // cairo needs a flush before its pixels are written directly, and mark_dirty afterwards so it
    // drops any cached copy.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < bitmap.height; ++y) {
        // The stride can be larger than width × 4, so each row starts at y × stride and not at y ×
        // width.
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < bitmap.width; ++x) {
            const std::size_t at =
                static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width) + static_cast<std::size_t>(x);
            // When indices is shorter than width × height, the missing pixels use index 0.
            const std::uint8_t index = at < bitmap.indices.size() ? bitmap.indices[at] : 0;
            // Indices beyond the palette show black.
            Rgb c = index < bitmap.palette.size() ? bitmap.palette[index] : kBlack;
            // Each channel becomes 255 minus itself, so {10, 200, 255} turns into {245, 55, 0}.
            if (inverted)
                c = {static_cast<std::uint8_t>(255 - c.red), static_cast<std::uint8_t>(255 - c.green),
                     static_cast<std::uint8_t>(255 - c.blue)};
            row[x] = argb(c);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

}  // namespace

CairoImage::CairoImage(const Bitmap& bitmap)
    : size_{bitmap.width, bitmap.height},
      straight_(bitmapSurface(bitmap, false)),
      inverted_(bitmapSurface(bitmap, true)) {}

CairoImage::~CairoImage() {
    cairo_surface_destroy(straight_);
    cairo_surface_destroy(inverted_);
}

cairo_surface_t* CairoImage::surface(bool inverted) const { return inverted ? inverted_ : straight_; }

// The default font height is clamped to at least 1 unit.
CairoCanvas::CairoCanvas(cairo_t* context, Size size, int fontPixels)
    : cr_(context),
      size_(size),
      layout_(pango_cairo_create_layout(context)),
      defaultPixels_(std::max(fontPixels, 1)),
      pixels_(defaultPixels_) {
    // Metrics unhinted, so text measures the same on a page and in a picture.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout_), options);
    cairo_font_options_destroy(options);
    // The layout has to be told that its context's font options changed, or it keeps its old
    // metrics.
    pango_layout_context_changed(layout_);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr_, 1.0);
    applyFont();
}

CairoCanvas::~CairoCanvas() { g_object_unref(layout_); }

// The absolute size is in pango units of device space, pixels × PANGO_SCALE, so 36 units gives 36
// × 1024.
void CairoCanvas::applyFont() {
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, font_ == Font::Default ? kSansFamily : kMonoFamily);
    pango_font_description_set_weight(description, bold_ ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(description, static_cast<double>(pixels_) * PANGO_SCALE);
    pango_layout_set_font_description(layout_, description);
    pango_font_description_free(description);
}

// Pango expects UTF-8, so the single-byte program text is converted first; this is const because
// only the layout behind the pointer changes.
void CairoCanvas::setText(std::string_view text) const {
    const std::string utf8 = windows1252ToShownUtf8(text);
    pango_layout_set_text(layout_, utf8.data(), static_cast<int>(utf8.size()));
}

// For the default font, regular, 36 units, at scale 0.5, the key is "0r36/500000|"; the trailing
// bar keeps it apart from the text that textWidth appends.
std::string CairoCanvas::fontKey() const {
    // fitLogicalSize changes sizes in units too: its scale is part of the key.
    return std::to_string(static_cast<int>(font_)) + (bold_ ? "b" : "r") + std::to_string(pixels_) + "/" +
           std::to_string(std::lround(scale_ * 1e6)) + "|";
}

// "Ag" has both an ascender and a descender, so its height is a full line; it is measured once per
// font key.
int CairoCanvas::fontHeight() const {
    const std::string key = fontKey();
    if (const auto known = heights_.find(key); known != heights_.end()) return known->second;
    setText("Ag");
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout_, &width, &height);
    heights_.emplace(key, height);
    return height;
}

// The key is the font key followed by the text itself, so the same text in another font or at
// another scale is measured again.
int CairoCanvas::textWidth(std::string_view text) const {
    std::string key = fontKey();
    key += text;
    if (const auto known = widths_.find(key); known != widths_.end()) return known->second;
    setText(text);
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout_, &width, &height);
    widths_.emplace(std::move(key), width);
    return width;
}

void CairoCanvas::source(Rgb colour) {
    cairo_set_source_rgb(cr_, channel(colour.red), channel(colour.green), channel(colour.blue));
}

// A width of 0 or less becomes 1, as the Canvas contract asks.
void CairoCanvas::setPen(int width, Rgb colour) {
    penWidth_ = std::max(width, 1);
    pen_ = colour;
    cairo_set_line_width(cr_, penWidth_);
}

// Each line is stroked on its own from the stored position, so no cairo path is carried between
// calls.
void CairoCanvas::lineTo(Point p) {
    const double o = offset();
    cairo_move_to(cr_, position_.x + o, position_.y + o);
    cairo_line_to(cr_, p.x + o, p.y + o);
    source(pen_);
    cairo_stroke(cr_);
    position_ = p;
}

// A unit circle is scaled to radii rx and ry. The restore comes before the stroke so the pen width
// is not stretched by rx and ry. A box 20 wide and 10 high has its centre at (10, 5) + offset. A
// box with no width or height leaves an empty path, so nothing is drawn.
void CairoCanvas::ellipse(Rect box) {
    const double o = offset();
    const double rx = (box.right - box.left) / 2.0, ry = (box.bottom - box.top) / 2.0;
    cairo_new_path(cr_);
    if (rx > 0.0 && ry > 0.0) {
        cairo_save(cr_);
        cairo_translate(cr_, box.left + rx + o, box.top + ry + o);
        cairo_scale(cr_, rx, ry);
        cairo_arc(cr_, 0.0, 0.0, 1.0, 0.0, 2.0 * std::numbers::pi);
        cairo_restore(cr_);
    }
    source(brush_);
    // fill_preserve keeps the path so the outline can be stroked over the fill.
    cairo_fill_preserve(cr_);
    source(pen_);
    cairo_stroke(cr_);
}

void CairoCanvas::rectangle(Rect box) {
    const double o = offset();
    // The size is right − left by bottom − top, so {0, 0, 10, 5} gives a 10 × 5 rectangle.
    cairo_rectangle(cr_, box.left + o, box.top + o, box.right - box.left, box.bottom - box.top);
    source(brush_);
    cairo_fill_preserve(cr_);
    source(pen_);
    cairo_stroke(cr_);
}

// Size and weight go back to the defaults, as the Canvas contract says for setFont.
void CairoCanvas::setFont(Font font) {
    font_ = font;
    pixels_ = defaultPixels_;
    bold_ = false;
    applyFont();
}

void CairoCanvas::setFontSize(int pixels, bool bold) {
    pixels_ = std::max(pixels, 1);
    bold_ = bold;
    applyFont();
}

void CairoCanvas::setTextAlign(HAlign horizontal, VAlign vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
}

// Text 40 units wide, centred at x = 100, starts at 80. Baseline moves the text up by pango's
// baseline, which is in pango units and so divided by PANGO_SCALE. Top leaves y as it is.
void CairoCanvas::textOut(Point p, std::string_view text) {
    setText(text);
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout_, &width, &height);
    double x = p.x, y = p.y;
    if (horizontal_ == HAlign::Centre) x -= width / 2.0;
    if (horizontal_ == HAlign::Right) x -= width;
    if (vertical_ == VAlign::Baseline) y -= static_cast<double>(pango_layout_get_baseline(layout_)) / PANGO_SCALE;
    if (vertical_ == VAlign::Bottom) y -= height;
    source(textColour_);
    cairo_move_to(cr_, x, y);
    pango_cairo_show_layout(cr_, layout_);
    // Clears the current point left by move_to, so it cannot join the next path.
    cairo_new_path(cr_);
}

void CairoCanvas::drawImage(const Image& image, Point p, bool inverted) {
    const auto* own = dynamic_cast<const CairoImage*>(&image);
    // An image that is not a CairoImage is ignored.
    if (!own) return;
    cairo_set_source_surface(cr_, own->surface(inverted), p.x, p.y);
    cairo_paint(cr_);
}

// The smaller of the two ratios keeps the proportions: a 2400 × 3200 canvas and an 800 × 600
// logical size give min(3, 5.33) = 3. Repeated calls multiply both the cairo matrix and scale_. A
// size that is not positive is ignored.
void CairoCanvas::fitLogicalSize(Size logical) {
    if (logical.width <= 0 || logical.height <= 0) return;
    const double scale = std::min(static_cast<double>(size_.width) / logical.width,
                                  static_cast<double>(size_.height) / logical.height);
    cairo_scale(cr_, scale, scale);
    scale_ *= scale;
    // The layout must take up the new matrix, or text would be laid out for the old scale.
    pango_cairo_update_layout(cr_, layout_);
}

}  // namespace korvelin::ui::cairo
