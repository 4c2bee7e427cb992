#pragma once

#include "design/design.h"

#include <string>
#include <vector>

inline constexpr const char* scriptFileName = "Humpzone.SCR";

// The lines of the CAD command script that draws the diagram: set-up, frame, grid, axis values and
// titles, the seven bands of Kent's curves with strokes between their boundaries, the design's point
// at its Cp and speed-length ratio, author line, title, design description and legend. For a language
// code other than 1 or 2 the six language strings are left out and every other line stays.
std::vector<std::string> ComposeDrawingScript(const Design& design);
