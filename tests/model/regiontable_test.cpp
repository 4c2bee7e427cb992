#include "model/regiontable.h"

#include <gtest/gtest.h>

namespace {

constexpr double sixDecimals = 0.5e-6;

TEST(BuildRegionTable, ReproducesTheTableAtCp06)
{
    struct Row {
        int k;
        double lower, upper, middle, gap;
    };
    const Row rows[] = {
        { 1, 0.409960, 0.428400, 0.419180, 0.438500 }, { 2, 0.448600, 0.467828, 0.458214, 0.480994 },
        { 3, 0.494160, 0.524100, 0.509130, 0.539470 }, { 4, 0.554840, 0.605760, 0.580300, 0.634150 },
        { 5, 0.662540, 0.740820, 0.701680, 0.798910 }, { 6, 0.857000, 1.050880, 0.953940, 1.175440 },
    };
    RegionTable table = BuildRegionTable(0.6);
    EXPECT_EQ(table.bandCount, 6);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.k);
        EXPECT_NEAR(table.bandLower[row.k], row.lower, sixDecimals);
        EXPECT_NEAR(table.bandUpper[row.k], row.upper, sixDecimals);
        EXPECT_NEAR(table.bandMiddle[row.k], row.middle, sixDecimals);
        EXPECT_NEAR(table.gapMiddle[row.k], row.gap, sixDecimals);
    }
    // Row 7 only closes the good region above band 6 at the top of the diagram.
    EXPECT_EQ(table.bandLower[7], 1.3);
    EXPECT_EQ(table.gapMiddle[6], (1.3 + table.bandUpper[6]) / 2);
    EXPECT_EQ(table.bandUpper[7], 0);
    EXPECT_EQ(table.gapMiddle[7], 0);
}

TEST(BuildRegionTable, DropsBandSevenStrictlyAboveCp047)
{
    struct Case {
        int line;
        double Cp;
        int bandCount;
    };
    const Case cases[] = {
        { __LINE__, 0.3, 7 },
        { __LINE__, 0.47, 7 },
        { __LINE__, 0.4701, 6 }, // band 7's lower boundary is still just below 1.3 here
        { __LINE__, 0.9, 6 },    // and below it again here; only Cp decides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(BuildRegionTable(c.Cp).bandCount, c.bandCount);
    }
    RegionTable table = BuildRegionTable(0.47);
    EXPECT_NEAR(table.bandLower[7], 1.299706, sixDecimals);
    EXPECT_EQ(table.bandUpper[7], 1.3);
    EXPECT_EQ(table.bandMiddle[7], (table.bandLower[7] + 1.3) / 2);
    // The good region above band 7 lies beyond the diagram's top: it is left out.
    EXPECT_EQ(table.GapCount(), 6);
    EXPECT_EQ(table.gapMiddle[7], 0);
    EXPECT_EQ(table.gapMiddle[6], (table.bandLower[7] + table.bandUpper[6]) / 2);
}

TEST(BuildRegionTable, BandsAndGapsStayOrderedAcrossTheFrame)
{
    for (int step = 0; step <= 600; ++step) {
        double Cp = 0.3 + step * 0.001;
        SCOPED_TRACE(Cp);
        RegionTable table = BuildRegionTable(Cp);
        for (int k = 1; k <= table.bandCount; ++k) {
            EXPECT_LT(table.bandLower[k], table.bandMiddle[k]);
            EXPECT_LT(table.bandMiddle[k], table.bandUpper[k]);
            if (k < table.bandCount || table.bandCount == 6) {
                EXPECT_LT(table.bandUpper[k], table.gapMiddle[k]);
                EXPECT_LT(table.gapMiddle[k], table.bandLower[k + 1]);
            }
        }
    }
}

}
