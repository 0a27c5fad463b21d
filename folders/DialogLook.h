#pragma once

#include "platform/ControlLook.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QRect>

class QDialog;
class QPushButton;
class QToolButton;
class QWidget;

// What the three folder dialogs share of their look: the grey surface below the caption bar, their
// fonts and colours and the pictures of their buttons.
namespace qb::look {

inline const QColor lightGrey(192, 192, 192);

// Gives the dialog its fixed size in twips, places it relative to the main window and returns the
// surface below its caption bar, on which its controls are laid out.
QWidget* frame(QDialog& dialog, QWidget* mainWindow, QSize sizeTwips, QPoint offsetTwips,
               QWidget* captionBar);
QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect geometry);
// A button with its picture above the caption.
QToolButton* pictureButton(QWidget* parent, const char* name, const QString& caption,
                           QRect geometry, const QIcon& picture);
// The picture of the buttons that leave a dialog without doing anything.
QIcon backOutPicture();

} // namespace qb::look
