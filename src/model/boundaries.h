#pragma once

#include <optional>

// The lower and upper boundary of one of Kent's bad bands, as speed-length ratios V/sqrt(L) with V in
// knots and L in feet.
struct BandBoundaries {
    double lower = 0;
    double upper = 0;
};

inline constexpr int bandTotal = 7;

// One of Kent's curves as a quadratic in Cp, c2 * Cp^2 + c1 * Cp + c0, giving a speed-length ratio.
struct Quadratic {
    double c0 = 0;
    double c1 = 0;
    double c2 = 0;
};

// The curves of one band's lower and upper boundary.
struct BandCurves {
    Quadratic lower;
    Quadratic upper;
};

// The boundaries of band 1 (slowest) to 7 (fastest) at prismatic coefficient Cp: each a quadratic in
// Cp, band 7's upper boundary the constant 1.3. Evaluated for any Cp, without clamping, even where a
// band's lower boundary passes above its upper one (band 7 for most Cp above 0.47). An index outside
// 1..7 gives no value.
std::optional<BandBoundaries> EvaluateBoundaries(int band, double Cp);

// The curves behind EvaluateBoundaries for band 1 to 7; band 7's upper curve is the constant 1.3 (c1 and
// c2 are 0). An index outside 1..7 gives no value.
std::optional<BandCurves> CurvesOfBand(int band);
