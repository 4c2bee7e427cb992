#include "diagram/script.h"
#include "helpers.h"
#include "textfile/textfile.h"

#include <algorithm>

namespace {

std::string ScriptFile(const Design& design)
{
    return JoinLines(ComposeDrawingScript(design));
}

TEST(ComposeDrawingScript, MatchesTheTypicalRunInEachLanguage)
{
    struct Case {
        const char* language;
        const char* fixture;
        std::size_t lines;
    };
    for (const Case& c : { Case { "1", "typical-lang1.SCR", 2259 }, Case { "2", "typical-lang2.SCR", 2259 },
                           Case { "7", "typical-lang3.SCR", 2253 } }) {
        SCOPED_TRACE(c.fixture);
        Design design = DesignFor("Example cargo ship", "100", "0.6", "15", c.language);
        EXPECT_EQ(ComposeDrawingScript(design).size(), c.lines);
        EXPECT_EQ(ScriptFile(design), Fixture(c.fixture));
    }
}

// The point lines of each band's lower-boundary polyline, by band.
std::vector<int> DrawnSamples(const std::vector<std::string>& lines)
{
    auto layer = std::find(lines.begin(), lines.end(), "Layer New Bolgeler Set Bolgeler ");
    auto end = std::find(lines.begin(), lines.end(), "Layer New Bizim_Gemi Set Bizim_Gemi ");
    std::vector<int> counts;
    for (auto it = layer + 2; it < end;) {
        // Pass A: "Pline", the points, "".
        auto blank = std::find(it + 1, end, "");
        int samples = static_cast<int>(blank - it - 1);
        counts.push_back(samples);
        // Pass B has as many points, then pass C four lines a sample.
        it = blank + 1 + (samples + 2) + 4 * samples;
    }
    return counts;
}

TEST(ComposeDrawingScript, DrawsTheBandsWithTheirSkippedSamples)
{
    Design design = DesignFor("S", "100", "0.6", "15", "2");
    std::vector<std::string> lines = ComposeDrawingScript(design);
    EXPECT_EQ(DrawnSamples(lines), (std::vector<int> { 49, 51, 51, 51, 51, 51, 15 }));

    // Curve 1 starts at 0.324: the samples at 0.3 and 0.312 lie below the frame in every pass.
    auto band1 = std::find(lines.begin(), lines.end(), "Layer New Bolgeler Set Bolgeler ") + 2;
    EXPECT_EQ(band1[1].substr(0, 6), "0.324,");
    EXPECT_EQ(band1[1 + 49 + 1 + 1].substr(0, 6), "0.324,");
    // Curve 7 ends at 0.468, whatever the design's Cp.
    auto bizim = std::find(lines.begin(), lines.end(), "Layer New Bizim_Gemi Set Bizim_Gemi ");
    EXPECT_EQ(bizim[-3].substr(0, 6), "0.468,");

    int legendStrokes = 0;
    auto legend = std::find(lines.begin(), lines.end(), "Layer Set Bolgeler ");
    for (auto it = legend; it != lines.end(); ++it)
        legendStrokes += *it == "Pline";
    EXPECT_EQ(legendStrokes, 15);
}

TEST(ComposeDrawingScript, DependsOnTheDesignOnlyInItsCircleAndDescription)
{
    Design first = DesignFor("First", "100", "0.6", "15", "1");
    Design second = DesignFor("Second", "64.5", "0.45", "9.5", "1");
    std::vector<std::string> a = ComposeDrawingScript(first);
    std::vector<std::string> b = ComposeDrawingScript(second);
    ASSERT_EQ(a.size(), b.size());
    std::vector<std::size_t> differing;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            differing.push_back(i + 1);
    }
    // Line 2133 is the circle's centre; 2161 to 2181 hold the five description strings.
    EXPECT_EQ(differing, (std::vector<std::size_t> { 2133, 2161, 2166, 2171, 2176, 2181 }));
}

TEST(ComposeDrawingScript, WritesTheShipsPointWhereverItFalls)
{
    Design design = DesignFor("Fast", "4", "1.2", "40", "2");
    std::vector<std::string> lines = ComposeDrawingScript(design);
    auto circle = std::find(lines.begin(), lines.end(), "Layer New Bizim_Gemi Set Bizim_Gemi ") + 2;
    EXPECT_EQ(circle[0], "Circle");
    EXPECT_EQ(circle[1], "1.2,11.0417389934738");
    EXPECT_EQ(circle[3], "Hatch");
}

TEST(ComposeDrawingScript, IsTheSameUnderACommaLocale)
{
    Design design = DesignFor("Example cargo ship", "100", "0.6", "15", "1");
    CommaLocale locale;
    ASSERT_TRUE(locale.Ok());
    EXPECT_EQ(ScriptFile(design), Fixture("typical-lang1.SCR"));
}

}
