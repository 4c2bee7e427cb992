#pragma once

#include "design/design.h"
#include "diagram/surface.h"

// Draws the wave-interference diagram once onto the surface: frame, grid, axis values and titles,
// the seven bands of Kent's curves outlined and hatched, the design's band markers and good-region
// markers at its Cp from its region table, and the design's circle at its own speed-length ratio.
void DrawDiagramWindow(DrawingSurface& surface, const Design& design);
