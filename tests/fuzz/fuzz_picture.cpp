// The background picture loader on any file.
#include "storage/bitmap_file.h"
#include "fuzz_support.h"
#include "storage/io_error.h"

using namespace korvelin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchDir home;
    fuzz::writeFile(home.file("KORVELIN.BMP"), fuzz::asText(data, size));
    try {
        const PictureFile picture = readPictureFile(home.file("KORVELIN.BMP"));
        if (picture.bitmap) {
            // Every index must name a colour of the palette.
            for (std::uint8_t index : picture.bitmap->indices)
                if (index >= picture.bitmap->palette.size()) __builtin_trap();
        }
    } catch (const IoError&) {
    }
    return 0;
}
