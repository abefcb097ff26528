/*
 * Converts doubles to and from the 6-byte Real6 layout and rounds values through it. encodeReal6
 * splits the magnitude with frexp, keeps the 39 bits after the leading one and stores the sign
 * apart; decodeReal6 puts the leading one back.
 */
#include "storage/real6.h"

#include <cmath>

namespace korvelin {

namespace {
constexpr double kFractionScale = 549755813888.0;  // 2^39
constexpr std::uint64_t kFractionLimit = 1ULL << 39;
}  // namespace

Real6Bytes encodeReal6(double value) {
    Real6Bytes bytes{};
    if (value == 0.0 || std::isnan(value)) return bytes;
    const bool negative = value < 0.0;
    int exponent2 = 0;
    // |value| = mantissa * 2^exponent2 with mantissa in [0.5, 1).
    const double mantissa = std::frexp(std::fabs(value), &exponent2);
    // With |v| = (1 + f)·2^(e2−1), f = 2m−1 lies in [0, 1). For 3.0, frexp gives m = 0.75 and e2 =
    // 2, so f is 0.5·2^39 and the exponent is 130; decoding gives 1.5·2^(130−129) = 3.
    auto fraction = static_cast<std::uint64_t>(std::llround((2.0 * mantissa - 1.0) * kFractionScale));
    int exponent = exponent2 + 128;
    // Rounding a mantissa just under 1 can reach 2^39; that is the next power of two, so the
    // fraction becomes 0 and the exponent goes up by one.
    if (fraction >= kFractionLimit) {
        fraction = 0;
        ++exponent;
    }
    if (exponent <= 0) return bytes;  // below the smallest magnitude: zero
    if (exponent > 255 || std::isinf(value)) {
        exponent = 255;
        fraction = kFractionLimit - 1;
    }
    bytes[0] = static_cast<std::uint8_t>(exponent);
    for (std::size_t i = 1; i <= 5; ++i) {
        bytes[i] = static_cast<std::uint8_t>(fraction & 0xFF);
        fraction >>= 8;
    }
    // Bits 0–38 of the fraction fill byte 1 up to bit 6 of byte 5; bit 7 of byte 5 holds the sign.
    bytes[5] &= 0x7F;
    if (negative) bytes[5] |= 0x80;
    return bytes;
}

double decodeReal6(const Real6Bytes& bytes) {
    if (bytes[0] == 0) return 0.0;
    std::uint64_t fraction = bytes[5] & 0x7F;
    // Bytes are rebuilt from byte 5 down to byte 1, because the file keeps the least significant
    // byte first.
    for (std::size_t i = 4; i >= 1; --i) fraction = (fraction << 8) | bytes[i];
    const double magnitude = std::ldexp(1.0 + static_cast<double>(fraction) / kFractionScale, bytes[0] - 129);
    return (bytes[5] & 0x80) ? -magnitude : magnitude;
}

double roundToReal6(double value) { return decodeReal6(encodeReal6(value)); }

}  // namespace korvelin
