#include "failure.h"
#include "helpers.h"
#include "textfile/textfile.h"

#include <csignal>
#include <sys/resource.h>

namespace {

std::vector<std::string> Leftovers(const TempDir& dir, const std::string& keep)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        if (entry.path().filename() != keep)
            names.push_back(entry.path().filename().string());
    }
    return names;
}

TEST(TextFile, WritesLinesEndedByCrLf)
{
    TempDir dir;
    WriteTextFile(dir / "out", { "a", "", " b " });
    EXPECT_EQ(ReadBytes(dir / "out"), "a\r\n\r\n b \r\n");
}

TEST(TextFile, ReplacesAnEarlierFileWhole)
{
    TempDir dir;
    WriteBytes(dir / "out", std::string(1000, 'x'));
    WriteTextFile(dir / "out", { "short" });
    EXPECT_EQ(ReadBytes(dir / "out"), "short\r\n");
    EXPECT_TRUE(Leftovers(dir, "out").empty());
}

TEST(TextFile, ADirectoryInTheWayFailsAndLeavesNothingBehind)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "out");
    std::string failure = FailureOf([&] { WriteTextFile(dir / "out", { "a" }); });
    EXPECT_NE(failure.find((dir / "out").string()), std::string::npos) << failure;
    EXPECT_TRUE(std::filesystem::is_directory(dir / "out"));
    EXPECT_TRUE(Leftovers(dir, "out").empty());
}

TEST(TextFile, AFullDiskLeavesTheOldFileAsItWas)
{
    TempDir dir;
    WriteBytes(dir / "out", "old contents\r\n");
    // A file size limit makes write() fail as a full disk does.
    rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_THROW(WriteTextFile(dir / "out", std::vector<std::string>(1000, std::string(80, 'y'))), RunFailure);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(ReadBytes(dir / "out"), "old contents\r\n");
    EXPECT_TRUE(Leftovers(dir, "out").empty());
}

TEST(TextFile, AMissingFileCannotBeRead)
{
    TempDir dir;
    EXPECT_THROW(ReadFileBytes(dir / "missing"), RunFailure);
}

}
