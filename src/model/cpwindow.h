#pragma once

#include <optional>
#include <vector>

// A closed range of prismatic coefficients, from <= to.
struct CpInterval {
    double from = 0;
    double to = 0;
};

// The Cp intervals within the chart's 0.3 to 0.9 where the speed-length ratio lies in a hollow, exactly
// as JudgeSpeed judges a design there: in no band of the region table (a limit at the ratio counts as
// the band) and at most 1.3. Between two neighbouring roots of the band limits' quadratics at the ratio
// (band 7 counted up to Cp 0.47 only) the zone does not change; each end of an interval is the last Cp,
// as a double, on the hollow side of such a root, or the chart's edge 0.3 or 0.9. Ascending and
// disjoint; empty when no Cp in range puts the ratio in a hollow, as for any ratio above 1.3.
std::vector<CpInterval> HollowCpIntervals(double ratio);

// The Cp in the hollows nearest to Cp: Cp itself when an interval holds it, otherwise the nearest end of
// an interval, the lower one on a tie. Nothing when there is no hollow.
std::optional<double> NearestHollowCp(const std::vector<CpInterval>& hollows, double Cp);
