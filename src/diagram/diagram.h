#pragma once

#include "diagram/surface.h"
#include "model/regiontable.h"
#include "task/task.h"

// Draws the wave-interference diagram once onto the surface: frame, grid, axis values and titles,
// the seven bands of Kent's curves outlined and hatched, the design's band markers and good-region
// markers at its Cp from the table, and the design's circle at its own speed-length ratio. Throws
// RunFailure where the design's speed-length ratio cannot be had (Lwl or Vs text, Lwl 0 or below).
void DrawDiagramWindow(DrawingSurface& surface, const TaskRecord& task, const RegionTable& table);
