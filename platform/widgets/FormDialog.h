#pragma once

#include "platform/widgets/Form.h"

#include <QDialog>

namespace qb {

// A modal window of the program: its name, its title in the window system and on its caption bar,
// its icon, its size and its place over the main window, all from its design.
class FormDialog : public QDialog {
    Q_OBJECT
public:
    struct Design {
        const char* name; // the objectName scripted tests and the help find
        QString title;    // in the window system's task list and, unless told not to, on the bar
        int widthTwips, heightTwips;
        int leftTwips, topTwips;                  // from the main window's left and top
        const char* icon = "";                    // resource of the caption bar's icon
        bool titleOnCaptionBar = true;            // false leaves the caption bar without a caption
        const char* captionBarName = "vsInForm1"; // the caption bar's objectName
    };

    // Placed relative to the main window, which is also its parent.
    FormDialog(QWidget* mainWindow, const Design& design);

    // The picture of the buttons that leave a dialog without doing anything.
    static QIcon backOutPicture();

protected:
    form::Form form_;
};

} // namespace qb
