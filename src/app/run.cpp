#include "app/run.h"

#include "app/handover.h"
#include "design/cpwindowanswer.h"
#include "design/json.h"
#include "design/verdictline.h"
#include "design/warnings.h"
#include "diagram/diagram.h"
#include "diagram/dxf.h"
#include "diagram/script.h"
#include "failure.h"
#include "format/shown.h"
#include "report/report.h"
#include "sheet/sheet.h"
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

// The task's warnings and the design's, each naming the line to check, on stderr; returned for JSON.
std::vector<std::string> Warn(const TaskRecord& record, const Design& design)
{
    std::vector<std::string> warnings = TaskWarnings(record);
    for (const std::string& warning : DesignWarnings(design))
        warnings.push_back(record.Vs.Where() + ": " + warning);
    for (const std::string& warning : warnings)
        WriteErr("humpzone: warning: " + warning + "\n");
    return warnings;
}

// One design, from its task file to its answer: the diagram, the script and the report, the verdict.
void AnswerTask(const TaskPaths& paths, const Options& options, RunScreen* screen, const Pictures& pictures)
{
    std::string task = paths.task.string();
    TaskRecord record = ReadTaskFile(paths.task);
    Design design = EvaluateDesign(record);
    std::vector<std::string> warnings = Warn(record, design);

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
            pictures.diagram(*options.exportPath, design, DiagramExtra::None);
        outputs.push_back(options.exportPath->string());
    }
    if (options.figurePath) {
        pictures.figure(*options.figurePath, design);
        outputs.push_back(options.figurePath->string());
    }
    WriteOut((options.json ? JsonLine(DesignJson(task, design, warnings, &outputs)) : VerdictLine(design)) + "\n");
}

// One design's Cp window: the hollows at its speed and the nearest Cp in one, and the diagram with the
// speed's line. It asks a question of the design and writes nothing beside the task.
void AnswerCpWindow(const TaskPaths& paths, const Options& options, RunScreen* screen, const Pictures& pictures)
{
    TaskRecord record = ReadTaskFile(paths.task);
    Design design = EvaluateDesign(record);
    Warn(record, design);
    std::vector<CpInterval> hollows = HollowCpIntervals(design.speedLengthRatio);
    if (screen) {
        DrawDiagramWindow(screen->Diagram(), design, DiagramExtra::CpWindow);
        screen->DiagramDrawn(design);
    }
    if (options.exportPath)
        pictures.diagram(*options.exportPath, design, DiagramExtra::CpWindow);
    std::string text;
    for (const std::string& line : CpWindowLines(design, hollows))
        text += line + "\n";
    WriteOut(options.json ? JsonLine(CpWindowJson(paths.task.string(), design, hollows)) + "\n" : text);
}

// One design of the command line, its failure said on stderr, in JSON and on the screen. Returns
// whether it succeeded.
bool RunDesign(const std::filesystem::path& given, const Options& options, RunScreen* screen, const Pictures& pictures)
{
    TaskPaths paths = PathsFor(given);
    std::string failure;
    try {
        if (options.cpWindow)
            AnswerCpWindow(paths, options, screen, pictures);
        else
            AnswerTask(paths, options, screen, pictures);
        return true;
    } catch (const RunFailure& error) {
        failure = error.what();
    } catch (const std::exception& error) {
        failure = std::string("unexpected failure: ") + error.what();
    }
    WriteErr("humpzone: " + failure + "\n");
    if (options.json) {
        try {
            WriteOut(JsonLine(FailureJson(paths.task.string(), failure)) + "\n");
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
    if (paths.script == paths.task || paths.report == paths.task)
        throw RunFailure(EscapedText(paths.task.string())
                         + ": its outputs would replace it; give the task file another extension, such as .TSK");
    return { { paths.script, ScriptText(drawing) }, { paths.report, JoinLines(ComposeReport(design)) } };
}

int RunDesigns(const Options& options, RunScreen* screen, const Pictures& pictures)
{
    std::vector<std::filesystem::path> paths = options.paths;
    if (paths.empty())
        paths.emplace_back();
    int status = 0;
    for (const std::filesystem::path& given : paths) {
        if (!RunDesign(given, options, screen, pictures))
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

int RunSheet(const std::filesystem::path& file, bool json)
{
    std::string sheet = file == "-" ? "standard input" : file.string();
    std::optional<SheetColumns> columns;
    int status = 0;
    std::string out;
    // The answers are composed and written on a second core while the next rows are read and calculated.
    Handover<SheetRow> writer([&](std::vector<SheetRow>& rows) {
        out.clear();
        for (const SheetRow& row : rows)
            json ? AppendJsonAnswer(out, row, sheet) : AppendCsvAnswer(out, row);
        WriteOut(out);
    });
    try {
        CsvReader reader(sheet, [&](const CsvRecord& record) {
            if (IsBlankRecord(record))
                return;
            if (!columns) {
                columns = ColumnsOf(record, sheet);
                if (!json)
                    WriteOut(CsvAnswerHeader());
                return;
            }
            SheetRow row = ReadSheetRow(record, *columns, sheet);
            if (!row.error.empty()) {
                WriteErr("humpzone: " + row.error + "\n");
                status = 1;
            }
            writer.Put(std::move(row));
        });
        ReadInPieces(file, [&](std::string_view piece) { reader.Read(piece); });
        reader.Finish();
        writer.Finish();
        if (!columns)
            throw RunFailure(sheet + " is empty; its first row must name the columns name, Lwl, Cp and Vs");
        return status;
    } catch (const std::exception& failure) {
        // The rows answered before a broken row still reach their reader.
        try {
            writer.Finish();
        } catch (const std::exception&) {
            // stdout itself is what failed; the message below says so.
        }
        WriteErr(std::string("humpzone: ") + failure.what() + "\n");
        return 1;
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
    if (options.csvPath)
        return RunSheet(*options.csvPath, options.json);
    bool window = !options.batch && HasDisplay();
    std::unique_ptr<RunScreen> screen;
    try {
        if (window)
            screen = loadGui(true).OpenScreen();
    } catch (const RunFailure& failure) {
        // A window was asked for and the program cannot make one: an installation fault, said plainly,
        // not hidden behind a prompt on the terminal.
        WriteErr(std::string("humpzone: ") + failure.what() + "\n");
        return 1;
    }
    if (!screen && !options.batch)
        screen = std::make_unique<TerminalScreen>();
    Pictures pictures {
        [&](const std::filesystem::path& path, const Design& design, DiagramExtra extra) {
            if (std::string failure = loadGui(window).ExportDiagram(path, design, extra); !failure.empty())
                throw RunFailure(failure);
        },
        [&](const std::filesystem::path& path, const Design& design) {
            if (std::string failure = loadGui(window).WriteFigure(path, design); !failure.empty())
                throw RunFailure(failure);
        },
    };
    return RunDesigns(options, screen.get(), pictures);
}
