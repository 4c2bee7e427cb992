#pragma once

#include <array>

// The bad bands of Kent's diagram at the design's Cp and the good regions between them, all as
// speed-length ratios V/sqrt(L) (V in knots, L in feet). Rows are numbered 1 to 7, band 1 lowest;
// index 0 is never used.
struct RegionTable {
    // 7, or 6 when Cp is above 0.47 and band 7 no longer counts.
    int bandCount = 0;
    std::array<double, 8> bandLower {};
    std::array<double, 8> bandUpper {};
    std::array<double, 8> bandMiddle {};
    // The middle of the good region above band k, for k = 1..bandCount, except that with seven bands
    // the region above band 7 lies beyond the top of the diagram, where Kent's curves say nothing:
    // gapMiddle[7] is then not set and the seventh good region is left out of every output.
    std::array<double, 8> gapMiddle {};

    // The number of good regions above a band that the outputs show: bandCount, or 6 when band 7
    // counts and the region above it is left out.
    int GapCount() const { return bandCount < 7 ? bandCount : 6; }
};

// The diagram's top, which closes the good region above band 6 when band 7 does not count.
inline constexpr double diagramTop = 1.3;

// The chart's range of Cp, where Kent's curves are given.
inline constexpr double chartCpLow = 0.3;
inline constexpr double chartCpHigh = 0.9;
// The chart's lowest speed-length ratio; its highest is diagramTop.
inline constexpr double chartRatioLow = 0.3;

// Band 7 counts only up to this Cp; above it band 7 is dropped, whatever its values.
inline constexpr double bandSevenLimit = 0.47;

// The region table at prismatic coefficient Cp. Any Cp gives a table, without clamping.
RegionTable BuildRegionTable(double Cp);
