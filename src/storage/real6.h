#pragma once
// Real6, the 6-byte binary real: exponent byte (bias 129, 0 means zero), then a 39-bit
// fraction least significant byte first, sign in bit 7 of the last byte. No data file
// holds one; the flight computation rounds the values it keeps (winds, fuel, ground
// speed, wind correction) to its precision with roundToReal6; the report's figures
// depend on that rounding.

#include <array>
#include <cstdint>

namespace korvelin {

using Real6Bytes = std::array<std::uint8_t, 6>;

// Encodes a double as the nearest Real6 (zero, underflow and NaN give six zero bytes;
// overflow gives the largest magnitude).
Real6Bytes encodeReal6(double value);

// Decodes six bytes in file order.
double decodeReal6(const Real6Bytes& bytes);

// The value as it would read back after being stored as a Real6.
double roundToReal6(double value);

}  // namespace korvelin
