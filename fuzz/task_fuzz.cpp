// Feeds arbitrary bytes to the program as a task file and runs every stage that does not need a
// window: reading, the design and its region table, the warnings, the verdict line, the JSON line, the
// drawing as CAD script and DXF, the report and the tooltip at the design's point. A run may fail, but
// only as the program means to: with a RunFailure whose message is one line that names a line of the
// task file. Every line it composes is one line. A task that reads is also written back as the explorer
// writes it, and must read back to the same name and values.

#include "design/design.h"
#include "design/json.h"
#include "design/verdictline.h"
#include "design/warnings.h"
#include "diagram/drawing.h"
#include "diagram/dxf.h"
#include "diagram/script.h"
#include "failure.h"
#include "report/report.h"
#include "task/task.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view taskLabel = "Humpzone.TSK";

[[noreturn]] void Broken(const char* what, std::string_view text)
{
    std::fprintf(stderr, "broken invariant: %s: \"%.*s\"\n", what, static_cast<int>(text.size()), text.data());
    std::abort();
}

bool IsOneLine(std::string_view text)
{
    return text.find_first_of("\r\n") == std::string_view::npos;
}

void RequireOneLine(const char* what, std::string_view text)
{
    if (!IsOneLine(text))
        Broken(what, text);
}

// Whether text starts with one or more digits followed by end.
bool NumberThen(std::string_view text, std::string_view end)
{
    std::size_t digits = text.find_first_not_of("0123456789");
    return digits != 0 && digits != std::string_view::npos && text.substr(digits).starts_with(end);
}

// A failure names a line when it starts with the task's name and then either the line that holds what
// failed ("Humpzone.TSK line 19: ...") or, for a file that ends too early, the last line there is and
// the one that was wanted ("Humpzone.TSK ends after line 20, before line 21 (...)").
bool NamesALine(std::string_view message)
{
    if (!message.starts_with(taskLabel))
        return false;
    std::string_view rest = message.substr(taskLabel.size());
    constexpr std::string_view at = " line ";
    constexpr std::string_view endsAfter = " ends after line ";
    if (rest.starts_with(at))
        return NumberThen(rest.substr(at.size()), ": ");
    if (rest.starts_with(endsAfter))
        return NumberThen(rest.substr(endsAfter.size()), ", before line ");
    return false;
}

void RequireJsonLine(const std::string& line)
{
    RequireOneLine("JSON line", line);
    // Strict parsing: the line must be valid JSON in valid UTF-8, whatever the name's bytes were.
    if (!nlohmann::json::accept(line))
        Broken("JSON line that does not parse", line);
}

void CheckLines(const char* what, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        RequireOneLine(what, line);
}

// A whole file's text: CR and LF only together, as the end of each line, the last line included.
void CheckFileText(const char* what, std::string_view text)
{
    for (std::size_t i = text.find_first_of("\r\n"); i != std::string_view::npos;
         i = text.find_first_of("\r\n", i + 2)) {
        if (text.substr(i, 2) != "\r\n")
            Broken(what, text.substr(i < 80 ? 0 : i - 80, 160));
    }
    if (!text.empty() && !text.ends_with("\r\n"))
        Broken(what, text.substr(text.size() < 80 ? 0 : text.size() - 80));
}

// The explorer writes a task file over the one it opened, changing only lines 17, 19 and 21; reading
// it back must give what was written. The explorer refuses some values itself (a name that needs
// double quotes and holds one), with a message it shows beside the field.
void CheckRewrite(std::string_view bytes, const TaskRecord& task)
{
    TaskEntry entry { task.designName, task.Lwl.text, task.Cp.text, task.Vs.text, task.language.text };
    std::string written;
    try {
        written = TaskFileText(bytes, entry);
    } catch (const RunFailure&) {
        return;
    }
    TaskRecord back;
    try {
        back = ReadTaskBytes(written, std::string(taskLabel));
    } catch (const RunFailure& failure) {
        Broken("task file written that does not read back", failure.what());
    }
    if (back.designName != entry.name || back.Lwl.text != entry.Lwl || back.Cp.text != entry.Cp
        || back.Vs.text != entry.Vs || back.language.text != entry.language)
        Broken("task file that reads back otherwise", written);
}

void RunStages(std::string_view bytes)
{
    TaskRecord task = ReadTaskBytes(std::string(bytes), std::string(taskLabel));
    CheckRewrite(bytes, task);
    Design design = EvaluateDesign(task);

    std::vector<std::string> warnings = TaskWarnings(task);
    for (const std::string& warning : DesignWarnings(design))
        warnings.push_back(task.Vs.Where() + ": " + warning);
    CheckLines("warning", warnings);

    RequireOneLine("verdict line", VerdictLine(design));
    std::vector<std::string> outputs { "Humpzone.SCR", "Humpzone.OUT" };
    RequireJsonLine(JsonLine(DesignJson(std::string(taskLabel), design, warnings, &outputs)));

    Drawing drawing = ComposeDrawing(design);
    CheckFileText("CAD script", ScriptText(drawing));
    CheckFileText("DXF file", DxfText(drawing));
    CheckLines("report line", ComposeReport(design));
    std::string tooltip = PointLines(design, design.Cp, design.speedLengthRatio);
    if (tooltip.find('\r') != std::string::npos)
        Broken("tooltip", tooltip);
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        RunStages(bytes);
    } catch (const RunFailure& failure) {
        std::string_view message = failure.what();
        RequireOneLine("failure", message);
        if (!NamesALine(message))
            Broken("failure that names no line", message);
        RequireJsonLine(JsonLine(FailureJson(std::string(taskLabel), failure.what())));
    }
    // Any other exception escapes and ends the run as a crash: the program reports it only as an
    // "unexpected failure".
    return 0;
}
