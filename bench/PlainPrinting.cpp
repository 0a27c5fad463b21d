/*
 * Walks the document page by page and draws each block as wrapped text in its own box and font.
 */
#include "bench/PlainPrinting.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>

namespace qb::bench {

void paintPlainly(const PrintedDocument& document, const QString& file) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    QPainter p(&printer);
    for (int i = 0; i < document.pages.size(); ++i) {
        // QPrinter starts with its first page open, so three pages need two newPage calls; one
        // more would leave a blank page.
        if (i > 0) {
            printer.newPage();
        }
        for (const PrintedBlock& b : document.pages[i].blocks) {
            QFont f(b.font.name);
            f.setPointSizeF(b.font.size);
            f.setBold(b.font.bold);
            f.setItalic(b.font.italic);
            f.setUnderline(b.font.underline);
            p.setFont(f);
            p.drawText(b.box, Qt::TextWordWrap, b.text);
        }
    }
}

} // namespace qb::bench
