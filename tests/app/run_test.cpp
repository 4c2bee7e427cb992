#include "app/run.h"
#include "diagram/script.h"
#include "helpers.h"
#include "report/report.h"
#include "task/task.h"

namespace {

// A screen without a display that notes what the run showed.
class NotingScreen : public RunScreen {
public:
    DrawingSurface& Diagram() override { return surface; }
    void DiagramDrawn() override { drawn = true; }
    void WaitForEnter() override { waited = true; }
    void ShowFailure(const std::string& message) override { failure = message; }

    NullSurface surface;
    bool drawn = false;
    bool waited = false;
    std::string failure;
};

std::string TypicalTask(const char* Lwl = "100")
{
    return TaskText({ "\"Example cargo ship\"", "x", std::string(Lwl) + ", 0.6, 15", "x", "2" });
}

TEST(RunHumpzone, WritesBothFilesAndWaitsAtThePrompt)
{
    TempDir dir;
    WriteBytes(dir / taskFileName, TypicalTask());
    WriteBytes(dir / reportFileName, std::string(100000, 'o'));
    NotingScreen screen;
    EXPECT_EQ(RunHumpzone(dir.Path(), screen), 0);
    EXPECT_TRUE(screen.drawn);
    EXPECT_TRUE(screen.waited);
    EXPECT_EQ(ReadBytes(dir / scriptFileName), Fixture("typical-lang2.SCR"));
    EXPECT_EQ(ReadBytes(dir / reportFileName), Fixture("typical-lang2.OUT")) << "an earlier report is replaced";
}

TEST(RunHumpzone, StopsAtAMissingTaskFileWithNothingWritten)
{
    TempDir dir;
    NotingScreen screen;
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunHumpzone(dir.Path(), screen), 1);
    std::string stderrText = testing::internal::GetCapturedStderr();
    EXPECT_EQ(stderrText, "humpzone: cannot open " + (dir / taskFileName).string() + ": No such file or directory\n");
    EXPECT_EQ(screen.failure + "\n", stderrText);
    EXPECT_FALSE(screen.drawn);
    EXPECT_FALSE(screen.waited);
    EXPECT_FALSE(std::filesystem::exists(dir / scriptFileName));
    EXPECT_FALSE(std::filesystem::exists(dir / reportFileName));
}

TEST(RunHumpzone, StopsAtTheDesignsCircleWhenLwlIsZero)
{
    TempDir dir;
    WriteBytes(dir / taskFileName, TypicalTask("0"));
    NotingScreen screen;
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunHumpzone(dir.Path(), screen), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "humpzone: Humpzone.TSK line 19: Lwl is 0; the waterline length must be greater than 0 m\n");
    EXPECT_FALSE(screen.drawn);
    EXPECT_FALSE(std::filesystem::exists(dir / scriptFileName));
}

TEST(RunHumpzone, AFailedReportLeavesTheEarlierOneAndTheNewScript)
{
    TempDir dir;
    WriteBytes(dir / taskFileName, TypicalTask());
    std::filesystem::create_directory(dir / reportFileName);
    NotingScreen screen;
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunHumpzone(dir.Path(), screen), 1);
    std::string stderrText = testing::internal::GetCapturedStderr();
    EXPECT_NE(stderrText.find("humpzone: cannot replace " + (dir / reportFileName).string()), std::string::npos)
        << stderrText;
    EXPECT_FALSE(screen.waited);
    EXPECT_EQ(ReadBytes(dir / scriptFileName), Fixture("typical-lang2.SCR"));
}

}
