#pragma once

#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QPagedPaintDevice;
class QPainter;
class QPdfWriter;
class QPrinter;

namespace qb {

class Files;
class NewFile;
struct PageLines;

// The font of a printed paragraph.
struct PrintFont {
    QString name = "Arial";
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const PrintFont&) const = default;
};

// The part of one paragraph that stands on one page: a paragraph longer than the room left is
// carried on to the next page at a line boundary, so it gives one block per page it touches.
struct PrintedBlock {
    QString text;
    PrintFont font;
    QRectF box; // in the printer's dots, from the page's top left corner
};

struct PrintedPage {
    QString header; // "left|centre|right"
    QList<PrintedBlock> blocks;
};

struct PrintedDocument {
    QString name;
    QString outputFile; // the PDF file, or empty when the document went to a printer
    QList<PrintedPage> pages;
    // The texts whose parts were printed as paragraphs: the blocks of those paragraphs are parts
    // of them and stay valid while the document keeps them.
    QList<QString> texts;
};

// The print server as the print control sees it: the printer it offers by default (empty when
// none), and whether it still offers a printer of that name. The program asks the system's.
struct PrintServer {
    std::function<QString()> defaultPrinter;
    std::function<bool(const QString&)> offers;

    static PrintServer system();
};

// Why a document was not printed, when it was not cancelled: its PDF file could not be written,
// the printer could not take it, or the printer is no longer offered by the print server.
struct PrintFault {
    enum class Kind { Output, PrinterGone };
    Kind kind;
    QString where; // the PDF file or the printer's name
};

// The print control: a document printer with a header line, font settings, one paragraph per
// write with automatic page breaks, and document actions. Pages are laid out into a page model
// (the documents below, which tests read) and each finished page is painted on the QPrinter.
//
// Where the pages go: the system's default printer when there is one; otherwise each document is a
// PDF file of its own in a folder (the user's documents folder unless told another), named after
// the document and the time it was started, never over an existing file. A PDF file is written
// through Files and takes its name only once whole; a document that fails leaves no file.
class PrintControl {
public:
    enum Action { StartDoc = 3, NewPage = 5, EndDoc = 6 };

    explicit PrintControl(Files& files, PrintServer server = PrintServer::system());
    ~PrintControl();
    PrintControl(const PrintControl&) = delete;
    PrintControl& operator=(const PrintControl&) = delete;

    QPageLayout::Orientation orientation() const;
    void setOrientation(QPageLayout::Orientation orientation);

    QString header() const { return header_; }
    // The header of the page being printed, and of every later one.
    void setHeader(const QString& header);
    const PrintFont& font() const { return font_; }
    void setFontName(const QString& name) { font_.name = name; }
    void setFontSize(double points) { font_.size = points; }
    void setFontBold(bool on) { font_.bold = on; }
    void setFontItalic(bool on) { font_.italic = on; }
    void setFontUnderline(bool on) { font_.underline = on; }

    // The document actions; other numbers do nothing.
    void action(int n);
    // Prints the text as one paragraph in the current font, breaking pages as needed. Outside a
    // document nothing is printed.
    void print(const QString& text);
    // Prints length characters of the text from from as one paragraph, as print() does. The
    // document keeps the text and its blocks are parts of it, not copies: a note of a million
    // lines printed line by line is not held a second time in the pages.
    void print(const QString& text, qsizetype from, qsizetype length);
    // The pages of the document being printed so far, the one being filled included; 0 outside a
    // document.
    qsizetype pageCount() const { return open_ ? document_.pages.size() : 0; }

    // Set when printing has been cancelled, or when a document failed; cleared by the start of a
    // document that can be printed.
    bool abortDoc() const { return abort_; }
    // Cancels the document being printed: what was printed of it is not sent.
    void abort();
    // Why the last document started failed, if it did; cleared by the start of the next one.
    const std::optional<PrintFault>& fault() const { return fault_; }

    // The printer's name; for PDF output, where the files go.
    QString device() const;
    int resolution() const;
    // The name documents get (and their PDF files begin with).
    void setDocumentName(const QString& name) { documentName_ = name; }
    // Sends every later document to PDF files in the directory.
    void usePdfDirectory(const QString& dir);
    QString pdfDirectory() const;
    // The hidden second names of the PDF files written since the last call that could not be
    // removed: each document is whole under its own name, with that name of it beside it.
    QStringList takeLeftovers();
    bool printsToPdf() const { return !pdfDirectory().isEmpty(); }

    // The printer the system's printer dialog works on.
    QPrinter& printer() { return qprinter(); }
    // After the printer dialog: a printer chosen there takes the documents from then on; a
    // choice of file output keeps them in PDF files named as above.
    void followPrinterChoice();

    // The documents ended since the last clear.
    const QList<PrintedDocument>& documents() const { return documents_; }
    void clearDocuments() { documents_.clear(); }

    static constexpr char pdfDevice[] = "PDF file in %1";

private:
    QPrinter& qprinter() const;
    void startDocument();
    void endDocument();
    void newPage();
    void printParagraph(const QString& text);
    void paintPage(const PrintedPage& page);
    QString freePdfName() const;
    void fail(PrintFault::Kind kind, const QString& where);
    // Ends the painting and drops what was painted.
    void dropDocument();

    Files& files_;
    PrintServer server_;
    mutable std::unique_ptr<QPrinter> printer_;
    // While a document goes to a PDF file: the file, and the writer painting into it.
    std::unique_ptr<NewFile> file_;
    QStringList leftovers_;
    std::unique_ptr<QPdfWriter> pdf_;
    QPagedPaintDevice* device_ = nullptr;
    // The orientation the printer takes when it is made; asking for it and setting it back at
    // quitting need no printer.
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
    std::unique_ptr<PageLines> pageLines_;
    std::unique_ptr<QPainter> painter_;
    // Empty while a printer of the system takes the documents.
    mutable QString pdfDir_;
    // The printer of the system that takes the documents, when it is one.
    mutable QString systemPrinter_;
    QString documentName_ = "Document";
    QString header_;
    PrintFont font_;
    bool abort_ = false;
    std::optional<PrintFault> fault_;
    bool open_ = false;
    PrintedDocument document_;
    QRectF body_;
    double y_ = 0;
    QList<PrintedDocument> documents_;
};

} // namespace qb
