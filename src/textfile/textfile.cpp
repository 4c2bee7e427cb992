#include "textfile/textfile.h"

#include "failure.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void FailWithErrno(std::string_view action, const std::filesystem::path& path, int error)
{
    throw RunFailure("cannot " + std::string(action) + " " + path.string() + ": " + std::strerror(error));
}

// Closes a descriptor and removes the temporary file unless the write was committed.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& target)
        : name_(target.string() + ".XXXXXX")
    {
        fd_ = mkstemp(name_.data());
        if (fd_ < 0)
            FailWithErrno("create", target, errno);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!committed_)
            ::unlink(name_.c_str());
    }

    int Descriptor() const { return fd_; }
    const std::string& Name() const { return name_; }

    // Closes the descriptor and reports its error, which on some file systems is the first sign of
    // a full disk.
    int Close()
    {
        int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }
    void Commit() { committed_ = true; }

private:
    std::string name_;
    int fd_ = -1;
    bool committed_ = false;
};

mode_t NewFileMode()
{
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}

std::string ReadFileBytes(const std::filesystem::path& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        FailWithErrno("open", path, errno);
    std::string bytes;
    char buffer[65536];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, count);
    int error = std::ferror(file) ? errno : 0;
    std::fclose(file);
    if (error)
        FailWithErrno("read", path, error);
    return bytes;
}

void ReplaceFile(const std::filesystem::path& path, std::string_view bytes)
{
    TemporaryFile temporary(path);
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = ::write(temporary.Descriptor(), data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            FailWithErrno("write", path, errno);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (::fchmod(temporary.Descriptor(), NewFileMode()) != 0)
        FailWithErrno("write", path, errno);
    if (::fsync(temporary.Descriptor()) != 0)
        FailWithErrno("write", path, errno);
    if (int error = temporary.Close())
        FailWithErrno("write", path, error);
    if (std::rename(temporary.Name().c_str(), path.c_str()) != 0)
        FailWithErrno("replace", path, errno);
    temporary.Commit();
}

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

void WriteTextFile(const std::filesystem::path& path, const std::vector<std::string>& lines)
{
    ReplaceFile(path, JoinLines(lines));
}
