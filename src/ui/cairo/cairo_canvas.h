#pragma once
// The canvas on a cairo context: a PDF page or a picture in memory, with pango laying
// out the text. The fonts are named, so output looks the same on every machine: DejaVu
// Sans for the default font and DejaVu Sans Mono for the fixed-pitch one.

#include <memory>
#include <string>
#include <unordered_map>

#include "ui/canvas.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _PangoLayout PangoLayout;

namespace korvelin::ui::cairo {

inline constexpr const char* kSansFamily = "DejaVu Sans";
inline constexpr const char* kMonoFamily = "DejaVu Sans Mono";

// A picture for drawImage, made from a Bitmap (an RGB image surface).
class CairoImage final : public Image {
public:
    explicit CairoImage(const Bitmap& bitmap);
    ~CairoImage() override;
    CairoImage(const CairoImage&) = delete;
    CairoImage& operator=(const CairoImage&) = delete;
    Size size() const override { return size_; }
    cairo_surface_t* surface(bool inverted) const;

private:
    Size size_;
    cairo_surface_t* straight_ = nullptr;
    cairo_surface_t* inverted_ = nullptr;
};

class CairoCanvas final : public Canvas {
public:
    // Draws with `context` (not owned) on an area of `size` device units; the default
    // font is `fontPixels` units high.
    CairoCanvas(cairo_t* context, Size size, int fontPixels);
    ~CairoCanvas() override;
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;

    Size size() const override { return size_; }
    int fontHeight() const override;
    int textWidth(std::string_view text) const override;
    void setPen(int width, Rgb colour) override;
    void setBrush(Rgb colour) override { brush_ = colour; }
    void moveTo(Point p) override { position_ = p; }
    void lineTo(Point p) override;
    void ellipse(Rect box) override;
    void rectangle(Rect box) override;
    // Nothing: see the definition.
    void setFont(Font font) override;
    void setFontSize(int pixels, bool bold) override;
    void setTextColour(Rgb colour) override { textColour_ = colour; }
    void setTextAlign(HAlign horizontal, VAlign vertical) override;
    void textOut(Point p, std::string_view text) override;
    void drawImage(const Image& image, Point p, bool inverted) override;
    void fitLogicalSize(Size logical) override;

private:
    void applyFont();
    void setText(std::string_view text) const;
    void source(Rgb colour);
    // Half a unit for odd pen widths, so 1-unit lines cover whole pixels of a picture.
    double offset() const { return penWidth_ % 2 == 1 ? 0.5 : 0.0; }

    // The font as a key of the measurements below.
    std::string fontKey() const;

    cairo_t* cr_;
    Size size_;
    // Widths of texts (after the font's key) and line heights, measured once: a page of
    // tables measures the same numbers many times.
    mutable std::unordered_map<std::string, int> widths_;
    mutable std::unordered_map<std::string, int> heights_;
    PangoLayout* layout_;
    int defaultPixels_;
    Font font_ = Font::Default;
    int pixels_;
    bool bold_ = false;
    double scale_ = 1.0;  // of fitLogicalSize
    int penWidth_ = 1;
    Rgb pen_ = kBlack;
    Rgb brush_ = kWhite;
    Rgb textColour_ = kBlack;
    Point position_;
    HAlign horizontal_ = HAlign::Left;
    VAlign vertical_ = VAlign::Top;
};

}  // namespace korvelin::ui::cairo
