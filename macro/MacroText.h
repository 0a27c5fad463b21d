#pragma once

#include <QWidget>

class QAction;
class QMenu;
class QMenuBar;

class QSizeGrip;

namespace qb {

class CaptionBar;
class EditorControl;

// The macro editor's window: the note in a large editor under a menu bar that also shows two
// counters. Every menu item comes from one table with its caption, shortcut, first state and help
// topic; what the items do is wired by the macro editor's controllers.
class MacroText : public QWidget {
    Q_OBJECT
public:
    static constexpr char designCaption[] = "MacroEditor";
    static constexpr char captionPrefix[] = "MacroEditor : ";
    static constexpr char linesPrefix[] = "Lines of text : ";
    static constexpr char windowPrefix[] = "Lines per window : ";
    // The window keeps this much of its height and width for its caption, menu bar and frame; a
    // window no larger than that leaves the editor's size as it was.
    static constexpr int heightMarginTwips = 700;
    static constexpr int widthMarginTwips = 100;

    explicit MacroText(QWidget* parent = nullptr);

    CaptionBar* vsInForm1;
    QMenuBar* menuBar;
    QWidget* client; // the grey surface below the menu bar
    EditorControl* MEditor = nullptr;

    QMenu* mnu01;
    QAction* mnuImport;
    QAction* mnuInsert;
    QAction* mnuSave;
    QAction* mnuPrint;
    QAction* mnuQuit;
    QMenu* mnu03;
    QAction* mnuCancel;
    QAction* mnuRestore;
    QAction* mnuCut;
    QAction* mnuCopy;
    QAction* mnuPaste;
    QAction* mnuDelete;
    QAction* mnuWrap;
    QAction* mnuWrapA;
    QMenu* mnu05;
    QAction* mnuScroll;
    QAction* mnuFont;
    QAction* mnuColor;
    QAction* mnuSelBC;
    QAction* mnuSelTC;
    QMenu* mnu06;
    QAction* mnuSearch;
    QAction* mnuReplace;
    // Items of the menu bar that only show text.
    QAction* mnu08;
    QAction* mnuLines;
    QAction* mnu10;
    QAction* mnuWindow;

    // The caption of the window and of its caption bar: the prefix and the theme's wording.
    void setTitle(const QString& wording);
    void showLineCount();
    void showLinesPerWindow();

signals:
    void activated();
    // The window system asks the window to close (its close button, Alt+F4).
    void closeRequested();
    // F1, with the help topic of the highlighted menu item or of the focused control.
    void helpRequested(int context);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The window has no frame of the window manager's to take hold of: its corner does.
    QSizeGrip* grip_ = nullptr;
};

} // namespace qb
