#pragma once
// The main window's background picture: an uncompressed device-independent bitmap with a
// 40-byte information header and at most 8 bits per pixel, decoded to colour indices and
// a colour table (the window makes its picture of those). Every size and offset is
// checked against the file's real length before it is used, so a damaged file gives one
// of the three messages and never a read outside the file.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvelin {

inline constexpr const char* kCannotOpenBitmap = "Cannot open bitmap file";
inline constexpr const char* kNotWindows3Bitmap = "Not a Windows 3.0 bitmap file";
inline constexpr const char* kCannotCreateBitmap = "Unable to create Windows 3.0 bitmap from file";

// Pictures wider or higher than this are refused.
inline constexpr int kLargestPictureSide = 16384;
// Nor more than 64 megapixels in all (a 16384 x 16384 picture would take 256 MB).
inline constexpr std::uint64_t kLargestPicturePixels = 64ull * 1024 * 1024;

struct BitmapColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const BitmapColour&, const BitmapColour&) = default;
};

// A decoded picture: one index into `palette` per pixel, rows from the top down.
struct BitmapPicture {
    int width = 0;
    int height = 0;
    std::vector<BitmapColour> palette;
    std::vector<std::uint8_t> indices;  // width × height, row after row
};

struct PictureFile {
    std::optional<BitmapPicture> bitmap;
    std::string message;  // set when there is no bitmap
};

// Reads the picture at `path`. The file is opened read-only; a file that cannot be
// opened, or is no regular file, gives kCannotOpenBitmap. A read failure of
// the device is an IoError.
PictureFile readPictureFile(const std::string& path);

}  // namespace korvelin
