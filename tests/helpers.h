#pragma once

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <locale>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "design/design.h"
#include "failure.h"
#include "task/task.h"

// A fresh directory under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "humpzone-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Makes path the current directory until the end of the scope, so that files can be named as a user
// in that folder would name them.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::filesystem::path& path) : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(path);
    }
    ~WorkingDirectory()
    {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }

private:
    std::filesystem::path previous_;
};

inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A task file of sixteen free-text lines, then the given lines from line 17 on, each ended by eol.
inline std::string TaskText(const std::vector<std::string>& fromLine17, const std::string& eol = "\r\n")
{
    std::string text;
    for (int i = 1; i <= 16; ++i)
        text += "free text line " + std::to_string(i) + ", with a comma" + eol;
    for (const std::string& line : fromLine17)
        text += line + eol;
    return text;
}

inline std::string Fixture(const std::string& name)
{
    return ReadBytes(std::filesystem::path(HUMPZONE_FIXTURES) / name);
}

// Switches the process to a locale whose decimal separator is a comma, as Qt does from the
// environment, and back to "C" at the end of the scope. The test's machine provides the locale.
class CommaLocale {
public:
    explicit CommaLocale(const char* name = "de_DE.UTF-8")
    {
        ok_ = std::setlocale(LC_ALL, name) != nullptr;
        if (ok_)
            std::locale::global(std::locale(name));
    }
    ~CommaLocale()
    {
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, "C");
    }
    bool Ok() const { return ok_; }

private:
    bool ok_ = false;
};

// A task as ReadTaskFile would give it for these field texts: line 17 holds the name, line 19 Lwl,
// Cp and Vs, line 21 the language code.
inline TaskRecord TaskOf(const std::string& name, const char* Lwl, const char* Cp, const char* Vs,
                         const char* language = "2")
{
    TaskRecord task;
    task.designName = name;
    task.Lwl = TaskValueOf(Lwl, "Lwl", 19);
    task.Cp = TaskValueOf(Cp, "Cp", 19);
    task.Vs = TaskValueOf(Vs, "Vs", 19);
    task.language = TaskValueOf(language, "the language code", 21);
    return task;
}

// The design of such a task, as the run calculates it.
inline Design DesignFor(const std::string& name, const char* Lwl, const char* Cp, const char* Vs,
                        const char* language = "2")
{
    return EvaluateDesign(TaskOf(name, Lwl, Cp, Vs, language));
}

// The message of the RunFailure that action throws, or "no failure".
inline std::string FailureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const RunFailure& failure) {
        return failure.what();
    }
    return "no failure";
}
