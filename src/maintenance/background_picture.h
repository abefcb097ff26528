#pragma once
// The main window's background picture shipped with the program: a calm sky over a
// faint aeronautical-chart grid, as an uncompressed 8-bit Windows bitmap ("KORVELIN.BMP").

#include <vector>

namespace korvelin {

// The whole bitmap file: 14-byte file header, 40-byte information header, 256-entry
// colour table (blue, green, red, 0), then the pixel rows bottom-up, each padded to a
// multiple of 4 bytes. The pixels start at byte 1078.
std::vector<unsigned char> makeBackgroundPicture(int width, int height);

}  // namespace korvelin
