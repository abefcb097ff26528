/*
 * Builds an 8-bit paletted BMP in memory. A fixed 256-colour palette has three bands: a sky
 * gradient, a land gradient and a lighter tint of the sky for chart lines. Each pixel picks an
 * index from its position. Above a gently curved horizon it takes a sky shade, or a line shade
 * where onChartLine is true; below it takes a land shade. A 4x4 ordered dither mixes neighbouring
 * shades to hide banding. put16 and put32 write the header fields little-endian.
 */
#include "maintenance/background_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace korvelin {

namespace {

struct Rgb {
    double r, g, b;
};

// Linear interpolation: t = 0 gives a and t = 1 gives b.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Palette: 0..127 sky (zenith to horizon), 128..191 land (horizon to foreground),
// 192..255 the chart lines, a lighter tint of the sky.
constexpr int kSkyFirst = 0, kSkyCount = 128, kLandFirst = 128, kLandCount = 64, kLineFirst = 192,
              kLineCount = 64;
const Rgb kZenith{38, 82, 140}, kHorizonSky{214, 229, 240}, kHorizonLand{170, 184, 160},
    kForeground{92, 112, 96};

Rgb paletteColour(int index) {
    if (index < kLandFirst)
        return mix(kZenith, kHorizonSky, static_cast<double>(index - kSkyFirst) / (kSkyCount - 1));
    if (index < kLineFirst)
        return mix(kHorizonLand, kForeground, static_cast<double>(index - kLandFirst) / (kLandCount - 1));
    // The line band runs over the whole sky gradient and is then moved 20% toward white; index 192
    // has red 38 + (255 - 38) * 0.2 = 81.4.
    const Rgb sky = mix(kZenith, kHorizonSky, static_cast<double>(index - kLineFirst) / (kLineCount - 1));
    return mix(sky, Rgb{255, 255, 255}, 0.2);
}

// Writes the low byte first, as BMP fields are little-endian.
void put16(std::vector<unsigned char>& out, std::size_t at, std::uint32_t v) {
    out[at] = static_cast<unsigned char>(v & 0xFF);
    out[at + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}
void put32(std::vector<unsigned char>& out, std::size_t at, std::uint32_t v) {
    put16(out, at, v & 0xFFFF);
    put16(out, at + 2, v >> 16);
}

// 4 x 4 ordered dither threshold in [0, 1).
double bayer(int x, int y) {
    static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // The +0.5 centres each threshold in its cell: m = 0 gives 0.03125 and m = 15 gives 0.96875.
    return (m[y & 3][x & 3] + 0.5) / 16.0;
}

// True on the faint chart lines of the sky: a graticule, a compass rose and a dashed
// course line between two navaid symbols.
bool onChartLine(int x, int y, int width, int height) {
    // The compass rose is centred at 72% of the width and 34% of the height, with a radius of 20%
    // of the height.
    const double cx = width * 0.72, cy = height * 0.34, radius = height * 0.2;
    const double dx = x - cx, dy = y - cy, d = std::hypot(dx, dy);
    if (std::abs(d - radius) < 0.8 || std::abs(d - radius * 0.93) < 0.5) return true;
    if (d > radius * 0.93 && d < radius) {
        // Because y grows downward, atan2(dx, -dy) measures degrees clockwise from straight up: a
        // point directly right gives 90. Adding 360 moves the (-180, 180] range into positive
        // values for fmod.
        const double bearing = std::atan2(dx, -dy) * 180.0 / std::numbers::pi + 360.0;
        const double tick = std::fmod(bearing, 10.0);
        // Tick marks every 10 degrees, about 0.7 degrees wide, in the band between the two rings.
        if (tick < 0.35 || tick > 9.65) return true;
    }
    // Cross hairs inside the inner ring, leaving a small hole of 10% of the radius at the centre.
    if (d < radius * 0.93 && (std::abs(dx) < 0.6 || std::abs(dy) < 0.6) && d > radius * 0.1) return true;
    // The graticule lines fall every 160 pixels, including column 0 and row 0.
    if (x % 160 == 0 || y % 160 == 0) return true;
    // Course line from a navaid at the lower left to the rose's centre, dashed.
    const double ax = width * 0.18, ay = height * 0.52;
    const double vx = cx - ax, vy = cy - ay, len = std::hypot(vx, vy);
    // Projects the pixel onto the navaid-to-centre segment: t is 0 at the navaid and 1 at the
    // rose's centre.
    const double t = ((x - ax) * vx + (y - ay) * vy) / (len * len);
    if (t > 0.0 && t < 1.0) {
        const double off = std::abs((x - ax) * vy - (y - ay) * vx) / len;
        // The perpendicular distance comes from the cross product divided by the length. The
        // dashes repeat every 18 px along the line: 11 px drawn, 7 px skipped.
        if (off < 0.8 && std::fmod(t * len, 18.0) < 11.0) return true;
    }
    const double nx = x - ax, ny = y - ay;  // hexagon of the navaid symbol
    // A hexagon distance, with 0.866 taken as cos 30 degrees. Its outline of radius 9 px has flat
    // edges at top and bottom.
    const double hex = std::max({std::abs(ny), std::abs(ny) * 0.5 + std::abs(nx) * 0.866});
    return std::abs(hex - 9.0) < 0.7;
}

}  // namespace

std::vector<unsigned char> makeBackgroundPicture(int width, int height) {
    // Rounds each row up to a multiple of 4 bytes: a width of 641 gives (5128 + 31) / 32 * 4 =
    // 644.
    const std::size_t rowSize = (static_cast<std::size_t>(width) * 8 + 31) / 32 * 4;
    // The 14-byte file header, 40-byte information header and 1024-byte palette put the pixels at
    // byte 1078.
    const std::size_t pixelsAt = 14 + 40 + 4 * 256;
    // Zero-filling leaves the reserved fields and each palette entry's fourth byte at 0.
    std::vector<unsigned char> out(pixelsAt + rowSize * static_cast<std::size_t>(height), 0);
    out[0] = 'B', out[1] = 'M';
    put32(out, 2, static_cast<std::uint32_t>(out.size()));
    put32(out, 10, static_cast<std::uint32_t>(pixelsAt));
    put32(out, 14, 40);
    put32(out, 18, static_cast<std::uint32_t>(width));
    // A positive height makes the rows bottom-up.
    put32(out, 22, static_cast<std::uint32_t>(height));
    put16(out, 26, 1);  // planes
    put16(out, 28, 8);  // bits per pixel
    put32(out, 30, 0);  // no compression
    put32(out, 34, static_cast<std::uint32_t>(rowSize * static_cast<std::size_t>(height)));
    put32(out, 38, 2835);  // 72 dots per inch
    put32(out, 42, 2835);
    // Number of palette colours used; the next field's 0 marks all of them as important.
    put32(out, 46, 256);
    put32(out, 50, 0);
    for (int i = 0; i < 256; ++i) {
        const Rgb c = paletteColour(i);
        const std::size_t at = 54 + 4 * static_cast<std::size_t>(i);
        // Palette entries are stored blue, green, red.
        out[at] = static_cast<unsigned char>(std::lround(c.b));
        out[at + 1] = static_cast<unsigned char>(std::lround(c.g));
        out[at + 2] = static_cast<unsigned char>(std::lround(c.r));
    }
    const int horizon = height * 7 / 10;
    for (int y = 0; y < height; ++y) {  // y from the top
        // Flips rows, since y counts from the top but the file stores the bottom row first.
        unsigned char* row = out.data() + pixelsAt + rowSize * static_cast<std::size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            // A gently curved horizon.
            const double bend = 6.0 * std::cos((x - width / 2.0) / width * std::numbers::pi);
            const double skyT = std::clamp(y / (horizon - bend), 0.0, 1.0);
            const double d = bayer(x, y);
            int index;
            if (y < horizon - bend) {
                const double t = std::pow(skyT, 0.8);
                const int first = onChartLine(x, y, width, height) ? kLineFirst : kSkyFirst;
                const int count = first == kLineFirst ? kLineCount : kSkyCount;
                // Adding the threshold d in [0, 1) before truncating rounds up with a probability
                // equal to the fraction, which dithers between neighbouring shades; min keeps the
                // result inside the band.
                index = first + std::min(count - 1, static_cast<int>(t * (count - 1) + d));
            } else {
                // t runs from 0 at the horizon to 1 at the bottom row, and the square root makes
                // the land darken fastest just below the horizon.
                const double t = std::clamp((y - horizon + bend) / (height - horizon + bend), 0.0, 1.0);
                index = kLandFirst +
                        std::min(kLandCount - 1, static_cast<int>(std::sqrt(t) * (kLandCount - 1) + d));
            }
            row[x] = static_cast<unsigned char>(index);
        }
    }
    return out;
}

}  // namespace korvelin
