#pragma once

#include "platform/text/TextSelection.h"

#include <QColor>
#include <QPlainTextEdit>

namespace qb {

class NoteDocument;

// The multi-line note editor: a view of a note document (NoteDocument), its own until it is given
// another, with the caret and selection, the keys, the fonts and colours, wrapping and scroll bars,
// and the editing commands. Font and colours apply to the whole text. Loading, saving, the
// modified flag, the undo history and clearing are the document's (note()); a search selects what
// it found through the view's TextSelection.
class EditorControl : public QPlainTextEdit, public TextSelection {
    Q_OBJECT
public:
    explicit EditorControl(QWidget* parent = nullptr);

    QColor foreColor() const;
    void setForeColor(const QColor& color);
    QColor backColor() const;
    void setBackColor(const QColor& color);
    QColor selForeColor() const;
    void setSelForeColor(const QColor& color);
    QColor selBackColor() const;
    void setSelBackColor(const QColor& color);

    void setFontName(const QString& name);
    void setFontSize(double points);
    void setFontBold(bool on);
    void setFontItalic(bool on);
    void setFontUnderline(bool on);
    void setFontStrikethru(bool on);

    // The document shown and edited. Views given the same document show the same text; each
    // keeps its own caret and selection.
    NoteDocument& note() const { return *note_; }
    void setNote(NoteDocument& note);
    // Lays the text out again for this view, once a wider view of the same document is gone.
    void relayout();

    // The editing commands. Copy and cut put the selection on the clipboard with its line ends
    // as "\n", and leave the clipboard alone when nothing is selected. Undo and redo are the
    // view's own (undo(), redo()): they step through the document's history and put this view's
    // caret where the edit was.
    void copySelection();
    void cutSelection();
    // The clipboard's text in place of the selection.
    void pasteText();
    void deleteSelection();
    // Breaks the lines of the selected paragraphs (every paragraph when nothing is selected) at
    // the window's width, so that the text keeps the shape it has on the screen wherever it is
    // read afterwards. One undo step.
    void wrapLines();

    qsizetype selectionEnd() const override;
    // Selects from start to end and brings the selection into view.
    void select(qsizetype start, qsizetype end) override;
    // The selection with its line ends as "\n"; empty when nothing is selected.
    QString selectedText() const;

    // Lines of the text, counted from 1: an empty text has one line, and a line end at the very
    // end opens an empty last line.
    int lineCount() const;
    // How many lines of the editor's font fit in its window, at least 1.
    int linesPerWindow() const;
    // Puts the caret at the start of line n (clamped to the text's lines).
    void setCurrentLine(int n);
    QString currentLineText() const;

    // Only the vertical scroll bar, or both; the bars stay shown while the text fits.
    void setScrollBarsVerticalOnly(bool verticalOnly);
    bool scrollBarsVerticalOnly() const;
    // Automatic word wrap at the window's width.
    void setWordWrap(bool on);
    bool wordWrap() const;

signals:
    // F1 to F12 pressed while the editor has the focus. The key still goes on to the editor and
    // its parents, so the help key keeps working.
    void functionKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void lostFocus();
    void lineCountChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void applyPalette();
    void showWholeText();
    void showDocumentOf(NoteDocument& note);
    // Whether the view and the caret are both far from position.
    bool farFromView(int position) const;

    QColor fore_{255, 255, 0};
    QColor back_{0, 0, 128};
    QColor selFore_{255, 255, 255};
    QColor selBack_{0, 0, 128};

    NoteDocument* note_;
    QMetaObject::Connection shownAnew_;
    QMetaObject::Connection linesTold_;
    // Qt's own text control inside the view, whose notices a caret let go of keeps quiet.
    QObject* textControl_ = nullptr;
    // Where and when the last double click was, to tell a triple click.
    QPointF doubleClickAt_;
    qint64 doubleClickMs_ = -1;
};

} // namespace qb
