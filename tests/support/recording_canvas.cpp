/*
 * Records each drawing call as one text line in ops_. The describe helpers turn points, colours
 * and boxes into "x,y", "r,g,b" and "l,t-r,b". textOut also keeps the bare text in texts_. Text is
 * measured as a character count times charWidth_. After setFontSize, that width is scaled by the
 * size asked for over fontHeight_, and setFont drops the size again.
 */
#include "support/recording_canvas.h"

namespace korvelin::test {

std::string describe(ui::Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

std::string describe(ui::Rgb colour) {
    return std::to_string(colour.red) + "," + std::to_string(colour.green) + "," +
           std::to_string(colour.blue);
}

std::string describe(ui::Rect box) {
    return describe(ui::Point{box.left, box.top}) + "-" + describe(ui::Point{box.right, box.bottom});
}

int RecordingCanvas::textWidth(std::string_view text) const {
    const int width = static_cast<int>(text.size()) * charWidth_;
    // Integer arithmetic with charWidth_ 8 and fontHeight_ 16: "ABC" is 24. After setFontSize(32)
    // it is 24*32/16 = 48. The division truncates.
    return sizedHeight_ > 0 ? width * sizedHeight_ / fontHeight_ : width;
}

void RecordingCanvas::setPen(int width, ui::Rgb colour) {
    ops_.push_back("pen " + std::to_string(width) + " " + describe(colour));
}

void RecordingCanvas::setBrush(ui::Rgb colour) { ops_.push_back("brush " + describe(colour)); }

void RecordingCanvas::moveTo(ui::Point p) { ops_.push_back("moveTo " + describe(p)); }
void RecordingCanvas::lineTo(ui::Point p) { ops_.push_back("lineTo " + describe(p)); }

void RecordingCanvas::ellipse(ui::Rect box) { ops_.push_back("ellipse " + describe(box)); }
void RecordingCanvas::rectangle(ui::Rect box) { ops_.push_back("rectangle " + describe(box)); }

void RecordingCanvas::setFont(ui::Font font) {
    font_ = font;
    // Choosing a font drops any earlier setFontSize, so fontHeight() and textWidth go back to the
    // constructor's sizes.
    sizedHeight_ = 0;
    ops_.push_back(font == ui::Font::FixedPitch ? "font fixed" : "font default");
}

void RecordingCanvas::setFontSize(int pixels, bool bold) {
    // Sizes below 1 become 1. This keeps fontHeight() positive and stops textWidth falling back to
    // the unscaled width, which would happen at 0.
    sizedHeight_ = pixels < 1 ? 1 : pixels;
    ops_.push_back("fontSize " + std::to_string(sizedHeight_) + (bold ? " bold" : " regular"));
}

void RecordingCanvas::setTextColour(ui::Rgb colour) { ops_.push_back("textColour " + describe(colour)); }

void RecordingCanvas::setTextAlign(ui::HAlign horizontal, ui::VAlign vertical) {
    // The arrays are indexed by the enums' values, so their order has to follow the order of the
    // HAlign and VAlign values.
    static const char* const kH[] = {"left", "centre", "right"};
    static const char* const kV[] = {"top", "baseline", "bottom"};
    ops_.push_back(std::string("align ") + kH[static_cast<int>(horizontal)] + " " +
                   kV[static_cast<int>(vertical)]);
}

void RecordingCanvas::textOut(ui::Point p, std::string_view text) {
    ops_.push_back("text " + describe(p) + " " + std::string(text));
    // texts_ keeps just the string, without position, so tests can compare the written text apart
    // from layout.
    texts_.emplace_back(text);
}

void RecordingCanvas::drawImage(const ui::Image& image, ui::Point p, bool inverted) {
    const ui::Size s = image.size();
    ops_.push_back("image " + std::to_string(s.width) + "x" + std::to_string(s.height) + " at " +
                   describe(p) + (inverted ? " inverted" : " straight"));
}

void RecordingCanvas::fitLogicalSize(ui::Size logical) {
    ops_.push_back("fit " + std::to_string(logical.width) + "x" + std::to_string(logical.height));
}

}  // namespace korvelin::test
