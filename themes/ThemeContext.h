#pragma once

#include <QString>

namespace qb {

// What every theme operation reads and updates while the main window lives.
struct ThemeContext {
    qint16 count = 0;
    qint16 currentIndex = -1; // position in the theme list; -1 when no theme is current
    QString currentWording;
    int noTheme = 0;
    int firstQuery = 1;
    int themesOpen = 0;
    int countOpen = 0;
    int noteSearch = 0;
};

} // namespace qb
