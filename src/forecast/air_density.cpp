/*
 * Computes the standard atmosphere's density ratio and temperature from a pressure altitude, then
 * scales the ratio by the temperature so that it gives the density at a forecast temperature.
 */
#include "forecast/air_density.h"

#include <algorithm>
#include <cmath>

namespace korvelin {

namespace {
constexpr double kTropopauseFt = 36089.0;
constexpr double kKelvinAtZeroC = 273.15;
}  // namespace

double standardDensityRatio(double altitudeFt) {
    if (altitudeFt <= kTropopauseFt) return std::pow(1.0 - 6.8756e-6 * altitudeFt, 4.2559);
    return 0.2971 * std::exp(-(altitudeFt - kTropopauseFt) / 20806.0);
}

double isaTemperatureC(double altitudeFt) {
    // Clamping the altitude at the tropopause holds the temperature at 216.65 K above it.
    const double kelvin = 288.15 * (1.0 - 6.8756e-6 * std::min(altitudeFt, kTropopauseFt));
    return kelvin - kKelvinAtZeroC;
}

double densityRatio(double altitudeFt, double temperatureC) {
    // The ratio first: at the standard temperature it is exactly 1.
    const double temperatureRatio = (isaTemperatureC(altitudeFt) + kKelvinAtZeroC) / (temperatureC + kKelvinAtZeroC);
    return standardDensityRatio(altitudeFt) * temperatureRatio;
}

}  // namespace korvelin
