/*
 * Turns paragraphs into page blocks and paints them on a QPrinter or into a PDF file.
 * startDocument picks the device and opens the first page; printParagraph then lays text out below
 * y_, recording blocks in document_ and their line layouts in pageLines_. A page is painted once
 * it is complete, when newPage leaves it or endDocument closes the document, so its header can
 * change until then. All measuring uses the QPrinter, even for PDF output. open_ guards the page
 * steps, and a null file_ during an open document means that a printer takes it.
 */
#include "platform/printing/PrintControl.h"

#include "platform/storage/Files.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPainter>
#include <QPdfWriter>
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

// Binding the font to the device makes its metrics come out in that device's dots. A size of zero
// or less falls back to the header's 10 points, since Qt takes no such point size.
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
        // Each character gives exactly one, so "Notes 3/4" becomes "Notes_3_4". Different names
        // can therefore share a stem; freePdfName keeps the files apart.
        stem += c.isLetterOrNumber() || c == '-' || c == '_' ? c : QChar('_');
    }
    return stem.isEmpty() ? QStringLiteral("Document") : stem;
}

} // namespace

// The laid-out lines of the page being filled, kept until the page is painted, so that each
// paragraph is laid out once.
struct PageLines {
    // A run of lines, first to last inclusive, of one paragraph's layout. The layout is shared
    // because a paragraph split over pages is laid out once and leaves a piece on each page. The
    // offset is added to the lines' own positions in the layout.
    struct Piece {
        std::shared_ptr<QTextLayout> layout;
        int first;
        int last;
        QPointF offset;
    };
    std::vector<Piece> pieces;
};

PrintServer PrintServer::system() {
    return {
        [] { return QPrinterInfo::defaultPrinter().printerName(); },
        [](const QString& name) { return QPrinterInfo::availablePrinterNames().contains(name); }};
}

PrintControl::PrintControl(Files& files, PrintServer server)
    : files_(files), server_(std::move(server)), pageLines_(std::make_unique<PageLines>()) {}

// The printer is made, and the system's default printer looked up, on first use: loading the
// system's print support costs the program's start-up a good part of its time otherwise.
QPrinter& PrintControl::qprinter() const {
    if (printer_ == nullptr) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setPageMargins(QMarginsF(marginMm, marginMm, marginMm, marginMm),
                                 QPageLayout::Millimeter);
        // From here on the printer holds the orientation; orientation_ is no longer read or set.
        printer_->setPageOrientation(orientation_);
        systemPrinter_ = server_.defaultPrinter();
        if (systemPrinter_.isEmpty()) {
            pdfDir_ = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            printer_->setOutputFormat(QPrinter::PdfFormat);
        } else {
            printer_->setPrinterName(systemPrinter_);
        }
    }
    return *printer_;
}

QString PrintControl::pdfDirectory() const {
    // Called for its side effect: pdfDir_ is settled when the printer is made. Everything that
    // asks printsToPdf() thus makes the printer too.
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

// Reaches the page under way because a page's header is drawn when the page is finished, not when
// it begins.
void PrintControl::setHeader(const QString& header) {
    header_ = header;
    if (open_) {
        document_.pages.last().header = header;
    }
}

void PrintControl::usePdfDirectory(const QString& dir) {
    // The printer has to exist before pdfDir_ is set; made later, its first-use setup could
    // replace the directory given here.
    qprinter().setOutputFormat(QPrinter::PdfFormat);
    pdfDir_ = dir;
}

void PrintControl::followPrinterChoice() {
    // An empty pdfDir_ is what switches output to a printer, so a native choice clears it. With
    // file output chosen, a directory already in use stays, and the documents folder is taken only
    // when there was none.
    if (qprinter().outputFormat() == QPrinter::NativeFormat &&
        !qprinter().printerName().isEmpty()) {
        pdfDir_.clear();
        systemPrinter_ = qprinter().printerName();
    } else if (!printsToPdf()) {
        usePdfDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    }
}

QString PrintControl::device() const {
    return printsToPdf() ? QString(pdfDevice).arg(QDir::toNativeSeparators(pdfDir_))
                         : systemPrinter_;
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
    // The time in the name has whole seconds, so a second document of the same name within one
    // second gets "-2" before ".pdf", the next "-3".
    for (int n = 2; QFileInfo::exists(name); ++n) {
        name = stem + "-" + QString::number(n) + ".pdf";
    }
    return name;
}

// Sets the fault as well as the abort flag; abort() sets the flag alone, which is how callers tell
// a failure from a cancellation.
void PrintControl::fail(PrintFault::Kind kind, const QString& where) {
    abort_ = true;
    fault_ = PrintFault{kind, where};
}

void PrintControl::startDocument() {
    if (open_) {
        abort();
    }
    // Must follow the abort() above, which sets the flag again when it drops a document still
    // open.
    abort_ = false;
    fault_.reset();
    QString file;
    if (printsToPdf()) {
        QDir().mkpath(pdfDir_);
        file = freePdfName();
        file_ = files_.create(file);
        if (!file_->isOpen()) {
            file_.reset();
            fail(PrintFault::Kind::Output, file);
            return;
        }
        // Painted at the printer's resolution on its page, so that the pages laid out with the
        // printer's measures stand where they were placed.
        pdf_ = std::make_unique<QPdfWriter>(file_.get());
        pdf_->setResolution(qprinter().resolution());
        pdf_->setPageLayout(qprinter().pageLayout());
        pdf_->setTitle(documentName_);
        device_ = pdf_.get();
    } else {
        if (!server_.offers(systemPrinter_)) {
            fail(PrintFault::Kind::PrinterGone, systemPrinter_);
            return;
        }
        qprinter().setDocName(documentName_);
        device_ = &qprinter();
    }
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(device_)) {
        // The writer paints into the file, so it is destroyed before it. document_ and open_ are
        // still untouched here.
        painter_.reset();
        pdf_.reset();
        file_.reset();
        device_ = nullptr;
        fail(PrintFault::Kind::Output, file.isEmpty() ? systemPrinter_ : file);
        return;
    }
    // Set before newPage(), which does nothing while no document is open.
    open_ = true;
    document_ = PrintedDocument{documentName_, file, {}, {}};
    newPage();
}

