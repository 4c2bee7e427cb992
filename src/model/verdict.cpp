#include "model/verdict.h"

#include "model/speed.h"

Verdict JudgeSpeed(const RegionTable& table, double Lwl, double ratio)
{
    Verdict verdict;
    for (int k = 1; k <= table.bandCount; ++k) {
        double lower = table.bandLower[k];
        double upper = table.bandUpper[k];
        if (lower <= ratio && ratio <= upper)
            verdict.inBands.bands[static_cast<std::size_t>(verdict.inBands.count++)] = k;
        if (upper < ratio && (!verdict.bandBelow || upper > table.bandUpper[*verdict.bandBelow]))
            verdict.bandBelow = k;
        if (lower > ratio && (!verdict.bandAbove || lower < table.bandLower[*verdict.bandAbove]))
            verdict.bandAbove = k;
    }
    if (!verdict.inBands.empty())
        verdict.zone = Zone::Hump;
    else
        verdict.zone = ratio > diagramTop ? Zone::OffChart : Zone::Hollow;

    double knotsPerRatio = SpeedKnots(Lwl, 1);
    if (verdict.bandBelow)
        verdict.knotsToBandBelow = (ratio - table.bandUpper[*verdict.bandBelow]) * knotsPerRatio;
    if (verdict.bandAbove)
        verdict.knotsToBandAbove = (table.bandLower[*verdict.bandAbove] - ratio) * knotsPerRatio;
    return verdict;
}

const char* ZoneName(Zone zone)
{
    switch (zone) {
    case Zone::Hump:
        return "hump";
    case Zone::Hollow:
        return "hollow";
    case Zone::OffChart:
        return "off-chart";
    }
    return "";
}
