#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The whole content of the regular file at path (links followed), as bytes. Throws RunFailure naming
// the path when it cannot be read, when it is not a regular file (a folder, a FIFO, a device: none
// of them is waited on) or when it holds more than maxBytes.
std::string ReadFileBytes(const std::filesystem::path& path, std::size_t maxBytes);

// Reads the file at path, or standard input when path is "-", in pieces of at most 64 KiB handed to take
// in order, so that a file of any size is read in the same memory. Throws RunFailure naming the path
// (or "standard input") and the system's reason when it cannot be opened or read, and passes on
// whatever take throws.
void ReadInPieces(const std::filesystem::path& path, const std::function<void(std::string_view)>& take);

struct FileContent {
    std::filesystem::path path;
    std::string bytes;
};

// Replaces several files as one answer: every file's bytes go to a temporary file beside it, which is
// flushed and checked, and only when all are complete are they renamed over the earlier files, in
// order. A failure before the renames leaves every earlier file exactly as it was and removes the
// temporary files; RunFailure names the path and the system's reason. A replaced file keeps the
// earlier file's permissions, and the renames are synced to disk.
void ReplaceFiles(const std::vector<FileContent>& files);

// Replaces the file at path with bytes, atomically: they go to a temporary file in the same
// directory, which is flushed, checked and renamed over the old file only when complete. On any
// failure the old file stays as it was, the temporary file is removed, and RunFailure names the path
// and the system's reason.
void ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

// The lines of a text file as written: each line followed by CR LF, an empty line as CR LF alone.
std::string JoinLines(const std::vector<std::string>& lines);

// ReplaceFile with the lines joined by JoinLines.
void WriteTextFile(const std::filesystem::path& path, const std::vector<std::string>& lines);
