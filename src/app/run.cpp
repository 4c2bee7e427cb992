#include "app/run.h"

#include "design/json.h"
#include "design/verdictline.h"
#include "design/warnings.h"
#include "diagram/diagram.h"
#include "diagram/dxf.h"
#include "diagram/script.h"
#include "failure.h"
#include "report/report.h"
#include "task/task.h"
#include "textfile/textfile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace {

// Writes to stdout and makes sure it arrived: a verdict that never reached its reader is a failure.
void WriteOut(const std::string& text)
{
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        int error = errno;
        std::clearerr(stdout);
        throw RunFailure(std::string("cannot write to standard output: ") + std::strerror(error));
    }
}

void WriteErr(const std::string& line)
{
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

using ExportFunction = std::function<void(const std::filesystem::path&, const Design&)>;

// One design, from its task file to its answer. Returns whether it succeeded.
bool RunDesign(const std::filesystem::path& given, const Options& options, RunScreen* screen,
               const ExportFunction& exportDiagram)
{
    TaskPaths paths = PathsFor(given);
    std::string task = paths.task.string();
    std::string failure;
    try {
        if (paths.script == paths.task || paths.report == paths.task)
            throw RunFailure(task
                             + ": its outputs would replace it; give the task file another extension, such as .TSK");
        TaskRecord record = ReadTaskFile(paths.task);
        Design design = EvaluateDesign(record);
        std::vector<std::string> warnings = TaskWarnings(record);
        for (const std::string& warning : DesignWarnings(design))
            warnings.push_back(record.Vs.Where() + ": " + warning);
        for (const std::string& warning : warnings)
            WriteErr("humpzone: warning: " + warning + "\n");

        // Every calculation and check is done before a file is touched: the two files are one answer.
        Drawing drawing = ComposeDrawing(design);
        std::vector<FileContent> files = ComposeOutputs(paths, design, drawing);
        if (screen) {
            DrawDiagramWindow(screen->Diagram(), design);
            screen->DiagramDrawn(design);
        }
        ReplaceFiles(files);
        std::vector<std::string> outputs { paths.script.string(), paths.report.string() };
        if (options.exportPath) {
            if (IsDxfPath(*options.exportPath))
                ReplaceFile(*options.exportPath, DxfText(drawing));
            else
                exportDiagram(*options.exportPath, design);
            outputs.push_back(options.exportPath->string());
        }
        WriteOut((options.json ? JsonLine(DesignJson(task, design, warnings, &outputs)) : VerdictLine(design)) + "\n");
        return true;
    } catch (const RunFailure& error) {
        failure = error.what();
    } catch (const std::exception& error) {
        failure = std::string("unexpected failure: ") + error.what();
    }
    WriteErr("humpzone: " + failure + "\n");
    if (options.json) {
        try {
            WriteOut(JsonLine(FailureJson(task, failure)) + "\n");
        } catch (const RunFailure&) {
            // stdout itself is what failed; stderr has said so.
        }
    }
    if (screen)
        screen->ShowFailure("humpzone: " + failure);
    return false;
}

}

void TerminalScreen::WaitForEnter()
{
    WriteOut(std::string(promptTitle) + "\n" + promptMessage + "\n");
    int c;
    while ((c = std::getchar()) != EOF && c != '\n') { }
}

TaskPaths PathsFor(const std::filesystem::path& given)
{
    std::error_code error;
    if (given.empty() || std::filesystem::is_directory(given, error)) {
        std::filesystem::path directory = given;
        return { directory / taskFileName, directory / scriptFileName, directory / reportFileName };
    }
    std::filesystem::path script = given;
    std::filesystem::path report = given;
    return { given, script.replace_extension(".SCR"), report.replace_extension(".OUT") };
}

std::vector<FileContent> ComposeOutputs(const TaskPaths& paths, const Design& design, const Drawing& drawing)
{
    return { { paths.script, ScriptText(drawing) }, { paths.report, JoinLines(ComposeReport(design)) } };
}

int RunDesigns(const Options& options, RunScreen* screen, const ExportFunction& exportDiagram)
{
    std::vector<std::filesystem::path> paths = options.paths;
    if (paths.empty())
        paths.emplace_back();
    int status = 0;
    for (const std::filesystem::path& given : paths) {
        if (!RunDesign(given, options, screen, exportDiagram))
            status = 1;
    }
    if (screen && status == 0) {
        try {
            screen->WaitForEnter();
        } catch (const RunFailure& failure) {
            WriteErr(std::string("humpzone: ") + failure.what() + "\n");
            status = 1;
        }
    }
    return status;
}

namespace {

int Explore(const Options& options, const GuiLoader& loadGui)
{
    if (!HasDisplay()) {
        WriteErr("humpzone: --explore needs a display, and none is named (DISPLAY or WAYLAND_DISPLAY)\n");
        return 1;
    }
    std::optional<std::filesystem::path> task;
    if (!options.paths.empty())
        task = PathsFor(options.paths.front()).task;
    else if (std::filesystem::exists(taskFileName))
        task = taskFileName;
    try {
        return loadGui(true).Explore(task);
    } catch (const RunFailure& failure) {
        WriteErr(std::string("humpzone: ") + failure.what() + "\n");
        return 1;
    }
}

}

bool HasDisplay()
{
    for (const char* name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" }) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}

int RunHumpzone(const Options& options, const GuiLoader& loadGui)
{
    if (options.explore)
        return Explore(options, loadGui);
    bool window = !options.batch && HasDisplay();
    std::unique_ptr<RunScreen> screen;
    try {
        if (window)
            screen = loadGui(true).OpenScreen();
    } catch (const RunFailure& failure) {
        WriteErr(std::string("humpzone: ") + failure.what() + "\n");
        return 1;
    }
    if (!screen && !options.batch)
        screen = std::make_unique<TerminalScreen>();
    return RunDesigns(options, screen.get(), [&](const std::filesystem::path& path, const Design& design) {
        if (std::string failure = loadGui(window).ExportDiagram(path, design); !failure.empty())
            throw RunFailure(failure);
    });
}
