#include "model/regiontable.h"

#include "model/boundaries.h"

RegionTable BuildRegionTable(double Cp)
{
    RegionTable table;
    table.bandCount = bandTotal;
    for (int k = 1; k <= bandTotal; ++k) {
        if (k == bandTotal && Cp > bandSevenLimit) {
            table.bandCount = bandTotal - 1;
            table.bandLower[k] = diagramTop;
            break;
        }
        BandBoundaries band = *EvaluateBoundaries(k, Cp);
        table.bandMiddle[k] = (band.lower + band.upper) / 2;
        table.bandLower[k] = band.lower;
        table.bandUpper[k] = band.upper;
    }
    for (int k = 1; k <= table.GapCount(); ++k)
        table.gapMiddle[k] = (table.bandLower[k + 1] + table.bandUpper[k]) / 2;
    return table;
}
