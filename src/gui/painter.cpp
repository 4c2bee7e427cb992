#include "gui/painter.h"

#include "diagram/geometry.h"
#include "diagram/palette.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

namespace {

QColor PaletteColour(int index)
{
    const Rgb& rgb = palette.at(static_cast<std::size_t>(index));
    return QColor(rgb.red, rgb.green, rgb.blue);
}

}

QRectF DiagramScale()
{
    return QRectF(QPointF(areaLeft, areaTop), QSizeF(areaRight - areaLeft, areaBottom - areaTop));
}

QPointF DeviceToDiagram(const QSizeF& device, QPointF position)
{
    QRectF scale = DiagramScale();
    return QPointF(scale.left() + position.x() / device.width() * scale.width(),
                   scale.top() + position.y() / device.height() * scale.height());
}

QPointF UserToDevice(const QRectF& scale, const QSizeF& device, double x, double y)
{
    // scale holds left and top as its origin and right and bottom as its far corner.
    double left = scale.left();
    double top = scale.top();
    double right = scale.left() + scale.width();
    double bottom = scale.top() + scale.height();
    return QPointF((x - left) * device.width() / (right - left), (y - top) * device.height() / (bottom - top));
}

PainterSurface::PainterSurface(QPainter& painter, QSizeF deviceSize)
    : painter_(painter)
    , deviceSize_(deviceSize)
{
    // Palette colours stay pure, as the legend and the test of band colours expect; texts keep the
    // font's own smoothing.
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

void PainterSurface::Clear()
{
    painter_.fillRect(QRectF(QPointF(0, 0), deviceSize_), Qt::white);
}

void PainterSurface::SetFont(const std::string& name, int points)
{
    font_ = QFont(QString::fromStdString(name));
    font_.setPointSize(points);
}

void PainterSurface::SetTextColour(int index)
{
    textColour_ = index;
}

void PainterSurface::SetLineWidth(int pixels)
{
    lineWidth_ = pixels;
}

void PainterSurface::SetScale(double left, double top, double right, double bottom)
{
    scale_ = QRectF(QPointF(left, top), QSizeF(right - left, bottom - top));
}

QPointF PainterSurface::Map(double x, double y) const
{
    return UserToDevice(scale_, deviceSize_, static_cast<float>(x), static_cast<float>(y));
}

void PainterSurface::UsePen(int index)
{
    QPen pen(PaletteColour(index));
    pen.setWidth(lineWidth_);
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
}

void PainterSurface::Line(double x1, double y1, double x2, double y2, int index)
{
    UsePen(index);
    painter_.drawLine(Map(x1, y1), Map(x2, y2));
}

void PainterSurface::Circle(double x, double y, double radius, int index)
{
    UsePen(index);
    QPointF centre = Map(x, y);
    double pixels = Map(static_cast<float>(x) + static_cast<float>(radius), y).x() - centre.x();
    painter_.drawEllipse(centre, pixels, pixels);
}

void PainterSurface::SetTextPosition(double x, double y)
{
    textPosition_ = Map(x, y);
}

void PainterSurface::Print(const std::string& text)
{
    painter_.setFont(font_);
    painter_.setPen(PaletteColour(textColour_));
    QFontMetricsF metrics(font_, painter_.device());
    painter_.drawText(textPosition_ + QPointF(0, metrics.ascent()), QString::fromStdString(text));
}
