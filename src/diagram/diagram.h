#pragma once

#include "design/design.h"
#include "diagram/surface.h"

// What a drawing holds beyond the plain diagram. CpWindow adds, last, the design's speed as a
// horizontal line across the frame with the Cp intervals where it lies in a hollow (HollowCpIntervals)
// marked on it; a speed outside the frame's 0.3 to 1.3 adds nothing. Figure leaves out the window's
// short axis titles, "Cp" and "Fn", for a page that titles its axes in full.
enum class DiagramExtra { None, CpWindow, Figure };

// Draws the wave-interference diagram once onto the surface: frame, grid, axis values and titles,
// the seven bands of Kent's curves outlined and hatched, the design's band markers and good-region
// markers at its Cp from its region table, and the design's circle at its own speed-length ratio;
// then the extra.
void DrawDiagramWindow(DrawingSurface& surface, const Design& design, DiagramExtra extra = DiagramExtra::None);
