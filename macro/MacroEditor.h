#pragma once

#include "core/Services.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QWidget;

namespace qb {

class Availability;
class CallingWindows;
class Clipboard;
class HelpViewer;
class MacroNote;
class MacroText;
class NoteOutput;
class NoteSaving;
class NoteSearch;
class ThemeStore;
struct ProgramState;
struct ThemeView;

// What the macro editor works with in the rest of the program.
struct MacroLinks {
    ProgramState& state;
    Services services;
    ThemeStore& store;
    // Writes the main note when the macro editor takes it.
    NoteSaving& saving;
    CallingWindows& callers;
    // What the user may do now: whether the note can be opened, and pasted into.
    Availability& availability;
    Clipboard& clipboard;
    // The main window and its controls; the note editor among them.
    ThemeView& main;
    // The main window's backdrop behind the note, coloured with the note's background.
    QWidget& backdrop;
    // The shared dialogs: search and replace, print, import.
    NoteSearch& search;
    NoteOutput& output;
    // The help file's name in the program directory.
    QString helpFileName;
};

// The macro editor: opens the current note in its own window while the main window rests, and
// gives it back at Exit. The window and its controllers live from opening to Exit.
class MacroEditor : public QObject {
    Q_OBJECT
public:
    MacroEditor(MacroLinks links, QObject* parent = nullptr);
    ~MacroEditor() override;

    // Opens the current note, when the main editor shows one; otherwise does nothing.
    void open();
    // The open window, or nullptr while the macro editor is closed.
    MacroText* window() const { return window_; }
    // Writes the note and gives the main window back, showing it. False, with the window still
    // open, when the note could not be written and the user chose to stay.
    bool exit();

private:
    bool load(MacroText& window);
    void help(int context);

    MacroLinks links_;
    MacroText* window_ = nullptr;
    // A window given back at Exit goes once its own event is over, and at the latest with this
    // controller: its commands refer to the main program's models.
    QPointer<MacroText> leaving_;
    std::unique_ptr<MacroNote> note_;
    QPointer<HelpViewer> help_;
};

} // namespace qb
