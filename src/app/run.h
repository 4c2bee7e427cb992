#pragma once

#include "diagram/surface.h"

#include <filesystem>
#include <string>

// What the run shows the user: the diagram, the closing prompt and a failure. With a display these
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
// input counts as ENTER.
class TerminalScreen : public RunScreen {
public:
    DrawingSurface& Diagram() override { return surface_; }
    void DiagramDrawn() override {}
    void WaitForEnter() override;
    void ShowFailure(const std::string&) override {}

private:
    NullSurface surface_;
};

// Runs every stage once, in order, in the directory: reads Humpzone.TSK, builds the region table,
// draws the diagram, writes Humpzone.SCR and Humpzone.OUT, and waits at the closing prompt. The
// first failure ends the run at once with "humpzone: " and its message on stderr and on the screen.
// Returns the exit status: 0, or 1 after a failure.
int RunHumpzone(const std::filesystem::path& directory, RunScreen& screen);
