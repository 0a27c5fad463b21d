#pragma once

#include <QColor>
#include <QPlainTextEdit>

#include <functional>

namespace qb {

class Files;
class NoteDocument;

// The multi-line note editor: a view of a note document (NoteDocument), its own until it is given
// another, with the caret and selection, the fonts and colours, and the numbered editing actions.
// Font and colours apply to the whole text. Finding and replacing run on the document's text; the
// view selects what they found.
class EditorControl : public QPlainTextEdit {
    Q_OBJECT
public:
    // The numbered editing actions of action().
    enum Action {
        Copy = 1,
        Paste = 2,
        Cut = 3,
        DeleteSelection = 4,
        // Breaks the lines of the selected paragraphs (every paragraph when nothing is selected)
        // at the window's width, so that the text keeps the shape it has on the screen wherever
        // it is read afterwards. One undo step.
        Wrap = 5,
        Undo = 6,
        Redo = 7,
        // Empties the text and clears the modified flag.
        Clear = 8,
        Find = 9,
        FindAndReplace = 10,
        // Repeats the last find or replace from the caret towards the end; never starts over.
        Continue = 11,
    };

    // Replies of the replace confirmation.
    enum Reply : qint16 {
        Stop = 0,
        ReplaceAndGoOn = 1,
        SkipAndGoOn = 2,
        ReplaceAndStop = 3,
        ReplaceAllTheRest = 4,
    };

    // Asked by FindAndReplace and its Continue before each replacement, with the occurrence
    // selected; returns a Reply (any other value stops). Without one, every occurrence is
    // replaced without asking.
    using ReplaceConfirmation = std::function<qint16()>;

    explicit EditorControl(QWidget* parent = nullptr);

    void setReplaceConfirmation(ReplaceConfirmation confirm);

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

    // The text becomes the file's whole content and the modified flag is clear. False, with the
    // text left empty, when the file cannot be read or is too large to show (tooLarge() tells);
    // a refused file is protected: the editor is read-only and saveFile() will not replace it
    // until another file is loaded.
    bool loadFile(const Files& files, const QString& path);
    bool tooLarge() const;
    // Inserts the file's content at the caret, as one undoable edit. False, with the text
    // unchanged, when the file cannot be read or the text would become too large to show.
    bool insertFile(const Files& files, const QString& path);
    // Replaces the file's content with the whole text, atomically through files: on failure the
    // previous file is left as it was and false is returned. Clears the modified flag on success.
    bool saveFile(Files& files, const QString& path);

    // The whole text as a file holds it: UTF-8, with the line ends it was loaded with.
    QByteArray fileBytes() const;
    // The text becomes the bytes as a file read from disk would give them.
    void setFileBytes(const QByteArray& bytes);
    // The whole text, line ends as "\n".
    QString text() const;

    // Set by any change of the text since the last load, save or clear.
    bool isModified() const;
    void setModified(bool on);

    // Performs one of the numbered actions above; other numbers do nothing.
    void action(int n);

    QString findText() const;
    void setFindText(const QString& text);
    QString replaceText() const;
    void setReplaceText(const QString& text);
    // 1 = Find and FindAndReplace start at the beginning of the text, 0 = at the caret.
    int searchFromStart() const;
    void setSearchFromStart(int fromStart);
    bool wholeWord() const;
    void setWholeWord(bool on);
    // After Find, FindAndReplace or Continue: the number of occurrences met, replaced or not
    // (Find meets at most one); 0 when nothing was found.
    int result() const;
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
    enum class Search { None, Find, Replace };

    void applyPalette();
    void showWholeText();
    void showDocumentOf(NoteDocument& note);
    void select(qsizetype start, qsizetype end);
    int findOnce(qsizetype position);
    int replaceEach(qsizetype position);
    void copySelection();
    void wrapLines();

    QColor fore_{255, 255, 0};
    QColor back_{0, 0, 128};
    QColor selFore_{255, 255, 255};
    QColor selBack_{0, 0, 128};

    NoteDocument* note_;
    QMetaObject::Connection shownAnew_;
    QMetaObject::Connection linesTold_;
    QString findText_;
    QString replaceText_;
    int searchFromStart_ = 0;
    bool wholeWord_ = false;
    int result_ = 0;
    Search lastSearch_ = Search::None;
    ReplaceConfirmation confirm_;
    // Where and when the last double click was, to tell a triple click.
    QPointF doubleClickAt_;
    qint64 doubleClickMs_ = -1;
};

} // namespace qb
