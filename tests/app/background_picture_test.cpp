/*
 * Checks readPictureFile, which turns a Windows bitmap file into either a bitmap or no bitmap and
 * a message. A bitmap holds a width, a height, one palette index per pixel listed from the top row
 * down, and a palette. Each test builds bytes with pictureFile and may patch a little-endian
 * 32-bit header field with withField32; it then writes the bytes through the fixture's read and
 * inspects the result. The offsets used are 10 (pixel offset), 18 (width), 22 (height) and 46
 * (colours used), counted from the start of the 14-byte file header. A header size that is missing
 * or not 40 gives kNotWindows3Bitmap, a path that cannot be opened gives kCannotOpenBitmap, and
 * every other refusal here gives kCannotCreateBitmap.
 */
#include "storage/bitmap_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/app_fixture.h"

namespace korvelin {
namespace {

using test::pictureFile;
using test::PictureShape;

class PictureFileTest : public ::testing::Test {
protected:
    // Every call writes under the same name, so each case replaces the previous case's file in the
    // fixture's temporary directory.
    PictureFile read(const std::vector<unsigned char>& bytes) {
        home.writeBytes("KORVELIN.BMP", bytes);
        return readPictureFile(home.file("KORVELIN.BMP"));
    }
    test::TempDir home;
};

// Takes the vector by value and returns the patched copy, so calls nest as in
// withField32(withField32(b, 18, w), 22, h). Bytes at to at+3 must already exist, because
// operator[] does no bounds check.
std::vector<unsigned char> withField32(std::vector<unsigned char> bytes, std::size_t at,
                                       std::uint32_t value) {
    // Writes the least significant byte first: 16385 (0x4001) becomes 01 40 00 00, and -2 cast to
    // uint32 becomes FE FF FF FF.
    for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
    return bytes;
}

// The 17-byte file ends one byte before the 4-byte header size at offset 14 is complete, since
// that field needs 18 bytes. 0x80000000 read as a signed height is -2147483648, whose magnitude
// has no int32. -16385 is a top-down height one row past 16384. 16384 × 16384 stays within each
// side's limit, but the file holds far fewer pixel bytes. 65540 is 4 in its low 16 bits, yet the
// case expects a refusal.
TEST_F(PictureFileTest, DamagedOrUnsuitablePicturesGiveTheirMessage) {
    const struct {
        const char* name;
        std::vector<unsigned char> bytes;
        const char* message;
    } cases[] = {
        {"older 12-byte header", pictureFile({.headerSize = 12}), kNotWindows3Bitmap},
        {"108-byte header", pictureFile({.headerSize = 108}), kNotWindows3Bitmap},
        {"empty file", {}, kNotWindows3Bitmap},
        {"ends before the header size", std::vector<unsigned char>(17, 0), kNotWindows3Bitmap},
        {"ends inside the header", pictureFile({.cutBytes = pictureFile({}).size() - 30}),
         kCannotCreateBitmap},
        {"24 bits per pixel", pictureFile({.bitsPerPixel = 24}), kCannotCreateBitmap},
        {"16 bits per pixel", pictureFile({.bitsPerPixel = 16}), kCannotCreateBitmap},
        {"2 bits per pixel", pictureFile({.bitsPerPixel = 2}), kCannotCreateBitmap},
        {"0 bits per pixel", pictureFile({.bitsPerPixel = 0}), kCannotCreateBitmap},
        {"run-length compressed", pictureFile({.compression = 1}), kCannotCreateBitmap},
        {"pixels cut short by one byte", pictureFile({.cutBytes = 1}), kCannotCreateBitmap},
        {"colour table cut short", pictureFile({.width = 0, .height = 0, .cutBytes = 10}),
         kCannotCreateBitmap},
        {"zero width", pictureFile({.width = 0}), kCannotCreateBitmap},
        {"zero height", pictureFile({.height = 0}), kCannotCreateBitmap},
        {"the most negative height", withField32(pictureFile({}), 22, 0x80000000u), kCannotCreateBitmap},
        {"top-down rows beyond 16384", withField32(pictureFile({}), 22, static_cast<std::uint32_t>(-16385)),
         kCannotCreateBitmap},
        {"width over 16384", withField32(pictureFile({}), 18, 16385), kCannotCreateBitmap},
        {"height over 16384", withField32(pictureFile({}), 22, 16385), kCannotCreateBitmap},
        {"huge size in a small file", withField32(withField32(pictureFile({}), 18, 16384), 22, 16384),
         kCannotCreateBitmap},
        {"width beyond 16 bits", withField32(pictureFile({}), 18, 65536 + 4), kCannotCreateBitmap},
    };
    // Each case is checked for both the missing bitmap and the exact message, with its name
    // attached to any failure.
    for (const auto& c : cases) {
        const PictureFile result = read(c.bytes);
        EXPECT_FALSE(result.bitmap) << c.name;
        EXPECT_EQ(result.message, c.message) << c.name;
    }
}

// The first call runs before anything is written, so the file is missing. The second call names a
// directory, which opens no file either.
TEST_F(PictureFileTest, AMissingFileOrADirectoryCannotBeOpened) {
    EXPECT_EQ(readPictureFile(home.file("KORVELIN.BMP")).message, kCannotOpenBitmap);
    std::filesystem::create_directory(home.file("DIR.BMP"));
    EXPECT_EQ(readPictureFile(home.file("DIR.BMP")).message, kCannotOpenBitmap);
}

TEST_F(PictureFileTest, AnEightBitPictureIsReadFromTheBottomRowUp) {
    // 3 × 2 pixels: rows of 4 bytes (3 pixels and one byte of padding); the file's first
    // row (bytes 0, 1, 2) is the picture's bottom row.
    const PictureFile result = read(pictureFile({.width = 3, .height = 2}));
    ASSERT_TRUE(result.bitmap);
    EXPECT_EQ(result.bitmap->width, 3);
    EXPECT_EQ(result.bitmap->height, 2);
    // Indices come top row first. The file's second row, bytes 4, 5 and 6 (byte 3 is padding),
    // comes before its first row, bytes 0, 1 and 2. Padding byte 7 never appears.
    EXPECT_EQ(result.bitmap->indices, (std::vector<std::uint8_t>{4, 5, 6, 0, 1, 2}));
    // An 8-bit picture here gets a palette of 256 entries.
    ASSERT_EQ(result.bitmap->palette.size(), 256u);
    EXPECT_EQ(result.bitmap->palette[5], (BitmapColour{15, 10, 5})) << "entries are blue, green, red";
}

TEST_F(PictureFileTest, OneAndFourBitPixelsAreUnpackedHighBitsFirst) {
    // One row; its bytes are 0, 1, 2, 3.
    const PictureFile four = read(pictureFile({.width = 5, .height = 1, .bitsPerPixel = 4}));
    ASSERT_TRUE(four.bitmap);
    // Width 5 at 4 bits uses bytes 0 and 1 and the high half of byte 2. The nibbles are 0, 0, then
    // 0, 1 (byte 1 is 0x01), then 0, which shows that the high nibble comes first.
    EXPECT_EQ(four.bitmap->indices, (std::vector<std::uint8_t>{0, 0, 0, 1, 0}));
    // 4 bits per pixel gives a palette of 16 entries.
    EXPECT_EQ(four.bitmap->palette.size(), 16u);

    const PictureFile one = read(pictureFile({.width = 10, .height = 1, .bitsPerPixel = 1}));
    ASSERT_TRUE(one.bitmap);
    // Ten 1-bit pixels read all of byte 0 and the two high bits of byte 1 (00000001), which are
    // zero. The set low bit lies past the width.
    EXPECT_EQ(one.bitmap->indices, (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Width 16 at 1 bit takes 2 bytes per row, padded to 4, so the top row starts at byte 4.
    const PictureFile oneSecondRow = read(pictureFile({.width = 16, .height = 2, .bitsPerPixel = 1}));
    ASSERT_TRUE(oneSecondRow.bitmap);
    // Bottom row bytes 0, 1; top row bytes 4, 5 = 00000100 00000101.
    EXPECT_EQ(std::vector<std::uint8_t>(oneSecondRow.bitmap->indices.begin(),
                                        oneSecondRow.bitmap->indices.begin() + 16),
              (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1}));
}

TEST_F(PictureFileTest, TopDownRowsAndShortColourTablesAreRead) {
    // A negative height: the file's first row is the picture's top row.
    const PictureFile topDown =
        read(withField32(pictureFile({.width = 3, .height = 2}), 22, static_cast<std::uint32_t>(-2)));
    ASSERT_TRUE(topDown.bitmap);
    // A height of -2 marks top-down rows, yet the reported height is positive.
    EXPECT_EQ(topDown.bitmap->height, 2);
    // With top-down rows the indices keep file order, the reverse of the bottom-up case above.
    EXPECT_EQ(topDown.bitmap->indices, (std::vector<std::uint8_t>{0, 1, 2, 4, 5, 6}));

    // A colours-used count of 8: the table holds 8 entries and the pixels follow them.
    std::vector<unsigned char> bytes = withField32(pictureFile({.width = 3, .height = 2}), 14 + 32, 8);
    // The colour table starts after the 14-byte file header and the 40-byte info header, at byte
    // 54.
    const std::size_t table = 14 + 40;
    // Removes entries 8 to 255 at 4 bytes each, which is bytes 86 up to 1078, so the pixels now
    // start at byte 86.
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(table + 4 * 8),
                bytes.begin() + static_cast<std::ptrdiff_t>(table + 4 * 256));
    const PictureFile shortTable = read(bytes);
    ASSERT_TRUE(shortTable.bitmap) << shortTable.message;
    EXPECT_EQ(shortTable.bitmap->indices, (std::vector<std::uint8_t>{4, 5, 6, 0, 1, 2}));
    // The palette is still 256 entries long, and entry 5 matches the one read from a full table.
    ASSERT_EQ(shortTable.bitmap->palette.size(), 256u);
    EXPECT_EQ(shortTable.bitmap->palette[5], (BitmapColour{15, 10, 5}));
}

TEST_F(PictureFileTest, TheFileHeaderPixelOffsetIsNotConsulted) {
    // Byte offset 10 gets 9999, far past the end of the file. The indices still match the
    // unpatched picture, so the pixels are taken right after the colour table.
    std::vector<unsigned char> bytes = withField32(pictureFile({.width = 3, .height = 2}), 10, 9999);
    const PictureFile result = read(bytes);
    ASSERT_TRUE(result.bitmap);
    EXPECT_EQ(result.bitmap->indices, (std::vector<std::uint8_t>{4, 5, 6, 0, 1, 2}));
}

// More than 64 megapixels is refused even when the file really holds all the pixels (a
// sparse file here, so the test writes almost nothing): 16384 x 4097 1-bit pixels.
TEST_F(PictureFileTest, MoreThan64MegapixelsIsRefused) {
    // 16384 × 4096 is 67,108,864, equal to kLargestPicturePixels as checked below. 4097 rows is
    // 16,384 pixels more.
    for (const int height : {4097, 4096}) {
        // Width and height 0 give a header and colour table with no pixel bytes. The real size is
        // patched in on the next line.
        std::vector<unsigned char> head = pictureFile({.width = 0, .height = 0, .bitsPerPixel = 1});
        head = withField32(withField32(head, 18, 16384), 22, static_cast<std::uint32_t>(height));
        home.writeBytes("KORVELIN.BMP", head);
        // Each 1-bit row of 16384 pixels is 2048 bytes, already a multiple of 4, so there is no
        // padding. The file is extended with zero bytes to hold exactly every row.
        std::filesystem::resize_file(home.file("KORVELIN.BMP"), head.size() + 16384 / 8 * static_cast<std::size_t>(height));
        const PictureFile result = readPictureFile(home.file("KORVELIN.BMP"));
        if (height == 4097) {
            EXPECT_FALSE(result.bitmap);
            EXPECT_EQ(result.message, kCannotCreateBitmap);
        } else {  // exactly 64 megapixels is read
            ASSERT_TRUE(result.bitmap) << result.message;
            EXPECT_EQ(result.bitmap->indices.size(), kLargestPicturePixels);
        }
    }
}

}  // namespace
}  // namespace korvelin
