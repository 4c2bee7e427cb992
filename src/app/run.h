#pragma once

#include "app/gui.h"
#include "app/options.h"
#include "design/design.h"
#include "diagram/drawing.h"
#include "textfile/textfile.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

// The prompt on a terminal: the title and message on stdout, then one line read from stdin; end of
// input counts as ENTER. Throws RunFailure when stdout cannot be written.
class TerminalScreen : public RunScreen {
public:
    DrawingSurface& Diagram() override { return surface_; }
    void DiagramDrawn(const Design&) override { }
    void WaitForEnter() override;
    void ShowFailure(const std::string&) override { }

private:
    NullSurface surface_;
};

// The files of one task: the task file and the script and report beside it.
struct TaskPaths {
    std::filesystem::path task;
    std::filesystem::path script;
    std::filesystem::path report;
};

// A folder gives its Humpzone.TSK, Humpzone.SCR and Humpzone.OUT; a task file NAME.EXT gives NAME.SCR
// and NAME.OUT beside it; an empty path is the current folder.
TaskPaths PathsFor(const std::filesystem::path& given);

// The script and the report of the design, as the files beside the task hold them: one answer, to be
// replaced together. Throws RunFailure when either would replace the task file itself (a task named
// NAME.SCR or NAME.OUT).
std::vector<FileContent> ComposeOutputs(const TaskPaths& paths, const Design& design, const Drawing& drawing);

// The pictures a run asks of the window toolkit's side: the screen diagram, with an extra, as PNG, SVG
// or PDF for --export, and the annotated figure for --figure. Each throws RunFailure.
struct Pictures {
    std::function<void(const std::filesystem::path&, const Design&, DiagramExtra)> diagram;
    std::function<void(const std::filesystem::path&, const Design&)> figure;
};

// Runs every design of the command line, one after another. screen is the window or the terminal of a
// plain run, or nullptr for --batch: then nothing is drawn and nothing waits. pictures writes the
// pictures of --export and --figure. Each design is read, calculated, composed, drawn and written, its warnings
// go to stderr and its verdict (or JSON) to stdout; with --cp-window its hollows (or JSON) go to stdout
// and the diagram carries the speed's line, and no script or report is written. A failure goes to
// stderr and to the screen and the next design still runs. A plain run that succeeded ends at the closing prompt.
// Returns the exit status: 0, or 1 when any design failed.
int RunDesigns(const Options& options, RunScreen* screen, const Pictures& pictures);

// Every design of the CSV sheet at file ("-" for standard input), read and answered one row at a time,
// so memory stays the same however many rows it holds: the first row that is not blank is the header,
// each later one a design whose answer goes to stdout as a CSV line (after the answer's header) or,
// with json, a JSON line. A row that cannot be calculated is said on stderr and in its answer, and the
// next row still runs. No window, script or report. Returns 0, or 1 when any row failed, the sheet
// has no usable header, or it cannot be read or its answers written.
int RunSheet(const std::filesystem::path& file, bool json);

// The program's run for a parsed command line: a sheet (--csv) without any window; otherwise picks the
// window, the terminal or neither, loading the window toolkit's side only when a window or a picture
// is needed.
int RunHumpzone(const Options& options, const GuiLoader& loadGui);

// Whether the environment names a display (X11, Wayland, or a Qt platform).
bool HasDisplay();
