#pragma once

#include "output/EditingCommands.h"

#include <QObject>

class QPushButton;
class QWidget;

namespace qb {

class Availability;
class CallingWindows;
class Clipboard;
class CurrentTheme;
class PrintCommand;
class PrintControl;
class TextImport;
class ThemeStore;
struct ProgramState;
struct Services;
struct ThemeView;

// The note's output commands of the main window, wired to its buttons: editing and looks,
// printing, import. Printing and import also serve the macro editor, as its calling window.
class NoteOutput : public QObject {
    Q_OBJECT
public:
    struct Buttons {
        EditingCommands::Buttons editing;
        QPushButton& imprimer;
        QPushButton& importer;
    };

    NoteOutput(Buttons buttons, QWidget& backdrop, ThemeView& view, ThemeStore& store,
               const CurrentTheme& current, Availability& availability, Clipboard& clipboard,
               ProgramState& state, const Services& services, PrintControl& printer,
               CallingWindows& callers, QObject* parent = nullptr);

    EditingCommands& editing() { return *editing_; }
    PrintCommand& printing() { return *printing_; }
    TextImport& textImport() { return *import_; }

private:
    EditingCommands* editing_;
    PrintCommand* printing_;
    TextImport* import_;
};

} // namespace qb
