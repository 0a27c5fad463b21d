/*
 * Shows help topics by converting their plain text to HTML and handing it to a text browser. The
 * constructor already renders the general topic, and showTopic swaps the content of the same
 * window before raising it.
 */
#include "platform/widgets/HelpViewer.h"

#include <QTextBrowser>
#include <QVBoxLayout>

namespace qb {

namespace {

// Paragraphs and list items of a topic's text as HTML. A list item runs on over the indented lines
// that follow it; any other line joins its paragraph.
QString topicHtml(const QString& title, const QString& text) {
    // Title, paragraphs and items are escaped, so characters such as < in a topic show as text.
    // The lines "- a", "  b", "c" become one list item "a b" followed by a paragraph "c".
    QString html = QStringLiteral("<h2>%1</h2>").arg(title.toHtmlEscaped());
    QString paragraph;
    QStringList items;
    const auto flushParagraph = [&] {
        if (!paragraph.isEmpty()) {
            html += QStringLiteral("<p>%1</p>").arg(paragraph.toHtmlEscaped());
            paragraph.clear();
        }
    };
    const auto flushList = [&] {
        if (!items.isEmpty()) {
            html += QStringLiteral("<ul>");
            for (const QString& item : items) {
                html += QStringLiteral("<li>%1</li>").arg(item.toHtmlEscaped());
            }
            html += QStringLiteral("</ul>");
            items.clear();
        }
    };
    const auto append = [](QString& to, const QString& words) {
        if (!to.isEmpty()) {
            to += QLatin1Char(' ');
        }
        to += words;
    };
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString words = line.trimmed();
        if (words.isEmpty()) {
            flushParagraph();
            flushList();
        } else if (line.startsWith(QStringLiteral("- "))) {
            flushParagraph();
            items.append(line.mid(2).trimmed());
        } else if (!items.isEmpty() && line.front().isSpace()) {
            append(items.last(), words);
        } else {
            // Closing the list first keeps the output in the order of the text; a paragraph and a
            // list are never both pending.
            flushList();
            append(paragraph, words);
        }
    }
    // The last block need not be followed by a blank line, so whatever is pending is written here.
    flushParagraph();
    flushList();
    return html;
}

} // namespace

HelpViewer::HelpViewer(HelpFile help, QWidget* parent)
    : QDialog(parent), help_(std::move(help)), text_(new QTextBrowser(this)) {
    setObjectName("HelpViewer");
    setWindowTitle(title);
    setModal(false);
    text_->setObjectName("HelpText");
    text_->setOpenLinks(false);
    auto* column = new QVBoxLayout(this);
    column->addWidget(text_);
    resize(560, 480);
    text_->setHtml(topicHtml(help_.topicTitle(shown_), help_.topicText(shown_)));
}

void HelpViewer::showTopic(int contextNumber) {
    shown_ = help_.hasTopic(contextNumber) ? contextNumber : HelpFile::generalTopic;
    text_->setHtml(topicHtml(help_.topicTitle(shown_), help_.topicText(shown_)));
    show();
    raise();
    activateWindow();
}

} // namespace qb
