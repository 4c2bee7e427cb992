#pragma once

#include <optional>

// The lower and upper boundary of one of Kent's bad bands, as speed-length ratios V/sqrt(L) with V in
// knots and L in feet.
struct BandBoundaries {
    double lower = 0;
    double upper = 0;
};

inline constexpr int bandTotal = 7;

// The boundaries of band 1 (slowest) to 7 (fastest) at prismatic coefficient Cp: each a quadratic in
// Cp, band 7's upper boundary the constant 1.3. Evaluated for any Cp, without clamping, even where a
// band's lower boundary passes above its upper one (band 7 for most Cp above 0.47). An index outside
// 1..7 gives no value.
std::optional<BandBoundaries> EvaluateBoundaries(int band, double Cp);
