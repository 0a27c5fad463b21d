#include "platform/printing/PrintControl.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTextLayout>

#include <memory>
#include <vector>

namespace qb {
namespace {

// The header line stands in the top margin band, in a small plain face, above a thin rule.
const PrintFont headerFont{"Arial", 10, false, false, false};
constexpr double marginMm = 20;

QFont qfont(const PrintFont& f, QPaintDevice* device) {
    QFont font(f.name);
    font.setPointSizeF(f.size > 0 ? f.size : headerFont.size);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    return QFont(font, device);
}

// File names keep to what every file system takes.
QString fileStem(const QString& name) {
    QString stem;
    for (const QChar c : name) {
        stem += c.isLetterOrNumber() || c == '-' || c == '_' ? c : QChar('_');
    }
    return stem.isEmpty() ? QStringLiteral("Document") : stem;
}

} // namespace

// The laid-out lines of the page being filled, kept until the page is painted, so that each
// paragraph is laid out once.
struct PageLines {
    struct Piece {
        std::shared_ptr<QTextLayout> layout;
        int first;
        int last;
        QPointF offset;
    };
    std::vector<Piece> pieces;
};

PrintControl::PrintControl() : pageLines_(std::make_unique<PageLines>()) {}

// The printer is made, and the system's default printer looked up, on first use: loading the
// system's print support costs the program's start-up a good part of its time otherwise.
QPrinter& PrintControl::qprinter() const {
    if (printer_ == nullptr) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setPageMargins(QMarginsF(marginMm, marginMm, marginMm, marginMm),
                                 QPageLayout::Millimeter);
        printer_->setPageOrientation(orientation_);
        const QPrinterInfo system = QPrinterInfo::defaultPrinter();
        if (system.isNull()) {
            pdfDir_ = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            printer_->setOutputFormat(QPrinter::PdfFormat);
        } else {
            printer_->setPrinterName(system.printerName());
        }
    }
    return *printer_;
}

QString PrintControl::pdfDirectory() const {
    qprinter();
    return pdfDir_;
}

PrintControl::~PrintControl() {
    abort();
}

QPageLayout::Orientation PrintControl::orientation() const {
    return printer_ != nullptr ? printer_->pageLayout().orientation() : orientation_;
}

void PrintControl::setOrientation(QPageLayout::Orientation orientation) {
    if (printer_ != nullptr) {
        printer_->setPageOrientation(orientation);
    } else {
        orientation_ = orientation;
    }
}

void PrintControl::setHeader(const QString& header) {
    header_ = header;
    if (open_) {
        document_.pages.last().header = header;
    }
}

void PrintControl::usePdfDirectory(const QString& dir) {
    qprinter().setOutputFormat(QPrinter::PdfFormat);
    pdfDir_ = dir;
}

void PrintControl::followPrinterChoice() {
    if (qprinter().outputFormat() == QPrinter::NativeFormat &&
        !qprinter().printerName().isEmpty()) {
        pdfDir_.clear();
    } else if (!printsToPdf()) {
        usePdfDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    }
}

QString PrintControl::device() const {
    return printsToPdf() ? QString(pdfDevice).arg(QDir::toNativeSeparators(pdfDir_))
                         : qprinter().printerName();
}

int PrintControl::resolution() const {
    return qprinter().resolution();
}

void PrintControl::action(int n) {
    switch (n) {
    case StartDoc:
        startDocument();
        break;
    case NewPage:
        newPage();
        break;
    case EndDoc:
        endDocument();
        break;
    default:
        break;
    }
}

QString PrintControl::freePdfName() const {
    const QString stem = pdfDir_ + "/" + fileStem(documentName_) + "-" +
                         QDateTime::currentDateTime().toString("yyyyMMdd-hhmmss");
    QString name = stem + ".pdf";
    for (int n = 2; QFileInfo::exists(name); ++n) {
        name = stem + "-" + QString::number(n) + ".pdf";
    }
    return name;
}

void PrintControl::startDocument() {
    if (open_) {
        abort();
    }
    abort_ = false;
    QString file;
    if (printsToPdf()) {
        QDir().mkpath(pdfDir_);
        file = freePdfName();
        qprinter().setOutputFormat(QPrinter::PdfFormat);
        qprinter().setOutputFileName(file);
    }
    qprinter().setDocName(documentName_);
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&qprinter())) {
        painter_.reset();
        abort_ = true;
        return;
    }
    open_ = true;
    document_ = PrintedDocument{documentName_, file, {}};
    newPage();
}

