#include "failure.h"
#include "helpers.h"
#include "textfile/textfile.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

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

// A file size limit makes write() fail as a full disk does; the program ignores SIGXFSZ so that the
// write reports "File too large" instead of the signal ending the run halfway.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved_;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_ {};
    void (*previous_)(int) = nullptr;
};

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
    {
        FileSizeLimit limit(4096);
        EXPECT_THROW(WriteTextFile(dir / "out", std::vector<std::string>(1000, std::string(80, 'y'))), RunFailure);
    }
    EXPECT_EQ(ReadBytes(dir / "out"), "old contents\r\n");
    EXPECT_TRUE(Leftovers(dir, "out").empty());
}

TEST(ReplaceFiles, LeavesTheEarlierPairExactlyAsItWasOnAnyFailureBeforeTheRenames)
{
    struct Case {
        int line;
        const char* fault;
    };
    for (const Case& c : { Case { __LINE__, "second is a folder" }, Case { __LINE__, "disk full in the second" },
                           Case { __LINE__, "folder not writable" } }) {
        SCOPED_TRACE(c.line);
        TempDir dir;
        WriteBytes(dir / "a.SCR", "earlier script\r\n");
        std::string fault = c.fault;
        if (fault == "second is a folder")
            std::filesystem::create_directory(dir / "a.OUT");
        else
            WriteBytes(dir / "a.OUT", "earlier report\r\n");
        std::vector<FileContent> files { { dir / "a.SCR", std::string(1000, 's') },
                                         { dir / "a.OUT", std::string(100000, 'r') } };
        std::string failure;
        if (fault == "disk full in the second") {
            FileSizeLimit limit(4096);
            failure = FailureOf([&] { ReplaceFiles(files); });
            EXPECT_NE(failure.find("File too large"), std::string::npos) << failure;
        } else if (fault == "folder not writable") {
            if (geteuid() == 0)
                continue; // root writes anyway
            std::filesystem::permissions(dir.Path(),
                                         std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
            failure = FailureOf([&] { ReplaceFiles(files); });
            std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all);
        } else {
            failure = FailureOf([&] { ReplaceFiles(files); });
        }
        EXPECT_NE(failure, "no failure");
        EXPECT_EQ(ReadBytes(dir / "a.SCR"), "earlier script\r\n");
        if (fault != "second is a folder") {
            EXPECT_EQ(ReadBytes(dir / "a.OUT"), "earlier report\r\n");
        }
        std::vector<std::string> left = Leftovers(dir, "a.SCR");
        std::erase(left, "a.OUT");
        EXPECT_TRUE(left.empty()) << left.front();
    }
}

TEST(ReplaceFiles, KeepsTheEarlierFilesPermissions)
{
    TempDir dir;
    WriteBytes(dir / "private", "old");
    std::filesystem::permissions(dir / "private",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    WriteTextFile(dir / "private", { "new" });
    EXPECT_EQ(std::filesystem::status(dir / "private").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(ReadBytes(dir / "private"), "new\r\n");
}

TEST(ReadFileBytes, ReadsOnlyARegularFileWithinItsBound)
{
    TempDir dir;
    WriteBytes(dir / "task", "contents");
    std::filesystem::create_symlink(dir / "task", dir / "link");
    std::filesystem::create_directory(dir / "folder");
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir / "zero");
    WriteBytes(dir / "large", std::string(1001, 'x'));

    EXPECT_EQ(ReadFileBytes(dir / "task", 1000), "contents");
    EXPECT_EQ(ReadFileBytes(dir / "link", 1000), "contents") << "links are followed";
    EXPECT_EQ(ReadFileBytes(dir / "large", 1001).size(), 1001u) << "the bound itself is allowed";
    struct Case {
        int line;
        const char* name;
        std::string message;
    };
    const Case cases[] = {
        { __LINE__, "missing", "No such file or directory" },
        { __LINE__, "folder", "it is a folder, not a file" },
        { __LINE__, "fifo", "it is a FIFO, not a file" }, // no writer: must not wait for one
        { __LINE__, "zero", "it is a device, not a file" }, // must not read until memory runs out
        { __LINE__, "large", "it holds 1001 bytes, more than the 1000 that such a file can need" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string failure = FailureOf([&] { ReadFileBytes(dir / c.name, 1000); });
        EXPECT_NE(failure.find((dir / c.name).string() + ": " + c.message), std::string::npos) << failure;
    }
}

}
