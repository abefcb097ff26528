#pragma once
// Drawing on a window or a printer page: solid pens, brushes, lines, ellipses,
// rectangles, aligned text in two fonts and images. Coordinates are device pixels (client pixels of a window,
// device units of a page), x to the right and y downwards.

#include <cstdint>
#include <string_view>
#include <vector>

namespace korvelin::ui {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// Left, top, right and bottom edges, all inclusive.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

enum class HAlign { Left, Centre, Right };
// The device's default font, or a fixed-pitch one in which columns of text line up.
enum class Font { Default, FixedPitch };
enum class VAlign { Top, Baseline, Bottom };

// A picture decoded from a device-independent bitmap: one palette index per pixel,
// rows from the top down.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Rgb> palette;
    std::vector<std::uint8_t> indices;  // width × height, row after row
};

// A picture made for the display from a Bitmap; the toolkit makes it.
class Image {
public:
    virtual ~Image() = default;
    virtual Size size() const = 0;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    // The drawable area in device pixels.
    virtual Size size() const = 0;
    // Height of a line of text in the current font (the default font until setFont).
    virtual int fontHeight() const = 0;
    // Width of `text` in the current font, in device pixels (the text extent).
    virtual int textWidth(std::string_view text) const = 0;

    // A solid pen; width in device pixels (0 counts as 1).
    virtual void setPen(int width, Rgb colour) = 0;
    // The fill of ellipses and rectangles; white until it is set.
    virtual void setBrush(Rgb colour) = 0;
    virtual void moveTo(Point p) = 0;
    // A line with the current pen from the current position to `p`, which becomes current.
    virtual void lineTo(Point p) = 0;
    // An ellipse inside `box`, outlined with the pen and filled with the brush.
    virtual void ellipse(Rect box) = 0;
    // The rectangle `box`, outlined with the pen and filled with the brush.
    virtual void rectangle(Rect box) = 0;

    virtual void setFont(Font font) = 0;
    // The current font at a height of `pixels` device pixels (its em size), bold or
    // regular, until the next setFont, which gives back the font's own size.
    virtual void setFontSize(int pixels, bool bold) = 0;
    // The colour of text; black until it is set.
    virtual void setTextColour(Rgb colour) = 0;
    virtual void setTextAlign(HAlign horizontal, VAlign vertical) = 0;
    // Text in the current font and text colour, placed at `p` by the text alignment,
    // on a transparent background. The text is in the program's single-byte character set.
    virtual void textOut(Point p, std::string_view text) = 0;

    // Copies the image with its top left corner at `p`; inverted turns every colour.
    virtual void drawImage(const Image& image, Point p, bool inverted) = 0;

    // From now on, drawing of an area `logical` pixels large is scaled to fit the
    // canvas, keeping its proportions (a window's drawing on a printer page).
    virtual void fitLogicalSize(Size logical) = 0;
};

}  // namespace korvelin::ui
