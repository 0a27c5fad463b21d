#pragma once

#include <QObject>

class QDialog;

namespace qb {

// Qt's font and colour choosers are dialogs of their own. Placed inside one of our windows, they
// would take the keys that end a dialog for themselves: Escape would close the chooser alone and
// leave an empty window, Enter would be swallowed. The filter hands those keys to the window around
// it, so that Escape cancels it and Enter presses its default button, as in any dialog.
class EmbeddedDialogFilter : public QObject {
    Q_OBJECT
public:
    // Turns inner into a plain child widget of outer, which it must be a descendant of.
    EmbeddedDialogFilter(QDialog& inner, QDialog& outer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QDialog& outer_;
};

} // namespace qb
