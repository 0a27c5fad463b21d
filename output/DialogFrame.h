#pragma once

#include <QIcon>

namespace qb {

// What the print and import dialogs share: their place over the window that called them, and the
// pictures of their buttons, drawn here.
namespace dialogframe {

inline constexpr int belowCallerTwips = 2040;
inline constexpr int rightOfCallerTwips = 4800;

QIcon printerPicture();
QIcon importPicture();
QIcon rememberPicture();

} // namespace dialogframe
} // namespace qb
