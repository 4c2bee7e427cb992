#include "diagram/export.h"

#include "diagram/diagram.h"
#include "diagram/painter.h"
#include "diagram/window.h"
#include "failure.h"
#include "textfile/textfile.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>


namespace {

constexpr int exportDpi = 96;

void Draw(QPaintDevice& device, QSizeF size, const TaskRecord& task, const RegionTable& table)
{
    QPainter painter(&device);
    PainterSurface surface(painter, size);
    DrawDiagramWindow(surface, task, table);
}

}

QSize DiagramPixelSize()
{
    return DrawingAreaPixels(exportDpi, exportDpi);
}

QImage RenderDiagramImage(const TaskRecord& task, const RegionTable& table)
{
    QImage image = BlankPicture(DiagramPixelSize(), exportDpi);
    Draw(image, image.size(), task, table);
    return image;
}

QByteArray RenderDiagramPng(const TaskRecord& task, const RegionTable& table)
{
    QImage image = RenderDiagramImage(task, table);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray RenderDiagramSvg(const TaskRecord& task, const RegionTable& table)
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
    Draw(svg, DiagramPixelSize(), task, table);
    return bytes;
}

QByteArray RenderDiagramPdf(const TaskRecord& task, const RegionTable& table)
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
    Draw(pdf, QSizeF(pdf.width(), pdf.height()), task, table);
    return bytes;
}

void ExportDiagram(const std::filesystem::path& path, const TaskRecord& task, const RegionTable& table)
{
    std::string extension = path.extension().string();
    QByteArray bytes;
    if (extension == ".png")
        bytes = RenderDiagramPng(task, table);
    else if (extension == ".svg")
        bytes = RenderDiagramSvg(task, table);
    else if (extension == ".pdf")
        bytes = RenderDiagramPdf(task, table);
    else
        throw RunFailure("cannot export the diagram to " + path.string() + ": the name must end in .png, .svg or .pdf");
    ReplaceFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}
