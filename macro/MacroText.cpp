/*
 * Builds the macro editor's window and turns its events into signals and sizes, leaving the
 * commands to others. The constructor walks the tables of menus, items and counters and stores
 * what it creates in the member each row names, where the controllers find it. An event filter and
 * keyPressEvent() turn F1 into helpRequested() with a topic number, 0 when none is found. Resizing
 * the window resizes the editor, whose viewport then refreshes the lines-per-window counter. A
 * close request is only passed on as closeRequested().
 */
#include "macro/MacroText.h"

#include "platform/widgets/Accessible.h"
#include "platform/widgets/CaptionBar.h"
#include "platform/widgets/ControlLook.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Twips.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSizeGrip>
#include <QToolButton>
#include <QVBoxLayout>

namespace qb {
namespace {

const QColor grey(128, 128, 128);

// The help topics: the note editor's, and the macro editor's own.
constexpr int noteTopic = 140;
constexpr int macroTopic = 160;

struct MenuRow {
    QMenu* MacroText::*member;
    const char* name;
    const char* caption;
    int helpContext;
};

// ItemRow::menu is an index into this array, so a menu added or moved here shifts the numbers
// needed in items: Configuration is 2 because it is the third row.
const MenuRow menus[] = {
    {&MacroText::mnu01, "mnu01", "&Files", noteTopic},
    {&MacroText::mnu03, "mnu03", "&Edit", noteTopic},
    {&MacroText::mnu05, "mnu05", "&Configuration", macroTopic},
    {&MacroText::mnu06, "mnu06", "&Search/Replace", noteTopic},
};

enum class First { Enabled, Disabled, Ticked, NotTicked };

// The items of each menu, top to bottom; a row without a member is a separator.
struct ItemRow {
    int menu; // index in menus
    QAction* MacroText::*member;
    const char* name;
    const char* caption;
    const char* shortcut;
    First state;
    int helpContext;
};

// Rows of one menu appear in the order written. The first ticks must agree with what the
// constructor sets on MEditor: word wrap on, and a vertical scroll bar only.
const ItemRow items[] = {
    {0, &MacroText::mnuImport, "mnuImport", "Im&port...", "", First::Enabled, noteTopic},
    {0, &MacroText::mnuInsert, "mnuInsert", "&Insert...", "", First::Enabled, macroTopic},
    {0, &MacroText::mnuSave, "mnuSave", "&Save...", "", First::Enabled, macroTopic},
    {0, &MacroText::mnuPrint, "mnuPrint", "&Print", "", First::Enabled, noteTopic},
    {0, nullptr, "mnu02", "-", "", First::Enabled, 0},
    {0, &MacroText::mnuQuit, "mnuQuit", "&Exit", "", First::Enabled, macroTopic},
    {1, &MacroText::mnuCancel, "mnuCancel", "&Cancel", "", First::Enabled, noteTopic},
    {1, &MacroText::mnuRestore, "mnuRestore", "&Restore", "", First::Enabled, noteTopic},
    {1, nullptr, "mnu04", "-", "", First::Enabled, 0},
    {1, &MacroText::mnuCut, "mnuCut", "C&ut", "Ctrl+X", First::Enabled, noteTopic},
    {1, &MacroText::mnuCopy, "mnuCopy", "C&opy", "Ctrl+C", First::Enabled, noteTopic},
    {1, &MacroText::mnuPaste, "mnuPaste", "&Paste", "Ctrl+V", First::Disabled, noteTopic},
    {1, &MacroText::mnuDelete, "mnuDelete", "&Delete", "Del", First::Enabled, macroTopic},
    {1, &MacroText::mnuWrap, "mnuWrap", "&Wrap", "Ctrl+W", First::Enabled, macroTopic},
    {1, nullptr, "mnu07", "-", "", First::Enabled, 0},
    {1, &MacroText::mnuWrapA, "mnuWrapA", "Wrap &automatically", "", First::Ticked, macroTopic},
    {2, &MacroText::mnuScroll, "mnuScroll", "&Horizontal scrollbar", "", First::NotTicked,
     macroTopic},
    {2, &MacroText::mnuFont, "mnuFont", "&Fonts...", "", First::Enabled, noteTopic},
    {2, &MacroText::mnuColor, "mnuColor", "Back &color...", "", First::Enabled, noteTopic},
    {2, &MacroText::mnuSelBC, "mnuSelBC", "Selected &back color...", "", First::Enabled,
     macroTopic},
    {2, &MacroText::mnuSelTC, "mnuSelTC", "Selected &text color...", "", First::Enabled,
     macroTopic},
    {3, &MacroText::mnuSearch, "mnuSearch", "&Search", "", First::Enabled, noteTopic},
    {3, &MacroText::mnuReplace, "mnuReplace", "&Replace", "", First::Enabled, macroTopic},
};

// After the menus, the menu bar shows two counters between blank spacers; clicking them does
// nothing, so a screen reader hears the spacers as separators and the counters as texts.
struct TextRow {
    QAction* MacroText::*member;
    const char* name;
    const char* caption;
    QAccessible::Role role;
};

const TextRow textItems[] = {
    {&MacroText::mnu08, "mnu08", "              ", QAccessible::Separator},
    {&MacroText::mnuLines, "mnuLines", MacroText::linesPrefix, QAccessible::StaticText},
    {&MacroText::mnu10, "mnu10", "               ", QAccessible::Separator},
    {&MacroText::mnuWindow, "mnuWindow", MacroText::windowPrefix, QAccessible::StaticText},
};

using form::helpContextProperty;
// What a screen reader calls the text, as it calls the main window's.
constexpr char noteName[] = "Note";
constexpr char moreName[] = "More menus";
constexpr char menuBarName[] = "Menu bar";

// A null action and one without the property both give 0, since an invalid QVariant converts to 0.
int helpContextOf(const QAction* action) {
    return action != nullptr ? action->property(helpContextProperty).toInt() : 0;
}

} // namespace

MacroText::MacroText(QWidget* parent) : QWidget(parent) {
    setObjectName("MacroText");
    setWindowTitle(designCaption);
    setWindowIcon(QIcon(":/window_macro.ico"));
    setGeometry(twips::rect(60, 630, 8385, 6015));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The window may be made as small as the user likes; the editor then keeps its size.
    column->setSizeConstraint(QLayout::SetNoConstraint);
    vsInForm1 = new CaptionBar(this);
    vsInForm1->setIcon(windowIcon());
    vsInForm1->setCaption(designCaption);
    column->addWidget(vsInForm1);
    menuBar = new QMenuBar(this);
    menuBar->setObjectName("MenuBar");
    menuBar->setAccessibleName(menuBarName);
    // While the menu bar or an open menu has the keyboard, keys go there first; the filter sees F1
    // in time to read the highlighted item.
    menuBar->installEventFilter(this);
    column->addWidget(menuBar);
    client = new QWidget(this);
    grip_ = new QSizeGrip(this);
    grip_->setObjectName("Grip");
    grip_->resize(grip_->sizeHint());
    grip_->setAccessibleName(QStringLiteral("Size"));
    client->setObjectName("Surface");
    look::colour(client, Qt::black, grey);
    client->setMinimumSize(0, 0);
    column->addWidget(client, 1);

    for (const MenuRow& row : menus) {
        QMenu* menu = menuBar->addMenu(QString::fromUtf8(row.caption));
        menu->setObjectName(row.name);
        // A menu is heard by its title, as its item in the bar shows it.
        menu->setAccessibleName(QString::fromUtf8(row.caption).remove(QLatin1Char('&')));
        menu->menuAction()->setObjectName(row.name);
        menu->menuAction()->setProperty(helpContextProperty, row.helpContext);
        menu->installEventFilter(this);
        this->*row.member = menu;
    }
    // The menus must exist by now, because a row's number leads to the member holding its QMenu.
    // For mnuCut, 1 gives menus[1] and so mnu03; the new action is added there and stored in
    // mnuCut.
    for (const ItemRow& row : items) {
        QMenu* menu = this->*menus[row.menu].member;
        if (row.member == nullptr) {
            menu->addSeparator()->setObjectName(row.name);
            continue;
        }
        QAction* action = menu->addAction(QString::fromUtf8(row.caption));
        action->setObjectName(row.name);
        action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
        action->setProperty(helpContextProperty, row.helpContext);
        action->setEnabled(row.state != First::Disabled);
        // Checkable is set before checked, since a tick counts only on a checkable action.
        action->setCheckable(row.state == First::Ticked || row.state == First::NotTicked);
        action->setChecked(row.state == First::Ticked);
        this->*row.member = action;
    }
    for (const TextRow& row : textItems) {
        QAction* action = menuBar->addAction(QString::fromUtf8(row.caption));
        action->setObjectName(row.name);
        accessible::setItemRole(*action, row.role);
        this->*row.member = action;
    }
    // The button the menu bar shows for what a narrow window cannot hold has no name of its own.
    if (auto* more = menuBar->findChild<QToolButton*>()) {
        more->setAccessibleName(moreName);
    }

    MEditor = new EditorControl(client);
    MEditor->setObjectName("MEditor");
    MEditor->setAccessibleName(noteName);
    MEditor->setGeometry(twips::rect(0, 0, 8400, 6020));
    MEditor->setScrollBarsVerticalOnly(true);
    MEditor->setWordWrap(true);
    MEditor->setProperty(helpContextProperty, macroTopic);
    // The counter reads the editor's own window, which takes its new size after the window's.
    MEditor->viewport()->installEventFilter(this);
    MEditor->setFocus();
}

void MacroText::setTitle(const QString& wording) {
    setWindowTitle(captionPrefix + wording);
    vsInForm1->setCaption(captionPrefix + wording);
}

void MacroText::showLineCount() {
    mnuLines->setText(linesPrefix + QString::number(MEditor->lineCount()));
    accessible::announceItemText(*menuBar, *mnuLines);
}

void MacroText::showLinesPerWindow() {
    mnuWindow->setText(windowPrefix + QString::number(MEditor->linesPerWindow()));
    accessible::announceItemText(*menuBar, *mnuWindow);
}

bool MacroText::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        emit activated();
    }
    return QWidget::event(event);
}

