// The text conversions: typed numbers, fixed-point text, the six-byte reals and the
// Windows-1252 character set.
#include <cstring>

#include "fuzz_support.h"
#include "storage/conversions.h"
#include "storage/real6.h"
#include "codepage/windows1252.h"

using namespace korvelin;

// Each input is used three ways: as text, as the raw bytes of a six-byte real, and as the raw
// bytes of a double.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::asText(data, size);
    (void)textToInt(text);
    // This one parsed value feeds every real-based call below, so whatever number the text yields
    // reaches the rounding, formatting and six-byte encoding.
    const double value = textToReal(text);
    // Decimal counts from none up to eleven, all with the same second argument of 8.
    for (int decimals : {0, 1, 3, 11}) (void)realToText(value, 8, decimals);
    (void)roundHalfAway(value);
    (void)roundToTenth(value);
    (void)upperAscii(text);
    (void)roundToReal6(value);
    (void)decodeReal6(encodeReal6(value));
    // The leading input bytes are taken as a stored six-byte real, so decodeReal6 sees bit
    // patterns that encodeReal6 might never write.
    if (size >= sizeof(Real6Bytes)) {
        Real6Bytes raw;
        // memcpy into a local, instead of a pointer cast, keeps the unaligned fuzzer buffer from
        // being read as a struct.
        std::memcpy(&raw, data, sizeof raw);
        const double decoded = decodeReal6(raw);
        (void)realToText(decoded, 0, 2);
        (void)encodeReal6(decoded);
    }
    // Raw double bits can hold NaN, infinities and subnormals, which the text parse may not
    // produce.
    if (size >= sizeof(double)) {
        double any;
        std::memcpy(&any, data, sizeof any);
        (void)realToText(any, 0, 3);
        (void)roundHalfAway(any);
        (void)roundToTenth(any);
        (void)encodeReal6(any);
        (void)intToText(static_cast<long>(textToInt(text)));
    }
    const std::string cp1252 = utf8ToWindows1252(text);
    // Each byte the converter emits is mapped to Unicode and back; the cast to unsigned char keeps
    // bytes above 0x7F from turning negative.
    for (char c : cp1252) (void)unicodeToWindows1252(windows1252ToUnicode(static_cast<unsigned char>(c)));
    return 0;
}
