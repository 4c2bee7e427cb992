#include "gui/window.h"

#include "design/verdictline.h"
#include "gui/painter.h"

#include <QGuiApplication>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QScreen>
#include <QToolTip>

#include <cmath>

namespace {

constexpr double twipsPerInch = 1440;
constexpr double windowLeft = 1185;
constexpr double windowTop = 915;
constexpr double drawingWidth = 5370;
constexpr double drawingHeight = 8430;

}

int TwipsToPixels(double twips, double dpi)
{
    return static_cast<int>(std::lround(twips * dpi / twipsPerInch));
}

QSize DrawingAreaPixels(double dpiX, double dpiY)
{
    return QSize(TwipsToPixels(drawingWidth, dpiX), TwipsToPixels(drawingHeight, dpiY));
}

QImage BlankPicture(QSize size, double dpi)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    int dotsPerMetre = static_cast<int>(std::lround(dpi / 0.0254));
    picture.setDotsPerMeterX(dotsPerMetre);
    picture.setDotsPerMeterY(dotsPerMetre);
    return picture;
}

DiagramWindow::DiagramWindow(QSize drawingArea, double dpi)
    : picture_(BlankPicture(drawingArea, dpi))
{
    setWindowTitle("Humpzone");
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QString DiagramTooltip(const Design& design, QPointF pixel, QSizeF picture)
{
    QPointF point = DeviceToDiagram(picture, pixel);
    return QString::fromStdString(PointLines(design, point.x(), point.y()));
}

bool DiagramWindow::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip || !design_)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    if (!picture_.rect().contains(help->pos())) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    QToolTip::showText(help->globalPos(), DiagramTooltip(*design_, help->pos(), QSizeF(picture_.size())), this);
    return true;
}

void DiagramWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white);
    painter.drawImage(QPoint(0, 0), picture_);
}

WindowSurface::WindowSurface() = default;

WindowSurface::~WindowSurface()
{
    Finish();
}

void WindowSurface::Show()
{
    if (window_)
        return;
    QScreen* screen = QGuiApplication::primaryScreen();
    double dpiX = screen->logicalDotsPerInchX();
    double dpiY = screen->logicalDotsPerInchY();
    QSize area = DrawingAreaPixels(dpiX, dpiY);
    window_ = std::make_unique<DiagramWindow>(area, dpiY);
    window_->resize(area);
    window_->move(screen->geometry().topLeft()
                  + QPoint(TwipsToPixels(windowLeft, dpiX), TwipsToPixels(windowTop, dpiY)));
    window_->show();
}

void WindowSurface::Finish()
{
    drawing_.reset();
    painter_.reset();
    if (window_)
        window_->update();
}

DrawingSurface& WindowSurface::Drawing()
{
    Show();
    if (!drawing_) {
        painter_ = std::make_unique<QPainter>(&window_->Picture());
        drawing_ = std::make_unique<PainterSurface>(*painter_, QSizeF(window_->Picture().size()));
    }
    return *drawing_;
}

void WindowSurface::Clear()
{
    Drawing().Clear();
}
void WindowSurface::SetFont(const std::string& name, int points)
{
    Drawing().SetFont(name, points);
}
void WindowSurface::SetTextColour(int palette)
{
    Drawing().SetTextColour(palette);
}
void WindowSurface::SetLineWidth(int pixels)
{
    Drawing().SetLineWidth(pixels);
}
void WindowSurface::SetScale(double left, double top, double right, double bottom)
{
    Drawing().SetScale(left, top, right, bottom);
}
void WindowSurface::Line(double x1, double y1, double x2, double y2, int palette)
{
    Drawing().Line(x1, y1, x2, y2, palette);
}
void WindowSurface::Circle(double x, double y, double radius, int palette)
{
    Drawing().Circle(x, y, radius, palette);
}
void WindowSurface::SetTextPosition(double x, double y)
{
    Drawing().SetTextPosition(x, y);
}
void WindowSurface::Print(const std::string& text)
{
    Drawing().Print(text);
}
