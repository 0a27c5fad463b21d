#pragma once

class QDialog;
class QDialogButtonBox;

namespace qb {

// Qt's font and colour choosers shown inside one of our dialogs, as a part of it: the chooser
// (made with its own buttons and native dialog turned off) becomes a plain child named name, whose
// ending keys go to the dialog around it.
void embedChooser(QDialog& chooser, const char* name, QDialog& outer);

// The OK and Cancel row under an embedded chooser, accepting and rejecting outer. OK is the default
// button: the chooser's own hidden OK button would otherwise be the one Enter looks for.
QDialogButtonBox* chooserButtons(QDialog& outer);

} // namespace qb
