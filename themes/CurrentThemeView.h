#pragma once

#include "themes/CurrentTheme.h"

#include <QObject>

#include <functional>

namespace qb {

class Timer;
struct ThemeView;

// How the main window shows what is current: the list's entry, the abstract box, the editor, the
// autosave and the theme commands answer the current theme's state, and the commands that need a
// theme in the folder answer its count.
class CurrentThemeView : public QObject {
    Q_OBJECT
public:
    CurrentThemeView(const CurrentTheme& current, ThemeView& view, Timer& minutsave,
                     std::function<void()> pasteCheck);

private:
    void showState(CurrentTheme::State state);
    void showPlace(int index);
    void showCount(qint16 count);

    const CurrentTheme& current_;
    ThemeView& view_;
    Timer& minutsave_;
    std::function<void()> pasteCheck_;
};

} // namespace qb
