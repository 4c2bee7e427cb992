#include "model/regiontable.h"

#include "failure.h"
#include "model/boundaries.h"

#include <cmath>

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

double ShipSpeedLengthRatio(double Lwl, double Vs)
{
    return Vs / std::pow(Lwl / metresPerFoot, 0.5);
}

double ShipSpeedLengthRatio(const TaskRecord& task)
{
    double Lwl = task.Lwl.Number();
    if (!(Lwl > 0))
        throw RunFailure(std::string(taskFileName) + " line " + std::to_string(task.Lwl.line) + ": Lwl is "
                         + (task.Lwl.kind == TaskValue::Kind::Empty ? "empty" : task.Lwl.text)
                         + "; the waterline length must be greater than 0 m");
    return ShipSpeedLengthRatio(Lwl, task.Vs.Number());
}
