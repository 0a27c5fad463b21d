#pragma once

#include "themes/CurrentTheme.h"

#include <QObject>
#include <QPointer>
#include <QWindow>

namespace qb {

class Availability;
class Timer;
struct ThemeView;

// How the main window shows what is current and what the user may do: the list's entry, the
// abstract box, the editor, the autosave and the theme commands answer the current theme's state,
// the commands that need a theme in the folder answer its count, and Paste answers whether it is
// offered. It tells the availability whether the note editor is the window's focused control.
class CurrentThemeView : public QObject {
    Q_OBJECT
public:
    CurrentThemeView(const CurrentTheme& current, Availability& availability, ThemeView& view,
                     Timer& minutsave);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showState(CurrentTheme::State state);
    void showPlace(int index);
    void showCount(qint16 count);
    void followFocus();

    const CurrentTheme& current_;
    Availability& availability_;
    ThemeView& view_;
    Timer& minutsave_;
    // The main window's native window, whose focus the availability is told.
    QPointer<QWindow> followed_;
};

} // namespace qb
