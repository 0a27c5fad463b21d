#pragma once

#include <QIcon>
#include <QRect>
#include <QSize>

class QCheckBox;
class QDialog;
class QPushButton;
class QToolButton;
class QWidget;

namespace qb {

class CaptionBar;
struct CallingWindow;

// What the print and import dialogs share: a fixed size in twips, a place over the window that
// called them, a caption bar and the grey surface their controls stand on.
namespace dialogframe {

inline constexpr int widthTwips = 3705;
inline constexpr int heightTwips = 3480;
inline constexpr int belowCallerTwips = 2040;
inline constexpr int rightOfCallerTwips = 4800;

// Sizes and places the dialog, puts the caption bar at its top and returns the surface below it.
QWidget* build(QDialog& dialog, const CallingWindow& caller, const QString& caption,
               const QIcon& icon, CaptionBar*& captionBar);
QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect geometry);
// A button with its picture above its caption.
QToolButton* pictureButton(QWidget* parent, const char* name, const QString& caption,
                           QRect geometry, const QIcon& picture);

// The pictures of the buttons, drawn here.
QIcon printerPicture();
QIcon importPicture();
QIcon rememberPicture();

} // namespace dialogframe
} // namespace qb
