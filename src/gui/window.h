#pragma once

#include "design/design.h"
#include "diagram/surface.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <memory>
#include <optional>

// The program's only window. It holds the picture drawn once into it, so that the diagram survives
// being covered, resized or exposed again; painting only copies that picture.
class DiagramWindow : public QWidget {
public:
    // The drawing area's size in pixels and the dots per inch its texts are sized for.
    DiagramWindow(QSize drawingArea, double dpi);

    QImage& Picture() { return picture_; }

    // The design drawn, for the tooltip that says what lies under the pointer.
    void SetDesign(const Design& design) { design_ = design; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    std::optional<Design> design_;
};

// The text of the tooltip at a pixel of a picture of the diagram of the given size: the diagram point
// under it and what lies there for the design.
QString DiagramTooltip(const Design& design, QPointF pixel, QSizeF picture);

// Pixels for a length in twips (1440 to the inch) at the given dots per inch.
int TwipsToPixels(double twips, double dpi);

// The diagram's drawing area, 5370 by 8430 twips, in pixels at the given dots per inch.
QSize DrawingAreaPixels(double dpiX, double dpiY);

// A white picture of the given size whose texts are sized for dpi dots per inch.
QImage BlankPicture(QSize size, double dpi);

// The surface of the window: Show places and shows DiagramWindow, captioned "Humpzone", 1185 and 915
// twips from the screen's left and top, its drawing area 5370 by 8430 twips; the drawing goes into
// its picture. Finish ends the drawing and lets the window show it.
class WindowSurface : public DrawingSurface {
public:
    WindowSurface();
    ~WindowSurface() override;

    bool IsShown() const { return window_ != nullptr; }
    DiagramWindow* Window() { return window_.get(); }
    void Finish();

    void Show() override;
    void Clear() override;
    void SetFont(const std::string& name, int points) override;
    void SetTextColour(int palette) override;
    void SetLineWidth(int pixels) override;
    void SetScale(double left, double top, double right, double bottom) override;
    void Line(double x1, double y1, double x2, double y2, int palette) override;
    void Circle(double x, double y, double radius, int palette) override;
    void SetTextPosition(double x, double y) override;
    void Print(const std::string& text) override;

private:
    DrawingSurface& Drawing();

    std::unique_ptr<DiagramWindow> window_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<DrawingSurface> drawing_;
};
