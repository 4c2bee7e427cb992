#pragma once

#include "model/boundaries.h"
#include "model/regiontable.h"

#include <array>
#include <optional>

// Where a speed-length ratio lies among the bands of a region table: on a hump (inside at least one
// band, limits included), in a hollow (in no band, at most the diagram's top 1.3), or off the chart
// (in no band, above 1.3, where Kent's curves say nothing).
enum class Zone { Hump, Hollow, OffChart };

// The band numbers that contain a ratio, ascending.
struct BandList {
    std::array<int, bandTotal> bands {};
    int count = 0;

    const int* begin() const { return bands.data(); }
    const int* end() const { return bands.data() + count; }
    bool empty() const { return count == 0; }
    int front() const { return bands[0]; }
    int back() const { return bands[static_cast<std::size_t>(count - 1)]; }
};

// The answer for one speed: its zone, the bands that contain it, and the nearest band wholly below and
// wholly above it with the margins to them in knots. Bands are rows 1..bandCount of the table as they
// stand: bands that overlap or are inverted at an unusual Cp are taken as they are, never tidied.
struct Verdict {
    Zone zone = Zone::Hollow;
    BandList inBands;
    // The band with the greatest upper limit below the ratio, and the band with the least lower limit
    // above it; the lowest number wins a tie. Empty when there is none.
    std::optional<int> bandBelow;
    std::optional<int> bandAbove;
    // (ratio - bandUpper[bandBelow]) and (bandLower[bandAbove] - ratio), each times the knots per unit
    // of ratio at this length.
    std::optional<double> knotsToBandBelow;
    std::optional<double> knotsToBandAbove;
};

// The verdict for the speed-length ratio at waterline length Lwl in metres.
Verdict JudgeSpeed(const RegionTable& table, double Lwl, double ratio);

const char* ZoneName(Zone zone);
