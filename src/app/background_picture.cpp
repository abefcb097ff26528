/*
 * Reads an uncompressed Windows bitmap with 1, 4 or 8 bits per pixel into a ui::Bitmap that holds
 * one palette index per pixel, top row first. readPictureFile opens and checks the file, then
 * reads the 40-byte information header through LittleEndian. It sizes the colour table and the
 * pixel rows from that header and checks both against the file length before readAt fetches them.
 * A file of the wrong shape comes back as a PictureFile holding only a message, while a read that
 * fails or ends early throws IoError instead.
 */
#include "app/background_picture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <vector>

#include "storage/io_error.h"

namespace korvelin {

namespace {

// The 14-byte file header itself is never read, so any pixel offset stored in it is ignored; the
// information header starts right after it.
constexpr std::uint64_t kFileHeaderSize = 14;
constexpr std::uint64_t kInfoHeaderSize = 40;

// Holds a reference, not a copy, so the vector must outlive it; each call assembles the bytes at
// `at` least significant first.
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

// Owns the descriptor and closes it on every return path of readPictureFile; copying is deleted so
// the descriptor is closed once.
class File {
public:
    explicit File(int fd) : fd_(fd) {}
    ~File() {
        if (fd_ >= 0) ::close(fd_);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// Reads exactly `count` bytes at `offset`; the caller has checked they lie in the file.
std::vector<unsigned char> readAt(const File& file, const std::string& path, std::uint64_t offset,
                                  std::uint64_t count) {
    std::vector<unsigned char> bytes(count);
    std::uint64_t done = 0;
    while (done < count) {
        const ssize_t got =
            ::pread(file.fd(), bytes.data() + done, count - done, static_cast<off_t>(offset + done));
        // A read interrupted by a signal is retried; a return of zero means the file ended before
        // `count` bytes, which throws like a failed read.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) throw IoError(ioerr::kReadError, path);
        done += static_cast<std::uint64_t>(got);
    }
    return bytes;
}

// Each rejection carries no bitmap, only one of the fixed messages.
PictureFile fail(const char* message) { return PictureFile{std::nullopt, message}; }

}  // namespace

PictureFile readPictureFile(const std::string& path) {
    // Read-only (a read-only home is fine); O_NONBLOCK so a FIFO is refused, not waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fail(kCannotOpenBitmap);
    const File file(fd);
    struct stat info {};
    // A directory, device or FIFO is refused with the same message as a file that cannot be
    // opened.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return fail(kCannotOpenBitmap);
    const auto length = static_cast<std::uint64_t>(info.st_size);

    // The information header's size, at file offset 14.
    if (length < kFileHeaderSize + 4) return fail(kNotWindows3Bitmap);
    const std::vector<unsigned char> sizeField = readAt(file, path, kFileHeaderSize, 4);
    // Only the 40-byte information header is accepted; any other size, or a file too short to hold
    // that size field, is reported as not a Windows 3 bitmap.
    if (LittleEndian(sizeField).u32(0) != kInfoHeaderSize) return fail(kNotWindows3Bitmap);
    if (length < kFileHeaderSize + kInfoHeaderSize) return fail(kCannotCreateBitmap);

    const std::vector<unsigned char> header = readAt(file, path, kFileHeaderSize, kInfoHeaderSize);
    const LittleEndian h(header);
    // Header offsets used: 4 width, 8 height, 14 bits per pixel, 16 compression, 32 colours used.
    const int bitsPerPixel = h.u16(14);
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8) return fail(kCannotCreateBitmap);
    const auto width = static_cast<std::int32_t>(h.u32(4));
    const auto storedHeight = static_cast<std::int32_t>(h.u32(8));
    // A negative height stores the rows from the top down.
    const bool topDown = storedHeight < 0 && storedHeight != INT32_MIN;
    // INT32_MIN is left unnegated, because its negation overflows; it then fails the height < 1
    // check below.
    const std::int32_t height = topDown ? -storedHeight : storedHeight;
    const std::uint32_t compression = h.u32(16);
    // Compression must be 0 (none), and both sides and the pixel count are bounded, with the
    // product taken in 64 bits.
    if (width < 1 || height < 1 || width > kLargestPictureSide || height > kLargestPictureSide ||
        compression != 0 ||
        static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > kLargestPicturePixels)
        return fail(kCannotCreateBitmap);

    // The colour table has 2^bpp entries, or fewer when the header's colours-used count
    // says so; the pixels follow it directly.
    const std::uint64_t fullTable = std::uint64_t{1} << bitsPerPixel;
    const std::uint32_t coloursUsed = h.u32(32);
    // Example: at 8 bits, colours used 16 gives 16 entries, while colours used 0 or 300 gives the
    // full 256.
    const std::uint64_t colours = coloursUsed > 0 && coloursUsed < fullTable ? coloursUsed : fullTable;
    const std::uint64_t tableOffset = kFileHeaderSize + kInfoHeaderSize;
    // Each table entry takes 4 bytes, so with 16 entries the pixels start at 54 + 64 = 118.
    const std::uint64_t pixelOffset = tableOffset + 4 * colours;
    // Rows are padded to whole 32-bit words. For example, 1280 pixels at 4 bits are 5120 bits,
    // (5120 + 31) / 32 = 160 words, or 640 bytes; 3 pixels at 1 bit still take 4 bytes.
    const std::uint64_t rowSize = ((static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bitsPerPixel) + 31) / 32) * 4;
    const std::uint64_t imageSize = rowSize * static_cast<std::uint64_t>(height);
    // The table and all pixel rows must lie inside the file before either is read, which is the
    // check readAt expects of its caller.
    if (pixelOffset + imageSize > length) return fail(kCannotCreateBitmap);

    const std::vector<unsigned char> table = readAt(file, path, tableOffset, 4 * colours);
    const std::vector<unsigned char> pixels = readAt(file, path, pixelOffset, imageSize);

    ui::Bitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.palette.reserve(colours);
    for (std::uint64_t i = 0; i < colours; ++i)  // each entry is blue, green, red, unused
        bitmap.palette.push_back({table[4 * i + 2], table[4 * i + 1], table[4 * i]});
    // colours is never zero, since colours used 0 selects the full table, so the palette has a
    // last entry.
    const ui::Rgb last = bitmap.palette.back();
    bitmap.palette.resize(fullTable, last);  // indices past a short table show its last colour
    bitmap.indices.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const unsigned mask = (1u << bitsPerPixel) - 1;
    for (int y = 0; y < height; ++y) {
        // Rows are stored from the bottom up unless the height is negative.
        const int row = topDown ? y : height - 1 - y;
        const unsigned char* source = pixels.data() + static_cast<std::size_t>(row) * rowSize;
        std::uint8_t* target =
            bitmap.indices.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) {
            const std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(bitsPerPixel);
            // Pixels are packed from the high bits of each byte. At 4 bits, x = 3 is bit 12 in
            // byte 1 with shift 8 - 4 - 4 = 0, its low nibble; at 1 bit, x = 0 shifts by 7.
            const unsigned shift = 8u - static_cast<unsigned>(bitsPerPixel) - static_cast<unsigned>(bit % 8);
            target[x] = static_cast<std::uint8_t>((source[bit / 8] >> shift) & mask);
        }
    }
    return PictureFile{std::move(bitmap), {}};
}

}  // namespace korvelin