void PrintControl::newPage() {
    if (!open_) {
        return;
    }
    // The first page has no predecessor to paint. For later ones the finished page is painted
    // before the device moves on, and before body_ is measured again, because paintPage places the
    // header by the old body_.
    if (!document_.pages.isEmpty()) {
        paintPage(document_.pages.last());
        device_->newPage();
    }
    document_.pages.append(PrintedPage{header_, {}});
    // The page may have turned since the last one: its room is measured afresh.
    const QRectF paper = qprinter().pageLayout().paintRectPixels(qprinter().resolution());
    const QFontMetricsF header(qfont(headerFont, &qprinter()));
    // Two header lines are kept free at the top: with a line spacing of 50 dots the text starts at
    // 100, and the rule stands at 70.
    const double band = header.lineSpacing() * 2;
    body_ = QRectF(0, band, paper.width(), paper.height() - band);
    y_ = body_.top();
}

void PrintControl::print(const QString& text) {
    if (open_) {
        printParagraph(text);
    }
}

void PrintControl::print(const QString& text, qsizetype from, qsizetype length) {
    if (!open_) {
        return;
    }
    QList<QString>& texts = document_.texts;
    // Compares the buffers, not the characters: successive calls with parts of one shared text
    // keep it once. The kept copy holds the buffer alive for the raw views made below, so it must
    // stay as long as they do. from and length are not checked and must lie within the text.
    if (texts.isEmpty() || texts.last().constData() != text.constData()) {
        texts.append(text);
    }
    // A view of the kept text: the layout and a block that takes the whole paragraph share it.
    printParagraph(QString::fromRawData(text.constData() + from, length));
}

void PrintControl::printParagraph(const QString& text) {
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
        // The loop above starts its test at the line after first, so the first line's own fit is
        // checked here.
        const bool fits = y_ + layout->lineAt(first).y() + layout->lineAt(first).height() - start <=
                          body_.bottom();
        // Retrying cannot go on forever: the new page has no blocks, so the next round places a
        // line even if it is taller than the page.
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
        // No page is started after the last line, so a paragraph that ends exactly at the bottom
        // leaves no empty page behind it.
        if (first < layout->lineCount()) {
            newPage();
        }
    }
}

void PrintControl::paintPage(const PrintedPage& page) {
    QPainter& p = *painter_;
    const QFont header = qfont(headerFont, &qprinter());
    const QFontMetricsF metrics(header);
    // "Notes||3" puts "Notes" on the left, nothing in the centre and "3" on the right; parts after
    // the third are ignored.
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
    // The next page collects its pieces in the same list; leftover ones would be painted again
    // there.
    pageLines_->pieces.clear();
}

void PrintControl::endDocument() {
    if (!open_) {
        return;
    }
    paintPage(document_.pages.last());
    // A printer taken away meanwhile would swallow the job without a word: it is not sent.
    if (file_ == nullptr && !server_.offers(systemPrinter_)) {
        dropDocument();
        fail(PrintFault::Kind::PrinterGone, systemPrinter_);
        return;
    }
    // The order matters: the painter ends first, then the writer goes, and only then is the file
    // finished, so that everything painted has reached it.
    const bool painted = painter_->end();
    painter_.reset();
    pdf_.reset();
    device_ = nullptr;
    open_ = false;
    // Taken now, because file_ is gone by the time a failure is reported.
    const QString where = file_ != nullptr ? file_->path() : systemPrinter_;
    const bool written = file_ == nullptr || file_->finish();
    if (written && file_ != nullptr && !file_->leftover().isEmpty()) {
        leftovers_ << file_->leftover();
    }
    file_.reset();
    if (!painted || !written) {
        document_ = {};
        fail(PrintFault::Kind::Output, where);
        return;
    }
    // Only a document that was painted and written joins the list; the failed ones above are
    // dropped.
    documents_.append(std::move(document_));
    document_ = {};
}

void PrintControl::abort() {
    // Set even when no document is open, so abortDoc() then reports a cancellation until a
    // document is started.
    abort_ = true;
    if (open_) {
        dropDocument();
    }
}

void PrintControl::dropDocument() {
    pageLines_->pieces.clear();
    if (file_ == nullptr) {
        // The job has to be aborted while the painter is still active; ending the painter first
        // would complete it and let it go to the printer.
        qprinter().abort();
    }
    painter_->end();
    painter_.reset();
    pdf_.reset();
    if (file_ != nullptr) {
        file_->discard();
        file_.reset();
    }
    device_ = nullptr;
    open_ = false;
    document_ = {};
}

QStringList PrintControl::takeLeftovers() {
    return std::exchange(leftovers_, {});
}

} // namespace qb
