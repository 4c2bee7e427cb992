#pragma once

#include "diagram/surface.h"

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QPainter;

// The diagram's scale as DrawDiagramWindow sets it: the drawing area's left and top as the origin,
// its right and bottom as the far corner, in diagram units (y grows upward, so the height is negative).
QRectF DiagramScale();

// The diagram point under a position on a device of the given size that the whole drawing area fills.
QPointF DeviceToDiagram(const QSizeF& device, QPointF position);

// Where a point in user coordinates lands on a device of the given size, when the device's left,
// top, right and bottom edges take the values of scale (left, top, right, bottom; y may grow upward).
// The drawing area's unequal axes make one unit across shorter than one unit down.
QPointF UserToDevice(const QRectF& scale, const QSizeF& device, double x, double y);

// Draws onto a painter that its owner has begun on some device of the given size in pixels: a
// window's backing image, a PNG image, an SVG or a PDF page. Positions are in user coordinates and
// reach the device as single-precision numbers; lines and circles are drawn in pixels at the set line
// width, texts unscaled and never mirrored, their upper-left corner at the text position.
class PainterSurface : public DrawingSurface {
public:
    PainterSurface(QPainter& painter, QSizeF deviceSize);

    void Show() override {}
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
    QPointF Map(double x, double y) const;
    void UsePen(int palette);

    QPainter& painter_;
    QSizeF deviceSize_;
    QRectF scale_ { 0, 0, 1, 1 };
    QFont font_;
    int textColour_ = 0;
    int lineWidth_ = 1;
    QPointF textPosition_;
};