void PrintControl::newPage() {
    if (!open_) {
        return;
    }
    if (!document_.pages.isEmpty()) {
        paintPage(document_.pages.last());
        qprinter().newPage();
    }
    document_.pages.append(PrintedPage{header_, {}});
    // The page may have turned since the last one: its room is measured afresh.
    const QRectF paper = qprinter().pageLayout().paintRectPixels(qprinter().resolution());
    const QFontMetricsF header(qfont(headerFont, &qprinter()));
    const double band = header.lineSpacing() * 2;
    body_ = QRectF(0, band, paper.width(), paper.height() - band);
    y_ = body_.top();
}

void PrintControl::print(const QString& text) {
    if (!open_) {
        return;
    }
    auto layout = std::make_shared<QTextLayout>(text, qfont(font_, &qprinter()), &qprinter());
    layout->beginLayout();
    double height = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(body_.width());
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout->endLayout();

    int first = 0;
    while (first < layout->lineCount()) {
        // As many lines as the page holds; a page that is still empty takes at least one.
        const double start = layout->lineAt(first).y();
        int last = first;
        while (last + 1 < layout->lineCount() &&
               y_ + layout->lineAt(last + 1).y() + layout->lineAt(last + 1).height() - start <=
                   body_.bottom()) {
            ++last;
        }
        const bool fits = y_ + layout->lineAt(first).y() + layout->lineAt(first).height() - start <=
                          body_.bottom();
        if (!fits && !document_.pages.last().blocks.isEmpty()) {
            newPage();
            continue;
        }
        const QTextLine top = layout->lineAt(first);
        const QTextLine bottom = layout->lineAt(last);
        const double blockHeight = bottom.y() + bottom.height() - start;
        const int from = top.textStart();
        const int to = bottom.textStart() + bottom.textLength();
        document_.pages.last().blocks.append(
            PrintedBlock{text.mid(from, to - from), font_,
                         QRectF(body_.left(), y_, body_.width(), blockHeight)});
        pageLines_->pieces.push_back({layout, first, last, QPointF(body_.left(), y_ - start)});
        y_ += blockHeight;
        first = last + 1;
        if (first < layout->lineCount()) {
            newPage();
        }
    }
}

void PrintControl::paintPage(const PrintedPage& page) {
    QPainter& p = *painter_;
    const QFont header = qfont(headerFont, &qprinter());
    const QFontMetricsF metrics(header);
    const QStringList parts = page.header.split('|');
    const QRectF band(body_.left(), 0, body_.width(), metrics.lineSpacing());
    p.setFont(header);
    p.setPen(Qt::black);
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    for (int i = 0; i < 3 && i < parts.size(); ++i) {
        p.drawText(band, int(alignments[i] | Qt::AlignVCenter), parts[i]);
    }
    if (!page.header.isEmpty()) {
        const double rule = metrics.lineSpacing() * 1.4;
        // A hairline of the same weight on every page, whatever the text drawn before it left.
        p.setPen(QPen(Qt::black, qprinter().resolution() / 200.0));
        p.drawLine(QPointF(body_.left(), rule), QPointF(body_.right(), rule));
    }
    for (const PageLines::Piece& piece : pageLines_->pieces) {
        for (int i = piece.first; i <= piece.last; ++i) {
            piece.layout->lineAt(i).draw(&p, piece.offset);
        }
    }
    pageLines_->pieces.clear();
}

void PrintControl::endDocument() {
    if (!open_) {
        return;
    }
    paintPage(document_.pages.last());
    painter_->end();
    painter_.reset();
    open_ = false;
    documents_.append(std::move(document_));
    document_ = {};
}

void PrintControl::abort() {
    abort_ = true;
    if (!open_) {
        return;
    }
    pageLines_->pieces.clear();
    qprinter().abort();
    painter_->end();
    painter_.reset();
    open_ = false;
    if (!document_.outputFile.isEmpty()) {
        QFile::remove(document_.outputFile);
    }
    document_ = {};
}

} // namespace qb
