#include "bench/PlainPrinting.h"

#include <QFont>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <QTextLayout>

#include <cstdio>
#include <cstdlib>

namespace qb::bench {
namespace {

QFont fontOf(const PrintFont& f, QPaintDevice* device) {
    QFont font(f.name);
    font.setPointSizeF(f.size);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    return QFont(font, device);
}

} // namespace

void paintPlainly(const PrintedDocument& document, const QString& file) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    QPainter p(&printer);
    const QRectF paper = printer.pageLayout().paintRectPixels(printer.resolution());
    const QFont headerFont = fontOf(PrintFont{"Arial", 10}, &printer);
    const QFontMetricsF header(headerFont);
    const double band = header.lineSpacing() * 2;
    const double width = paper.width();
    for (int i = 0; i < document.pages.size(); ++i) {
        if (i > 0) {
            printer.newPage();
        }
        const PrintedPage& page = document.pages[i];
        p.setFont(headerFont);
        p.setPen(Qt::black);
        const QStringList parts = page.header.split('|');
        const QRectF headerBand(0, 0, width, header.lineSpacing());
        const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
        for (int k = 0; k < 3 && k < parts.size(); ++k) {
            p.drawText(headerBand, int(alignments[k] | Qt::AlignVCenter), parts[k]);
        }
        if (!page.header.isEmpty()) {
            const double rule = header.lineSpacing() * 1.4;
            p.setPen(QPen(Qt::black, printer.resolution() / 200.0));
            p.drawLine(QPointF(0, rule), QPointF(width, rule));
        }
        // Each block is laid out afresh at the width of the page, one line under the other from
        // the top of the body: the same shaping and line breaking as the program's.
        double y = band;
        for (const PrintedBlock& b : page.blocks) {
            QTextLayout layout(b.text, fontOf(b.font, &printer), &printer);
            layout.beginLayout();
            double height = 0;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width);
                line.setPosition(QPointF(0, height));
                height += line.height();
            }
            layout.endLayout();
            // Laid out apart from the program, the block must stand where the program put it, or
            // the two printed different pages.
            if (std::abs(y - b.box.top()) > 0.5 || std::abs(height - b.box.height()) > 0.5) {
                std::fprintf(stderr, "the floor laid out a block of page %d elsewhere\n", i + 1);
                std::exit(1);
            }
            layout.draw(&p, QPointF(0, y));
            y += height;
        }
    }
}

} // namespace qb::bench
