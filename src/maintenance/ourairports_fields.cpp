#include "maintenance/ourairports_fields.h"

#include <cmath>
#include <cstdlib>

#include "storage/conversions.h"
#include "storage/navaid_conversion.h"

namespace korvelin {

namespace {

// Up to three decimals, without trailing zeros; with `keepOneDecimal` at least one.
std::string decimalText(double value, bool keepOneDecimal) {
    std::string text = realToText(value, 0, 3);
    while (text.back() == '0' && text[text.size() - 2] != '.') text.pop_back();
    if (!keepOneDecimal && text.ends_with(".0")) text.resize(text.size() - 2);
    return text;
}

}  // namespace

DegreesMinutes toDegreesMinutes(double magnitudeDeg) {
    const long minutes = roundHalfAway(std::abs(magnitudeDeg) * 60.0);
    return {static_cast<int>(minutes / 60), static_cast<int>(minutes % 60)};
}

std::optional<MagneticVariation> magneticVariation(double variationDeg) {
    const long degrees = roundHalfAway(variationDeg);
    if (std::labs(degrees) > 99) return std::nullopt;
    return MagneticVariation{static_cast<int>(std::labs(degrees)), degrees >= 0};
}

std::string magneticVariationText(double variationDeg) { return variationText(magneticVariation(variationDeg)); }

std::string navaidFrequencyText(double frequencyKhz, bool vor) {
    // A closed navaid has -1 or 0.
    if (!(roundHalfAway(frequencyKhz * 1000.0) > 0)) return {};
    return vor ? decimalText(frequencyKhz / 1000.0, true) : decimalText(frequencyKhz, false);
}

std::string airportFrequencyText(double frequencyMhz) {
    // A whole number keeps one decimal, as a frequency is read out: "118.0", not "118".
    return decimalText(frequencyMhz, true).substr(0, 6);
}

std::string elevationText(double elevationFt) { return intToText(roundHalfAway(elevationFt)); }

}  // namespace korvelin
