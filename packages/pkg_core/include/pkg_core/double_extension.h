#pragma once

namespace zt::DoubleExtension {

// A colour channel 0.0-1.0 as 0-255, halves away from zero; values outside wrap to the low
// 8 bits (1.01 gives 2). Throws std::invalid_argument for not-a-number and infinities.
int toInt8(double value);
double toPrecision(double value, int fractionDigits = 6);
bool isInteger(double value);
// The value mapped from 0..inMax onto outMin..outMax and clamped into that range, which may
// run downwards; outMin when inMax is 0.
double mapValue(double value, double inMax, double outMin, double outMax);
// An angle in degrees snapped to 0, 90, 180 or 270. Throws std::invalid_argument for
// not-a-number and infinities.
int straighten(double angle);

} // namespace zt::DoubleExtension
