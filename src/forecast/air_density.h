#pragma once
// The air's density ratio σ = ρ/ρ₀ from the altitude and a forecast temperature, for the
// true airspeed TAS = IAS / √σ. Altitudes are pressure altitudes in feet, temperatures °C.

namespace korvelin {

// The standard atmosphere: σ(h) = (1 − 6.8756e-6 h)^4.2559 up to 36,089 ft, and
// 0.2971 e^(−(h − 36089) / 20806) above.
double standardDensityRatio(double altitudeFt);

// The standard atmosphere's temperature: 288.15 K × (1 − 6.8756e-6 h) up to 36,089 ft,
// 216.65 K above, in °C.
double isaTemperatureC(double altitudeFt);

// σ = (p/p₀)(T₀/T) with the standard pressure at the altitude and the temperature T,
// computed as σ(h) × T_ISA / T so that the standard temperature gives σ(h) exactly.
double densityRatio(double altitudeFt, double temperatureC);

}  // namespace korvelin
