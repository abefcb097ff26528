/*
 * Serialises map shapes as an SVG text. mapSvg writes a header sized to the map, a title, a white
 * background rectangle and one group carrying the shared stroke width and font, then appends one
 * element per shape. Small helpers build each element by string concatenation, and every piece of
 * title or label text goes through xmlText, which escapes the XML specials and turns each other
 * Windows-1252 byte into UTF-8 as the pages show it.
 */
#include "map/map_svg.h"

#include <cstdio>

#include "codepage/windows1252.h"

namespace korvelin {

namespace {

// Windows-1252 text as XML character data or attribute text.
std::string xmlText(std::string_view text) {
    std::string out;
    for (const char byte : text) {
        switch (byte) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            // Escaping the double quote lets the same text sit inside a double-quoted attribute as
            // well as in element content.
            case '"':
                out += "&quot;";
                break;
            // The cast makes bytes from 0x80 up arrive as 128 to 255 rather than as negative char
            // values.
            default: {
                // As the pages show it; control characters are not allowed in XML 1.0 text.
                appendUtf8(out, windows1252ToShown(static_cast<unsigned char>(byte)));
            }
        }
    }
    return out;
}

std::string colourText(MapColour c) {
    char text[8];
    // Each component becomes two lowercase hex digits, so components 0 to 255 fill the buffer with
    // seven characters and the terminator: 255, 0, 128 gives #ff0080.
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.red, c.green, c.blue);
    return text;
}

std::string circle(const char* kind, PixelPoint at, int radius, MapColour colour) {
    return "<circle class=\"" + std::string(kind) + "\" cx=\"" + std::to_string(at.x) + "\" cy=\"" +
           std::to_string(at.y) + "\" r=\"" + std::to_string(radius) + "\" fill=\"#ffffff\" stroke=\"" +
           colourText(colour) + "\"/>\n";
}

std::string label(const MapShape& shape) {
    std::string text = "<text class=\"label\" x=\"" + std::to_string(shape.at.x) + "\" y=\"" +
                       std::to_string(shape.at.y) + "\"";
    // Left and Baseline add no attribute, leaving SVG's defaults of a start anchor and the
    // alphabetic baseline.
    if (shape.alignH == LabelAlignH::Centre) text += " text-anchor=\"middle\"";
    if (shape.alignH == LabelAlignH::Right) text += " text-anchor=\"end\"";
    if (shape.alignV == LabelAlignV::Top) text += " dominant-baseline=\"text-before-edge\"";
    if (shape.alignV == LabelAlignV::Bottom) text += " dominant-baseline=\"text-after-edge\"";
    return text + ">" + xmlText(shape.text) + "</text>\n";
}

std::string line(const MapShape& shape) {
    return "<line class=\"line\" x1=\"" + std::to_string(shape.at.x) + "\" y1=\"" +
           std::to_string(shape.at.y) + "\" x2=\"" + std::to_string(shape.to.x) + "\" y2=\"" +
           std::to_string(shape.to.y) + "\" stroke=\"" + colourText(shape.colour) + "\"/>\n";
}

}  // namespace

std::string mapSvg(const std::vector<MapShape>& shapes, MapSize size, std::string_view title) {
    const std::string width = std::to_string(size.width), height = std::to_string(size.height);
    // The viewBox matches width and height, so one user unit is one pixel and shape coordinates go
    // in unchanged.
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
        width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height + "\">\n";
    svg += "<title>" + xmlText(title) + "</title>\n";
    svg += "<rect width=\"" + width + "\" height=\"" + height + "\" fill=\"#ffffff\"/>\n";
    // Half-pixel offset: 1-pixel strokes on whole coordinates stay sharp.
    svg +=
        "<g transform=\"translate(0.5 0.5)\" stroke-width=\"1\" font-family=\"sans-serif\" "
        "font-size=\"13\">\n";
    // Shapes are appended in the order given, so a later one paints over an earlier one.
    for (const MapShape& shape : shapes) {
        switch (shape.kind) {
            case MapShape::Kind::Ring:
                svg += circle("ring", shape.at, kRingRadius, shape.colour);
                break;
            case MapShape::Kind::Dot:
                svg += circle("dot", shape.at, kDotRadius, shape.colour);
                break;
            case MapShape::Kind::Label:
                svg += label(shape);
                break;
            case MapShape::Kind::Line:
                svg += line(shape);
                break;
        }
    }
    svg += "</g>\n</svg>\n";
    return svg;
}

}  // namespace korvelin
