#include "model/boundaries.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>

namespace {

// The published values are the computed doubles rounded to six decimals, so they are compared as
// such: several of them (band 1 at 0.47, 0.3621525) lie on a half, which the binary value decides.
std::string SixDecimals(double value)
{
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}

struct Row {
    int line;
    double Cp;
    double values[7][2];
};

const Row rows[] = {
    { __LINE__, 0.3, { { 0.291730, 0.308400 }, { 0.323875, 0.340322 }, { 0.356280, 0.373350 }, { 0.400670, 0.436680 },
                       { 0.472670, 0.532260 }, { 0.612800, 0.749590 }, { 1.059701, 1.300000 } } },
    { __LINE__, 0.47, { { 0.362152, 0.379936 }, { 0.398144, 0.415585 }, { 0.438390, 0.463527 }, { 0.491679, 0.537354 },
                        { 0.586782, 0.656632 }, { 0.757810, 0.928387 }, { 1.299706, 1.300000 } } },
    { __LINE__, 0.6, { { 0.409960, 0.428400 }, { 0.448600, 0.467828 }, { 0.494160, 0.524100 }, { 0.554840, 0.605760 },
                       { 0.662540, 0.740820 }, { 0.857000, 1.050880 }, { 1.378364, 1.300000 } } },
    { __LINE__, 0.9, { { 0.500290, 0.519600 }, { 0.544075, 0.570818 }, { 0.599640, 0.636150 }, { 0.679310, 0.735240 },
                       { 0.799310, 0.898980 }, { 1.047200, 1.286470 }, { 1.212989, 1.300000 } } },
};

TEST(EvaluateBoundaries, ReproducesThePublishedValues)
{
    for (const Row& row : rows) {
        for (int band = 1; band <= 7; ++band) {
            SCOPED_TRACE(testing::Message() << "line " << row.line << ", band " << band);
            auto boundaries = EvaluateBoundaries(band, row.Cp);
            ASSERT_TRUE(boundaries);
            EXPECT_EQ(SixDecimals(boundaries->lower), SixDecimals(row.values[band - 1][0]));
            EXPECT_EQ(SixDecimals(boundaries->upper), SixDecimals(row.values[band - 1][1]));
        }
    }
}

// Each step rounded to double before the next. The volatile stores keep this expectation from being
// fused into multiply-adds, whatever the test itself is compiled with.
double SteppedQuadratic(double c0, double c1, double c2, double Cp)
{
    volatile double square = Cp * Cp;
    volatile double quadraticTerm = c2 * square;
    volatile double linearTerm = c1 * Cp;
    volatile double sum = quadraticTerm + linearTerm;
    return sum + c0;
}

TEST(EvaluateBoundaries, RoundsEachStepInOrderWithoutFusedMultiplyAdd)
{
    // A build that fuses a multiply and an add (aarch64 by default, x86 with -march=native) gives band
    // 3's upper boundary at Cp 0.47 as 0.463526 instead of the published 0.463527.
    EXPECT_EQ(SixDecimals(EvaluateBoundaries(3, 0.47)->upper), "0.463527");
    EXPECT_EQ(EvaluateBoundaries(3, 0.47)->upper, SteppedQuadratic(0.1839, 0.696, -0.215, 0.47));
    for (int step = 0; step <= 600; ++step) {
        double Cp = 0.3 + step * 0.001;
        SCOPED_TRACE(Cp);
        EXPECT_EQ(EvaluateBoundaries(1, Cp)->lower, SteppedQuadratic(0.1456, 0.5336, -0.155, Cp));
        EXPECT_EQ(EvaluateBoundaries(3, Cp)->upper, SteppedQuadratic(0.1839, 0.696, -0.215, Cp));
        EXPECT_EQ(EvaluateBoundaries(7, Cp)->lower, SteppedQuadratic(0.257, 3.4824, -2.6891, Cp));
    }
}

TEST(EvaluateBoundaries, GivesTheConstantTermsAtZeroAndBandSevensTopEverywhere)
{
    const double lowerAtZero[] = { 0.1456, 0.1699, 0.186, 0.2168, 0.2297, 0.3146, 0.257 };
    const double upperAtZero[] = { 0.1596, 0.1883, 0.1839, 0.228, 0.2733, 0.3826, 1.3 };
    for (int band = 1; band <= 7; ++band) {
        SCOPED_TRACE(band);
        EXPECT_EQ(EvaluateBoundaries(band, 0)->lower, lowerAtZero[band - 1]);
        EXPECT_EQ(EvaluateBoundaries(band, 0)->upper, upperAtZero[band - 1]);
    }
    for (double Cp : { -1.0, 0.6, 5.0 })
        EXPECT_EQ(EvaluateBoundaries(7, Cp)->upper, 1.3);
    // Above Cp 0.47 band 7's lower boundary passes above its upper one; both are returned as computed.
    EXPECT_GT(EvaluateBoundaries(7, 0.6)->lower, EvaluateBoundaries(7, 0.6)->upper);
}

TEST(EvaluateBoundaries, GivesNothingOutsideTheSevenBands)
{
    for (int band : { -1, 0, 8 })
        EXPECT_FALSE(EvaluateBoundaries(band, 0.6)) << band;
}

}
