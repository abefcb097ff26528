/*
 * Replays map shapes onto a ui::Canvas. The font, text colour and white brush are set once; then
 * each shape sets only the pen or alignment it needs and draws, with sizes taken from the style so
 * paper can scale them. Small helpers translate the map's colour, point and alignment types to the
 * canvas's.
 */
#include "map/paint/map_paint.h"

namespace korvelin {

namespace {

ui::Rgb rgb(MapColour c) { return {c.red, c.green, c.blue}; }
ui::Point point(PixelPoint p) { return {p.x, p.y}; }
// A square box of side twice the radius: radius 4 at (10, 20) gives 6, 16, 14, 24.
ui::Rect around(PixelPoint p, int radius) { return {p.x - radius, p.y - radius, p.x + radius, p.y + radius}; }

ui::HAlign hAlign(LabelAlignH h) {
    switch (h) {
        case LabelAlignH::Left:
            return ui::HAlign::Left;
        case LabelAlignH::Centre:
            return ui::HAlign::Centre;
        case LabelAlignH::Right:
            return ui::HAlign::Right;
    }
    return ui::HAlign::Left;
}

ui::VAlign vAlign(LabelAlignV v) {
    switch (v) {
        case LabelAlignV::Top:
            return ui::VAlign::Top;
        case LabelAlignV::Baseline:
            return ui::VAlign::Baseline;
        case LabelAlignV::Bottom:
            return ui::VAlign::Bottom;
    }
    return ui::VAlign::Top;
}

}  // namespace

void paintMapShapes(ui::Canvas& canvas, const std::vector<MapShape>& shapes, const MapPaintStyle& style) {
    canvas.setFont(ui::Font::Default);
    if (style.labelPixels > 0) canvas.setFontSize(style.labelPixels, false);
    canvas.setTextColour(ui::kBlack);
    // The brush is set once for all shapes: both rings and dots are filled with it, and drawing
    // labels does not change it.
    canvas.setBrush(ui::kWhite);
    for (const MapShape& shape : shapes) {
        switch (shape.kind) {
            case MapShape::Kind::Ring:
                // White inside (the brush): it also covers what earlier drawing left there.
                canvas.setPen(style.lineWidth, rgb(shape.colour));
                canvas.ellipse(around(shape.at, style.ringRadius));
                break;
            case MapShape::Kind::Dot:
                canvas.setPen(style.lineWidth, rgb(shape.colour));
                canvas.ellipse(around(shape.at, style.dotRadius));
                break;
            case MapShape::Kind::Label:
                // Alignment is set for every label, since each may ask for a different one.
                canvas.setTextAlign(hAlign(shape.alignH), vAlign(shape.alignV));
                canvas.textOut(point(shape.at), shape.text);
                break;
            case MapShape::Kind::Line:
                canvas.setPen(style.lineWidth, rgb(shape.colour));
                canvas.moveTo(point(shape.at));
                canvas.lineTo(point(shape.to));
                break;
        }
    }
}

}  // namespace korvelin
