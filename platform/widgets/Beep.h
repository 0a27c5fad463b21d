/*
 * Sounds the platform's default alert through QApplication, keeping no state.
 */
#pragma once

#include <QApplication>

namespace qb {

inline void beep() {
    QApplication::beep();
}

} // namespace qb
