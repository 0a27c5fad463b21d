#pragma once

#include <QList>

#include <functional>

class QLabel;
class QPushButton;
class QWidget;

namespace qb {

class BoundText;
class EditorControl;
class SearchPanel;
class SimpleCombo;
class StatusLine;
class ThemeList;

// The controls of the main window that the theme features work on.
struct ThemeView {
    QWidget& window;
    SimpleCombo& liste;
    // The wordings Liste shows, in list order.
    ThemeList& list;
    QLabel& nombre;
    BoundText& details;
    EditorControl& editor;
    QPushButton& ajouter;
    QPushButton& modifier;
    QPushButton& supprimer;
    SearchPanel& searchPanel;
    QLabel& vocal;
    QPushButton& openVocal;
    QPushButton& coller;
    // The commands that act on the current theme, Vocal and Coller among them.
    QList<QWidget*> themeCommands;
    StatusLine& status;
    // Holds back the pointer tips of the theme buttons after a theme command.
    std::function<void()> holdTips;
};

} // namespace qb
