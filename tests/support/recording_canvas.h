#pragma once
// A canvas that writes down every drawing call as one short line, for tests:
//   "pen 1 0,0,190"  "brush 255,255,0"  "moveTo 10,20"  "lineTo 30,40"
//   "ellipse 0,0-34,34"  "rectangle 0,0-34,34"
//   "font fixed"  "fontSize 28 bold"  "textColour 255,0,0"  "align centre baseline"  "text 10,20 ABC"
//   "image 100x50 at 0,0 straight"  "fit 800x600"
// Text is measured as `charWidth` pixels a character and `fontHeight` a line, in
// either font; after setFontSize both scale with the size asked for.

#include <string>
#include <vector>

#include "ui/canvas.h"

namespace korvelin::test {

class RecordingCanvas final : public ui::Canvas {
public:
    explicit RecordingCanvas(ui::Size size = {800, 600}, int fontHeight = 16, int charWidth = 8)
        : size_(size), fontHeight_(fontHeight), charWidth_(charWidth) {}

    const std::vector<std::string>& ops() const { return ops_; }
    // Only the texts written, in order.
    std::vector<std::string> texts() const { return texts_; }
    ui::Font font() const { return font_; }
    void clear() {
        ops_.clear();
        texts_.clear();
    }

    ui::Size size() const override { return size_; }
    int fontHeight() const override { return sizedHeight_ > 0 ? sizedHeight_ : fontHeight_; }
    int textWidth(std::string_view text) const override;
    void setPen(int width, ui::Rgb colour) override;
    void setBrush(ui::Rgb colour) override;
    void moveTo(ui::Point p) override;
    void lineTo(ui::Point p) override;
    void ellipse(ui::Rect box) override;
    void rectangle(ui::Rect box) override;
    void setFont(ui::Font font) override;
    void setFontSize(int pixels, bool bold) override;
    void setTextColour(ui::Rgb colour) override;
    void setTextAlign(ui::HAlign horizontal, ui::VAlign vertical) override;
    void textOut(ui::Point p, std::string_view text) override;
    void drawImage(const ui::Image& image, ui::Point p, bool inverted) override;
    void fitLogicalSize(ui::Size logical) override;

private:
    ui::Size size_;
    int fontHeight_;
    int charWidth_;
    ui::Font font_ = ui::Font::Default;
    int sizedHeight_ = 0;  // from setFontSize; 0 for the font's own size
    std::vector<std::string> ops_;
    std::vector<std::string> texts_;
};

std::string describe(ui::Point p);
std::string describe(ui::Rgb colour);
std::string describe(ui::Rect box);

}  // namespace korvelin::test
