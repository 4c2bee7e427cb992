#pragma once

#include "diagram/drawing.h"

#include <string>

// The drawing as an ASCII DXF file of release 12 (AC1009), the oldest form that every CAD, drafting
// and plotting program still reads: the same layers with the same names and colours (a CAD colour
// number each, which the entities take by layer), the same polylines, circles, rectangles (closed
// polylines) and texts at the same coordinates, in drawing order. The design's solid circle is
// filled by a donut (a closed polyline of two half-circle arcs as wide as the radius), release 12 having no
// hatch. A text with no string is left out. Texts are ASCII, other characters written as \U+XXXX;
// a name that is not UTF-8 is read as Windows-1254. Numbers have full precision. Lines end in CR LF.
std::string DxfText(const Drawing& drawing);
