#include "design/verdictline.h"
#include "helpers.h"

namespace {

TEST(VerdictLine, SaysWhereTheSpeedLiesInEachLanguage)
{
    struct Case {
        int line;
        const char *Cp, *Vs, *language;
        std::string expected;
    };
    const Case cases[] = {
        { __LINE__, "0.6", "15", "2",
          "S: Vs 15.00 kn, V/L^0.5 0.828, Fn 0.246: in the hollow between hump 5 (up to 13.42 kn) and hump 6 (from "
          "15.52 kn), 1.58 kn above the one and 0.52 kn below the other." },
        { __LINE__, "0.6", "15", "1",
          "S: Vs 15.00 knot, V/L^0.5 0.828, Fn 0.246: 5. kotu bolge (13.42 knot'a kadar) ile 6. kotu bolge (15.52 "
          "knot'tan itibaren) arasindaki iyi bolgede; birincisinin 1.58 knot ustunde, ikincisinin 0.52 knot altinda." },
        { __LINE__, "0.6", "5", "2",
          "S: Vs 5.00 kn, V/L^0.5 0.276, Fn 0.082: in the hollow below hump 1 (from 7.43 kn), 2.43 kn below it." },
        { __LINE__, "0.6", "5", "1",
          "S: Vs 5.00 knot, V/L^0.5 0.276, Fn 0.082: 1. kotu bolgenin (7.43 knot'tan itibaren) altindaki iyi bolgede, "
          "2.43 knot altinda." },
        { __LINE__, "0.6", "16", "2",
          "S: Vs 16.00 kn, V/L^0.5 0.883, Fn 0.263: on hump 6 (from 15.52 to 19.03 kn), 0.48 kn above its lower limit "
          "and 3.03 kn below its upper limit." },
        { __LINE__, "0.6", "16", "1",
          "S: Vs 16.00 knot, V/L^0.5 0.883, Fn 0.263: 6. kotu bolgede (15.52 - 19.03 knot); alt sinirin 0.48 knot "
          "ustunde, ust sinirin 3.03 knot altinda." },
        // At Cp 0 bands 6 and 7 overlap; the hump runs from the lower of their lower limits to the higher
        // of their upper limits.
        { __LINE__, "0", "6.34", "2",
          "S: Vs 6.34 kn, V/L^0.5 0.350, Fn 0.104: on humps 6 and 7 (from 4.66 to 23.55 kn), 1.68 kn above their "
          "lower limit and 17.21 kn below their upper limit." },
        { __LINE__, "0", "6.34", "1",
          "S: Vs 6.34 knot, V/L^0.5 0.350, Fn 0.104: 6. ve 7. kotu bolgede (4.66 - 23.55 knot); alt sinirin 1.68 knot "
          "ustunde, ust sinirin 17.21 knot altinda." },
        { __LINE__, "0.6", "21", "2",
          "S: Vs 21.00 kn, V/L^0.5 1.159, Fn 0.345: in the hollow above hump 6 (up to 19.03 kn), 1.97 kn above it; "
          "the chart ends at V/L^0.5 1.3." },
        { __LINE__, "0.6", "21", "1",
          "S: Vs 21.00 knot, V/L^0.5 1.159, Fn 0.345: 6. kotu bolgenin (19.03 knot'a kadar) ustundeki iyi bolgede, "
          "1.97 knot ustunde; diyagram V/L^0.5 1.3'te biter." },
        { __LINE__, "0.6", "25", "3",
          "S: Vs 25.00 kn, V/L^0.5 1.380, Fn 0.411: above the chart (V/L^0.5 above 1.3), where Kent's curves say "
          "nothing; 5.97 kn above hump 6 (up to 19.03 kn)." },
        { __LINE__, "0.6", "25", "1",
          "S: Vs 25.00 knot, V/L^0.5 1.380, Fn 0.411: diyagramin ustunde (V/L^0.5 1.3'ten buyuk), Kent egrilerinin "
          "disinda; 6. kotu bolgenin (19.03 knot'a kadar) 5.97 knot ustunde." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(VerdictLine(DesignFor("S", "100", c.Cp, c.Vs, c.language)), c.expected);
    }
}

TEST(PointLines, SayWhatLiesUnderAPointOfTheDiagram)
{
    struct Case {
        int line;
        double Cp, ratio;
        std::string expected;
    };
    const Case cases[] = {
        { __LINE__, 0.6, 0.8281304245105358,
          "Cp 0.600\nV/\u221aL 0.828 = 15.00 kn at Lwl 100.00 m\nin the hollow between hump 5 and hump 6" },
        { __LINE__, 0.6, 0.9, "Cp 0.600\nV/\u221aL 0.900 = 16.30 kn at Lwl 100.00 m\non hump 6" },
        // Band 6 at Cp 0.45 runs from 0.742 to 0.908: the bands are those of the point's Cp.
        { __LINE__, 0.45, 0.8281304245105358, "Cp 0.450\nV/\u221aL 0.828 = 15.00 kn at Lwl 100.00 m\non hump 6" },
        { __LINE__, 0.6, 0.35, "Cp 0.600\nV/\u221aL 0.350 = 6.34 kn at Lwl 100.00 m\nin the hollow below hump 1" },
        { __LINE__, 0.6, 1.2, "Cp 0.600\nV/\u221aL 1.200 = 21.74 kn at Lwl 100.00 m\nin the hollow above hump 6" },
        { __LINE__, 0.2, 0.5, "Cp 0.200\nV/\u221aL 0.500 = 9.06 kn at Lwl 100.00 m\noutside the chart" },
        { __LINE__, 0.6, 1.4, "Cp 0.600\nV/\u221aL 1.400 = 25.36 kn at Lwl 100.00 m\noutside the chart" },
    };
    Design design = DesignFor("S", "100", "0.6", "15");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(PointLines(design, c.Cp, c.ratio), c.expected);
    }
}

}