// A resize is not consumed, so the viewport still handles it. The null test is there because the
// menu bar and the menus are filtered before the constructor creates MEditor. F1 is consumed, so
// that it cannot reach keyPressEvent() as well and ask for help twice.
bool MacroText::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && MEditor != nullptr && watched == MEditor->viewport()) {
        showLinesPerWindow();
    }
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1) {
        return QWidget::eventFilter(watched, event);
    }
    // F1 on a highlighted item shows its topic; on a menu with nothing highlighted, the menu's.
    int context = 0;
    if (auto* menu = qobject_cast<QMenu*>(watched)) {
        context = helpContextOf(menu->activeAction());
        // With Save highlighted in Files the topic is already 160, its own; with nothing
        // highlighted it is 0 here and becomes 140, that of Files.
        if (context == 0) {
            context = helpContextOf(menu->menuAction());
        }
        // The topic is read before closing, which may clear the highlight. An open popup holds the
        // keyboard and mouse, so it goes before help is asked for.
        menu->close();
    } else if (watched == menuBar) {
        context = helpContextOf(menuBar->activeAction());
    }
    emit helpRequested(context);
    return true;
}

void MacroText::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_F1) {
        QWidget::keyPressEvent(event);
        return;
    }
    int context = 0;
    // The search climbs from the focused widget through its parents until one has a topic. With
    // the focus in MEditor it ends after the first step with 160.
    for (QWidget* w = focusWidget(); w != nullptr && context == 0; w = w->parentWidget()) {
        context = w->property(helpContextProperty).toInt();
    }
    emit helpRequested(context);
}

