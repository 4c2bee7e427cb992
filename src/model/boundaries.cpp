#include "model/boundaries.h"

namespace {

// Coefficients of boundary = (c2 * Cp^2 + c1 * Cp) + c0, as fitted to Kent's curves.
constexpr BandCurves kentCurves[bandTotal] = {
    { { 0.1456, 0.5336, -0.155 }, { 0.1596, 0.544, -0.16 } },
    { { 0.1699, 0.562, -0.1625 }, { 0.1883, 0.5476, -0.1362 } },
    { { 0.186, 0.6216, -0.18 }, { 0.1839, 0.696, -0.215 } },
    { { 0.2168, 0.6624, -0.165 }, { 0.228, 0.7616, -0.22 } },
    { { 0.2297, 0.8984, -0.295 }, { 0.2733, 0.9472, -0.28 } },
    { { 0.3146, 1.084, -0.3 }, { 0.3826, 1.3328, -0.365 } },
    // Band 7 has no upper curve: the top of the diagram, 1.3, closes it.
    { { 0.257, 3.4824, -2.6891 }, { 1.3, 0, 0 } },
};

// Each step rounds to double before the next, in this order, so that every output prints the same
// last digit.
double Evaluate(const Quadratic& q, double Cp)
{
    double square = Cp * Cp;
    double quadraticTerm = q.c2 * square;
    double linearTerm = q.c1 * Cp;
    double sum = quadraticTerm + linearTerm;
    return sum + q.c0;
}

}

std::optional<BandBoundaries> EvaluateBoundaries(int band, double Cp)
{
    if (band < 1 || band > bandTotal)
        return std::nullopt;
    const BandCurves& curves = kentCurves[band - 1];
    double upper = band == bandTotal ? curves.upper.c0 : Evaluate(curves.upper, Cp);
    return BandBoundaries { Evaluate(curves.lower, Cp), upper };
}

std::optional<BandCurves> CurvesOfBand(int band)
{
    if (band < 1 || band > bandTotal)
        return std::nullopt;
    return kentCurves[band - 1];
}
