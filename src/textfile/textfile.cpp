#include "textfile/textfile.h"

#include "failure.h"
#include "format/shown.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

[[noreturn]] void FailWithErrno(std::string_view action, const std::filesystem::path& path, int error)
{
    throw RunFailure("cannot " + std::string(action) + " " + EscapedText(path.string()) + ": " + std::strerror(error));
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

// Reads what the file gives, up to size bytes, again after a signal; 0 at its end.
std::size_t ReadSome(int fd, char* buffer, std::size_t size, const std::filesystem::path& shown)
{
    for (;;) {
        ssize_t got = ::read(fd, buffer, size);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            FailWithErrno("read", shown, errno);
    }
}

mode_t NewFileMode()
{
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}

std::string ReadFileBytes(const std::filesystem::path& path, std::size_t maxBytes)
{
    // Not blocking on open: a FIFO with no writer would wait for one forever. Such a file, a device or
    // a folder is refused below, before anything is read from it.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        FailWithErrno("open", path, errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer { fd };
    struct stat status { };
    if (::fstat(fd, &status) != 0)
        FailWithErrno("read", path, errno);
    if (!S_ISREG(status.st_mode)) {
        const char* kind = S_ISDIR(status.st_mode)               ? "a folder"
            : S_ISFIFO(status.st_mode)                           ? "a FIFO"
            : S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode) ? "a device"
            : S_ISSOCK(status.st_mode)                           ? "a socket"
                                                                 : "not a regular file";
        throw RunFailure("cannot read " + EscapedText(path.string()) + ": it is " + kind + ", not a file");
    }
    auto tooLarge = [&](std::uintmax_t size) {
        return RunFailure("cannot read " + EscapedText(path.string()) + ": it holds " + std::to_string(size)
                          + " bytes, more than the " + std::to_string(maxBytes) + " that such a file can need");
    };
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes)
        throw tooLarge(static_cast<std::uintmax_t>(status.st_size));

    // The size can change under us; never take more than one byte past the bound.
    std::string bytes;
    std::size_t count = 0;
    char buffer[16384];
    while (count <= maxBytes) {
        std::size_t got = ReadSome(fd, buffer, std::min(sizeof buffer, maxBytes + 1 - count), path);
        if (got == 0)
            break;
        bytes.append(buffer, got);
        count += got;
    }
    if (count > maxBytes)
        throw tooLarge(count);
    return bytes;
}

void ReadInPieces(const std::filesystem::path& path, const std::function<void(std::string_view)>& take)
{
    bool standardInput = path == "-";
    std::filesystem::path shown = standardInput ? "standard input" : path;
    int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        FailWithErrno("open", shown, errno);
    // Closed on every way out, take's exceptions included; standard input stays open.
    std::unique_ptr<int, void (*)(int*)> closer(standardInput ? nullptr : &fd, [](int* open) { ::close(*open); });
    std::vector<char> buffer(65536);
    while (std::size_t count = ReadSome(fd, buffer.data(), buffer.size(), shown))
        take(std::string_view(buffer.data(), count));
}

namespace {

// The mode the new file takes: the earlier file's, so that replacing it keeps who may read it, or for
// a new file what the process's umask allows.
mode_t ModeFor(const std::filesystem::path& path)
{
    struct stat earlier { };
    if (::stat(path.c_str(), &earlier) == 0 && S_ISREG(earlier.st_mode))
        return earlier.st_mode & 07777;
    return NewFileMode();
}

void WriteAll(int fd, std::string_view bytes, const std::filesystem::path& path)
{
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            FailWithErrno("write", path, errno);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

// A folder the files are replaced in, opened before the renames so that syncing it afterwards, which
// makes the renames themselves durable against a power cut, cannot fail for want of opening it.
class Folder {
public:
    explicit Folder(const std::filesystem::path& file)
        : path_(file.parent_path().empty() ? "." : file.parent_path())
    {
        fd_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0)
            FailWithErrno("write", file, errno);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    ~Folder() { ::close(fd_); }

    const std::filesystem::path& Path() const { return path_; }

    void Sync() const
    {
        // Some file systems cannot sync a folder; the files themselves are on disk already.
        if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS)
            throw RunFailure("the files in " + EscapedText(path_.string())
                             + " are replaced, but a power cut could still undo it: cannot sync the folder: "
                             + std::strerror(errno));
    }

private:
    std::filesystem::path path_;
    int fd_ = -1;
};

}

void ReplaceFiles(const std::vector<FileContent>& files)
{
    std::vector<std::unique_ptr<TemporaryFile>> temporaries;
    std::vector<std::unique_ptr<Folder>> folders;
    for (const FileContent& file : files) {
        // A directory in the way would fail the rename only after the files before it were replaced.
        struct stat existing { };
        if (::stat(file.path.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode))
            FailWithErrno("replace", file.path, EISDIR);
        auto& temporary = *temporaries.emplace_back(std::make_unique<TemporaryFile>(file.path));
        WriteAll(temporary.Descriptor(), file.bytes, file.path);
        if (::fchmod(temporary.Descriptor(), ModeFor(file.path)) != 0)
            FailWithErrno("write", file.path, errno);
        if (::fsync(temporary.Descriptor()) != 0)
            FailWithErrno("write", file.path, errno);
        if (int error = temporary.Close())
            FailWithErrno("write", file.path, error);
        auto folder = std::make_unique<Folder>(file.path);
        bool known = false;
        for (const auto& other : folders)
            known = known || other->Path() == folder->Path();
        if (!known)
            folders.push_back(std::move(folder));
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (std::rename(temporaries[i]->Name().c_str(), files[i].path.c_str()) != 0)
            FailWithErrno("replace", files[i].path, errno);
        temporaries[i]->Commit();
    }
    for (const auto& folder : folders)
        folder->Sync();
}

void ReplaceFile(const std::filesystem::path& path, std::string_view bytes)
{
    ReplaceFiles({ { path, std::string(bytes) } });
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
