#pragma once

#include "design/design.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

// The CAD drawing of the diagram as plain data, in drawing order, in diagram units (x is Cp, y the
// speed-length ratio, one drawing unit each): what the CAD script and the DXF file both write.

struct DrawingPoint {
    double x = 0;
    double y = 0;
};

// Makes a layer current, with the colour (a CAD colour number) that what follows is drawn in. The
// first time a layer is named it is made; a later one only sets it again.
struct DrawingLayer {
    std::string name;
    int colour = 0;
    bool isNew = true;
};

struct DrawingPolyline {
    std::vector<DrawingPoint> points;
};

// A text placed by its insertion point. A text that the output language has no wording for keeps its
// place and has no string. startsWithCommand is false for the axis titles, whose group in the script
// opens with an empty line instead of the text command.
struct DrawingText {
    DrawingPoint at;
    double height = 0;
    double rotation = 0;
    std::optional<std::string> string;
    bool startsWithCommand = true;
};

// A circle, filled solid when solid is set (the design's point).
struct DrawingCircle {
    DrawingPoint centre;
    double radius = 0;
    bool solid = false;
};

// A rectangle given by two opposite corners.
struct DrawingRectangle {
    DrawingPoint corner;
    DrawingPoint opposite;
};

using DrawingShape = std::variant<DrawingLayer, DrawingPolyline, DrawingText, DrawingCircle, DrawingRectangle>;

struct Drawing {
    // The drawing area, whose corners are the CAD program's limits.
    DrawingPoint areaLow;
    DrawingPoint areaHigh;
    std::vector<DrawingShape> shapes;
};

// The diagram of the design: frame, grid, axis values and titles, the seven bands of Kent's curves
// (lower boundary, upper boundary and strokes between them, by curve), the design's point at its Cp
// and speed-length ratio, author line, title, design description and legend. For a language code
// other than 1 or 2 the six language texts have no string. The bands are the same for every design.
Drawing ComposeDrawing(const Design& design);
