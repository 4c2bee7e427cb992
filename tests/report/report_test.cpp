#include "helpers.h"
#include "report/report.h"
#include "textfile/textfile.h"

namespace {

std::string ReportFile(const Design& design)
{
    return JoinLines(ComposeReport(design));
}

TEST(ComposeReport, MatchesTheTypicalRunInEachLanguage)
{
    struct Case {
        const char* language;
        const char* fixture;
        std::size_t lines;
    };
    for (const Case& c : { Case { "1", "typical-lang1.OUT", 59 }, Case { "2", "typical-lang2.OUT", 59 },
                           Case { "3", "typical-lang3.OUT", 24 } }) {
        SCOPED_TRACE(c.fixture);
        Design design = DesignFor("Example cargo ship", "100", "0.6", "15", c.language);
        EXPECT_EQ(ComposeReport(design).size(), c.lines);
        EXPECT_EQ(ReportFile(design), Fixture(c.fixture));
    }
}

TEST(ComposeReport, EndsEachTableAfterTheSeventhBandWhenSevenCount)
{
    Design design = DesignFor("Coaster, 47", "60", "0.47", "11", "1");
    EXPECT_EQ(ReportFile(design), Fixture("cp047-lang1.OUT"));
}

TEST(ComposeReport, LinesUpTheTableColumns)
{
    Design design = DesignFor("S", "100", "0.6", "15", "2");
    std::vector<std::string> lines = ComposeReport(design);
    const std::string& row = lines[19]; // first row of table 1
    const std::string& last = lines[25];
    ASSERT_EQ(row.size(), 84u);
    for (std::size_t column : { 4, 21, 29, 45, 61, 69 })
        EXPECT_EQ(row.substr(column - 1, 2), " 0") << column;
    ASSERT_EQ(last.size(), 68u);
    EXPECT_EQ(last.substr(44, 6), " 1.175");
    EXPECT_EQ(last.substr(60, 6), " 1.051");
}

TEST(ComposeReport, IsTheSameUnderACommaLocale)
{
    Design design = DesignFor("Example cargo ship", "100", "0.6", "15", "2");
    CommaLocale locale("tr_TR.UTF-8");
    ASSERT_TRUE(locale.Ok());
    EXPECT_EQ(ReportFile(design), Fixture("typical-lang2.OUT"));
}

}
