#include "storage/bitmap_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <variant>
#include <vector>

#include "storage/io_error.h"
#include "storage/regular_file.h"

namespace korvelin {

namespace {

constexpr std::uint64_t kFileHeaderSize = 14;
constexpr std::uint64_t kInfoHeaderSize = 40;

class LittleEndian {
public:
    explicit LittleEndian(const std::vector<unsigned char>& bytes) : bytes_(bytes) {}
    std::uint32_t u32(std::size_t at) const {
        return static_cast<std::uint32_t>(bytes_[at]) | static_cast<std::uint32_t>(bytes_[at + 1]) << 8 |
               static_cast<std::uint32_t>(bytes_[at + 2]) << 16 |
               static_cast<std::uint32_t>(bytes_[at + 3]) << 24;
    }
    std::uint16_t u16(std::size_t at) const {
        return static_cast<std::uint16_t>(bytes_[at] | bytes_[at + 1] << 8);
    }

private:
    const std::vector<unsigned char>& bytes_;
};

// Reads exactly `count` bytes at `offset`; the caller has checked they lie in the file.
std::vector<unsigned char> readAt(const FileDescriptor& file, const std::string& path, std::uint64_t offset,
                                  std::uint64_t count) {
    std::vector<unsigned char> bytes(count);
    std::uint64_t done = 0;
    while (done < count) {
        const ssize_t got =
            ::pread(file.get(), bytes.data() + done, count - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) throw IoError(ioerr::kReadError, path);
        done += static_cast<std::uint64_t>(got);
    }
    return bytes;
}

PictureFile fail(const char* message) { return PictureFile{std::nullopt, message}; }

// Where the parts of a bitmap lie and how its pixels are packed.
struct BitmapLayout {
    int bitsPerPixel = 0;
    std::int32_t width = 0, height = 0;
    bool topDown = false;  // rows stored from the top down (a negative height)
    std::uint64_t colours = 0;       // entries of the colour table
    std::uint64_t tableOffset = 0;   // the colour table follows the headers
    std::uint64_t pixelOffset = 0;   // the pixels follow the colour table
    std::uint64_t rowSize = 0;       // bytes per row, a multiple of 4
};

// The layout from the headers of a file of `length` bytes, or the message that refuses
// it. Every part must lie inside the file.
std::variant<BitmapLayout, const char*> readLayout(const FileDescriptor& file, const std::string& path,
                                                   std::uint64_t length) {
    // The information header's size, at file offset 14.
    if (length < kFileHeaderSize + 4) return kNotWindows3Bitmap;
    const std::vector<unsigned char> sizeField = readAt(file, path, kFileHeaderSize, 4);
    if (LittleEndian(sizeField).u32(0) != kInfoHeaderSize) return kNotWindows3Bitmap;
    if (length < kFileHeaderSize + kInfoHeaderSize) return kCannotCreateBitmap;

    const std::vector<unsigned char> header = readAt(file, path, kFileHeaderSize, kInfoHeaderSize);
    const LittleEndian h(header);
    BitmapLayout layout;
    layout.bitsPerPixel = h.u16(14);
    if (layout.bitsPerPixel != 1 && layout.bitsPerPixel != 4 && layout.bitsPerPixel != 8)
        return kCannotCreateBitmap;
    layout.width = static_cast<std::int32_t>(h.u32(4));
    const auto storedHeight = static_cast<std::int32_t>(h.u32(8));
    layout.topDown = storedHeight < 0 && storedHeight != INT32_MIN;
    layout.height = layout.topDown ? -storedHeight : storedHeight;
    const std::uint32_t compression = h.u32(16);
    if (layout.width < 1 || layout.height < 1 || layout.width > kLargestPictureSide ||
        layout.height > kLargestPictureSide || compression != 0 ||
        static_cast<std::uint64_t>(layout.width) * static_cast<std::uint64_t>(layout.height) > kLargestPicturePixels)
        return kCannotCreateBitmap;

    // The colour table has 2^bpp entries, or fewer when the header's colours-used count
    // says so.
    const std::uint64_t fullTable = std::uint64_t{1} << layout.bitsPerPixel;
    const std::uint32_t coloursUsed = h.u32(32);
    layout.colours = coloursUsed > 0 && coloursUsed < fullTable ? coloursUsed : fullTable;
    layout.tableOffset = kFileHeaderSize + kInfoHeaderSize;
    layout.pixelOffset = layout.tableOffset + 4 * layout.colours;
    layout.rowSize =
        ((static_cast<std::uint64_t>(layout.width) * static_cast<std::uint64_t>(layout.bitsPerPixel) + 31) / 32) * 4;
    if (layout.pixelOffset + layout.rowSize * static_cast<std::uint64_t>(layout.height) > length)
        return kCannotCreateBitmap;
    return layout;
}

// The colours of the table (each entry is blue, green, red, unused), filled up to 2^bpp
// entries with its last colour, so that an index past a short table shows that colour.
std::vector<BitmapColour> palette(const std::vector<unsigned char>& table, const BitmapLayout& layout) {
    std::vector<BitmapColour> colours;
    colours.reserve(layout.colours);
    for (std::uint64_t i = 0; i < layout.colours; ++i)
        colours.push_back({table[4 * i + 2], table[4 * i + 1], table[4 * i]});
    const BitmapColour last = colours.back();
    colours.resize(std::size_t{1} << layout.bitsPerPixel, last);
    return colours;
}

// One colour index per pixel, the top row first.
std::vector<std::uint8_t> unpackPixels(const std::vector<unsigned char>& pixels, const BitmapLayout& layout) {
    const int width = layout.width, height = layout.height, bitsPerPixel = layout.bitsPerPixel;
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const unsigned mask = (1u << bitsPerPixel) - 1;
    for (int y = 0; y < height; ++y) {
        // Rows are stored from the bottom up unless the height is negative.
        const int row = layout.topDown ? y : height - 1 - y;
        const unsigned char* source = pixels.data() + static_cast<std::size_t>(row) * layout.rowSize;
        std::uint8_t* target = indices.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) {
            const std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(bitsPerPixel);
            const unsigned shift = 8u - static_cast<unsigned>(bitsPerPixel) - static_cast<unsigned>(bit % 8);
            target[x] = static_cast<std::uint8_t>((source[bit / 8] >> shift) & mask);
        }
    }
    return indices;
}

}  // namespace

PictureFile readPictureFile(const std::string& path) {
    // Read-only (a read-only home is fine).
    const OpenedFile opened = openWithoutWaiting(path, O_RDONLY);
    if (opened.outcome != OpenedFile::Outcome::Regular) return fail(kCannotOpenBitmap);
    const std::variant<BitmapLayout, const char*> read = readLayout(opened.file, path, opened.sizeBytes);
    if (const auto* refusal = std::get_if<const char*>(&read)) return fail(*refusal);
    const BitmapLayout& layout = std::get<BitmapLayout>(read);

    BitmapPicture bitmap;
    bitmap.width = layout.width;
    bitmap.height = layout.height;
    bitmap.palette = palette(readAt(opened.file, path, layout.tableOffset, 4 * layout.colours), layout);
    bitmap.indices = unpackPixels(
        readAt(opened.file, path, layout.pixelOffset, layout.rowSize * static_cast<std::uint64_t>(layout.height)),
        layout);
    return PictureFile{std::move(bitmap), {}};
}

}  // namespace korvelin
