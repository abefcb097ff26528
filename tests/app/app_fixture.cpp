/*
 * Builds test inputs: the bytes of a bitmap file shaped by a PictureShape, and a setup record
 * carrying a pilot, units and a scenery flag.
 */
#include "app/app_fixture.h"

namespace korvelin::test {

namespace {
// Values are written low byte first, as the bitmap format stores them.
void put16(std::vector<unsigned char>& out, std::uint32_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}
void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
}  // namespace

std::vector<unsigned char> pictureFile(const PictureShape& def) {
    // Only depths of 8 bits or fewer get a colour table: 2^bpp entries, 256 for the default of 8.
    const std::uint32_t colours = def.bitsPerPixel <= 8 ? 1u << def.bitsPerPixel : 0;
    // Rows are padded to whole 4-byte words: width 5 at 24 bits needs 120 bits, and (120+31)/32*4
    // gives 16 bytes.
    const std::uint32_t rowSize = ((static_cast<std::uint32_t>(def.width) * static_cast<std::uint32_t>(def.bitsPerPixel) + 31) / 32) * 4;
    const std::uint32_t imageSize = rowSize * static_cast<std::uint32_t>(def.height);
    // With the defaults this is 14 + 40 + 4*256 = 1078.
    const std::uint32_t pixelOffset = 14 + def.headerSize + 4 * colours;

    std::vector<unsigned char> out{'B', 'M'};
    put32(out, pixelOffset + imageSize);
    put32(out, 0);
    put32(out, pixelOffset);
    put32(out, def.headerSize);
    put32(out, static_cast<std::uint32_t>(def.width));
    put32(out, static_cast<std::uint32_t>(def.height));
    put16(out, 1);
    put16(out, static_cast<std::uint32_t>(def.bitsPerPixel));
    put32(out, def.compression);
    put32(out, imageSize);
    while (out.size() < 14 + def.headerSize) out.push_back(0);
    for (std::uint32_t i = 0; i < colours; ++i) {
        out.push_back(static_cast<unsigned char>(i));
        out.push_back(static_cast<unsigned char>(2 * i));
        out.push_back(static_cast<unsigned char>(3 * i));
        out.push_back(0);
    }
    // The pixel bytes count 0, 1, 2 and so on, wrapping after 255.
    for (std::uint32_t i = 0; i < imageSize; ++i) out.push_back(static_cast<unsigned char>(i));
    // std::min caps the cut at the whole length, so a cutBytes larger than the file leaves an
    // empty vector.
    out.resize(out.size() - std::min(def.cutBytes, out.size()));
    return out;
}

SetupRecord setupRecord(const std::string& pilot, int distanceUnit, int fuelUnit, int sceneryFlag) {
    SetupRecord record{};
    record.savedDirectory = "/somewhere/";
    record.pilotName = pilot;
    record.distanceUnit.set(static_cast<std::int16_t>(distanceUnit));
    record.fuelUnit.set(static_cast<std::int16_t>(fuelUnit));
    record.sceneryFlag = static_cast<std::uint8_t>(sceneryFlag);
    return record;
}

}  // namespace korvelin::test
