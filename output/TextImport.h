#pragma once

#include "output/Import.h"

#include <QObject>

#include <optional>

namespace qb {

class DialogHost;
class EditorControl;
class Files;
class StatusLine;
class ThemeStore;
struct CallingWindow;
struct ProgramState;

// Replacing the current theme's note by a text file: the import dialog over the calling window,
// then a byte-for-byte copy over the note file and a fresh load of the editor.
class TextImport : public QObject {
    Q_OBJECT
public:
    static constexpr char copyFailed[] = "The file could not be imported!";
    static constexpr char notText[] = "%1 is not a text file; the note is left as it is.";
    static constexpr char rememberFailed[] = "The directory could not be remembered!";

    TextImport(ThemeStore& store, ProgramState& state, Files& files, DialogHost& dialogs,
               StatusLine& status, QObject* parent = nullptr);

    // What the dialog gave back the last time.
    struct Choice {
        qint16 cancelled = 1;
        QString file;
    };

    // The Import button of the main window.
    void importer(const CallingWindow& caller);
    // The import dialog over the calling window, under the given caption. The volumes are the
    // mounted ones unless given.
    Choice ask(const CallingWindow& caller, const QString& caption = Import::title);
    // Copies the file over the current theme's note file and shows it in the editor, as one edit
    // that undo takes back. A file that is not text or too large to show is refused before the
    // copy. When the import fails, the note file and the editor stay as they were, the status line
    // says why (failure() keeps it) and false is returned.
    bool replaceNote(const QString& file, EditorControl& editor);
    QString failure() const { return failure_; }
    // The file's text put at the editor's caret as one undoable edit; the note file is left to
    // the next write. False, with the text unchanged, when the file cannot be read or shown.
    bool insertFile(const QString& file, EditorControl& editor);

    // The volumes the dialog offers; the mounted ones unless set.
    void setVolumes(QList<Import::Volume> volumes) { volumes_ = std::move(volumes); }

private:
    bool remember(const QString& dir);
    bool refuse(const QString& why);

    ThemeStore& store_;
    ProgramState& state_;
    Files& files_;
    DialogHost& dialogs_;
    StatusLine& status_;
    std::optional<QList<Import::Volume>> volumes_;
    Choice choice_;
    QString failure_;
};

} // namespace qb
