#pragma once

#include "app/run.h"
#include "diagram/window.h"

// The run's screen with a display: the diagram in DiagramWindow, the closing prompt as a modal
// input box and failures in a modal error box once the window is up.
class QtScreen : public RunScreen {
public:
    DrawingSurface& Diagram() override { return surface_; }
    void DiagramDrawn() override;
    void WaitForEnter() override;
    void ShowFailure(const std::string& message) override;

private:
    WindowSurface surface_;
};
