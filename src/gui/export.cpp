#include "gui/export.h"

#include "diagram/diagram.h"
#include "gui/painter.h"
#include "gui/window.h"
#include "failure.h"
#include "textfile/textfile.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>


namespace {

constexpr int exportDpi = 96;

void Draw(QPaintDevice& device, QSizeF size, const Design& design)
{
    QPainter painter(&device);
    PainterSurface surface(painter, size);
    DrawDiagramWindow(surface, design);
}

}

QSize DiagramPixelSize()
{
    return DrawingAreaPixels(exportDpi, exportDpi);
}

QImage RenderDiagramImage(const Design& design)
{
    QImage image = BlankPicture(DiagramPixelSize(), exportDpi);
    Draw(image, image.size(), design);
    return image;
}

QByteArray RenderDiagramPng(const Design& design)
{
    QImage image = RenderDiagramImage(design);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray RenderDiagramSvg(const Design& design)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(DiagramPixelSize());
    svg.setViewBox(QRect(QPoint(0, 0), DiagramPixelSize()));
    svg.setResolution(exportDpi);
    svg.setTitle("Humpzone");
    Draw(svg, DiagramPixelSize(), design);
    return bytes;
}

QByteArray RenderDiagramPdf(const Design& design)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(exportDpi);
    QSize size = DiagramPixelSize();
    pdf.setPageSize(QPageSize(QSizeF(size.width() * 72.0 / exportDpi, size.height() * 72.0 / exportDpi),
                              QPageSize::Point, "Humpzone", QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle("Humpzone");
    Draw(pdf, QSizeF(pdf.width(), pdf.height()), design);
    return bytes;
}

void ExportDiagram(const std::filesystem::path& path, const Design& design)
{
    std::string extension = path.extension().string();
    QByteArray bytes;
    if (extension == ".png")
        bytes = RenderDiagramPng(design);
    else if (extension == ".svg")
        bytes = RenderDiagramSvg(design);
    else if (extension == ".pdf")
        bytes = RenderDiagramPdf(design);
    else
        throw RunFailure("cannot export the diagram to " + path.string() + ": the name must end in .png, .svg or .pdf");
    ReplaceFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}
