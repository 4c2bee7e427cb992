#pragma once

#include "app/options.h"
#include "design/design.h"
#include "diagram/surface.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

// What a plain run shows the user: the diagram, the closing prompt and a failure. With a display these
// are the window and modal boxes; without one, a surface that records nothing and the terminal.
class RunScreen {
public:
    virtual ~RunScreen() = default;

    virtual DrawingSurface& Diagram() = 0;
    // The diagram is complete; let the user see it while the run goes on.
    virtual void DiagramDrawn() = 0;
    // The closing prompt; returns when the user confirms, cancels or closes it.
    virtual void WaitForEnter() = 0;
    // Shows a failure's message where the user is looking, after it went to stderr.
    virtual void ShowFailure(const std::string& message) = 0;
};

// The closing prompt's texts, the same in every output language.
inline constexpr const char* promptTitle = "PROGRAM BITIM KOMUTU";
inline constexpr const char* promptMessage = "PROGRAMI BITIRMEK ICIN 'ENTER' TUSUNA BASIN";

// The prompt on a terminal: the title and message on stdout, then one line read from stdin; end of
// input counts as ENTER. Throws RunFailure when stdout cannot be written.
class TerminalScreen : public RunScreen {
public:
    DrawingSurface& Diagram() override { return surface_; }
    void DiagramDrawn() override { }
    void WaitForEnter() override;
    void ShowFailure(const std::string&) override { }

private:
    NullSurface surface_;
};

// The window toolkit's side of the program: the diagram window with its prompt and boxes, and the
// diagram as a picture. The program loads it only for a run that needs one of them.
class Gui {
public:
    virtual ~Gui() = default;
    // The window's screen, or nullptr when no display can be opened; the run then goes on at the
    // terminal.
    virtual std::unique_ptr<RunScreen> OpenScreen() = 0;
    // Writes the diagram to path as PNG, SVG or PDF by its extension. Throws RunFailure.
    virtual void ExportDiagram(const std::filesystem::path& path, const Design& design) = 0;
};

// Gives the window toolkit's side, loading it at the first call: with window true for a run that
// shows the window, otherwise only to draw pictures. Throws RunFailure when it cannot be loaded.
using GuiLoader = std::function<Gui&(bool window)>;

// The files of one task: the task file and the script and report beside it.
struct TaskPaths {
    std::filesystem::path task;
    std::filesystem::path script;
    std::filesystem::path report;
};

// A folder gives its Humpzone.TSK, Humpzone.SCR and Humpzone.OUT; a task file NAME.EXT gives NAME.SCR
// and NAME.OUT beside it; an empty path is the current folder.
TaskPaths PathsFor(const std::filesystem::path& given);

// Runs every design of the command line, one after another. screen is the window or the terminal of a
// plain run, or nullptr for --batch: then nothing is drawn and nothing waits. exportDiagram writes
// the picture for --export. Each design is read, calculated, composed, drawn and written, its warnings
// go to stderr and its verdict (or JSON) to stdout; a failure goes to stderr and to the screen and the
// next design still runs. A plain run that succeeded ends at the closing prompt. Returns the exit
// status: 0, or 1 when any design failed.
int RunDesigns(const Options& options, RunScreen* screen,
               const std::function<void(const std::filesystem::path&, const Design&)>& exportDiagram);

// The program's run for a parsed command line: picks the window, the terminal or neither, loading the
// window toolkit's side only when a window or a picture is needed.
int RunHumpzone(const Options& options, const GuiLoader& loadGui);

// Whether the environment names a display (X11, Wayland, or a Qt platform).
bool HasDisplay();
