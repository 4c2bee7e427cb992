#pragma once

#include "task/task.h"

#include <filesystem>
#include <string>
#include <vector>

inline constexpr const char* scriptFileName = "Humpzone.SCR";

// The lines of the CAD command script that draws the diagram: set-up, frame, grid, axis values and
// titles, the seven bands of Kent's curves with strokes between their boundaries, the design's point
// at (Cp, shipRatio), author line, title, design description and legend. For a language code other
// than 1 or 2 the six language strings are left out and every other line stays.
std::vector<std::string> ComposeDrawingScript(const TaskRecord& task, double shipRatio);

// Writes the script to Humpzone.SCR in the directory, replacing an earlier one only when complete.
void WriteDrawingScript(const std::filesystem::path& directory, const TaskRecord& task, double shipRatio);