// Qt sends no resize event while a new window is still hidden, so the constructor's setGeometry()
// does not lead here before MEditor exists.
void MacroText::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int height = twips::fromPx(this->height());
    const int width = twips::fromPx(this->width());
    QSize size = MEditor->size();
    // Each side is checked on its own. For a side no larger than its margin the difference would
    // be 0 or negative, so the editor keeps its former height or width.
    if (height > heightMarginTwips) {
        size.setHeight(twips::toPx(height - heightMarginTwips));
    }
    if (width > widthMarginTwips) {
        size.setWidth(twips::toPx(width - widthMarginTwips));
    }
    MEditor->resize(size);
    // QRect::bottomRight() is the last pixel inside the window, hence the added point. In a window
    // of 400 by 300 pixels, a grip of 16 by 16 goes to 399 - 16 + 1 = 384 and 299 - 16 + 1 = 284,
    // and so ends exactly in the corner.
    grip_->move(rect().bottomRight() - QPoint(grip_->width(), grip_->height()) + QPoint(1, 1));
    grip_->raise();
}

// When leaving succeeds, MacroEditor::exit() hides the window and deletes it later without calling
// close(), so no second request follows.
void MacroText::closeEvent(QCloseEvent* event) {
    // Leaving goes through Exit, which writes the note first and may keep the window open.
    event->ignore();
    emit closeRequested();
}

} // namespace qb
