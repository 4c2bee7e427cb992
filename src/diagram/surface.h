#pragma once

#include <string>

// A drawing area in user coordinates, with the operations the window diagram is drawn with. Colours
// are indexes 0 to 15 of the standard 16-colour palette (palette.h).
class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    // Makes the drawing visible, without waiting.
    virtual void Show() = 0;
    // Empties the drawing area to its background.
    virtual void Clear() = 0;
    virtual void SetFont(const std::string& name, int points) = 0;
    virtual void SetTextColour(int palette) = 0;
    virtual void SetLineWidth(int pixels) = 0;
    // The edges of the drawing area take these values; y may grow upward.
    virtual void SetScale(double left, double top, double right, double bottom) = 0;
    virtual void Line(double x1, double y1, double x2, double y2, int palette) = 0;
    // An unfilled circle; its radius is measured along x.
    virtual void Circle(double x, double y, double radius, int palette) = 0;
    // Where the upper-left corner of the next printed text goes.
    virtual void SetTextPosition(double x, double y) = 0;
    virtual void Print(const std::string& text) = 0;
};

// A surface that records nothing, for a run without a display: the diagram's calculations, and any
// failure in them, still happen at the same point of the run.
class NullSurface : public DrawingSurface {
public:
    void Show() override { }
    void Clear() override { }
    void SetFont(const std::string&, int) override { }
    void SetTextColour(int) override { }
    void SetLineWidth(int) override { }
    void SetScale(double, double, double, double) override { }
    void Line(double, double, double, double, int) override { }
    void Circle(double, double, double, int) override { }
    void SetTextPosition(double, double) override { }
    void Print(const std::string&) override { }
};
