#pragma once

#include "core/ProgramState.h"
#include "core/Services.h"
#include "platform/printing/PrintControl.h"
#include "platform/widgets/Clipboard.h"
#include "themes/Availability.h"
#include "themes/CurrentTheme.h"
#include "themes/ThemeList.h"

#include <QObject>

#include <memory>

namespace qb {

class CallingWindows;
class ClockDisplay;
class Feuille;
class FolderCommands;
class HelpViewer;
class MacroEditor;
class NoteSearch;
class QuerySearch;
class NoteOutput;
class StatusLine;
class SearchPanel;
class SystemEnd;
class NoteSaving;
class ThemeControllers;
class ThemeEditing;
class ThemeSelection;
class ThemeStore;
class VocalRecorder;
class Tips;
class TypingJournal;
struct ThemeView;

// Where the program finds its own files and where it keeps the user's.
struct Paths {
    QString programDir;
    QString baseDir; // ends with '/'
};

// The running program: its state, its main window and the controllers of each feature. start()
// runs the start-up; the program then lives until finished() is emitted.
class MainProgram : public QObject {
    Q_OBJECT
public:
    static constexpr char captionPrefix[] = "Quillbox 2.20 - Folder : ";
    static constexpr char endMessage[] = "End of Quillbox.";
    static constexpr char helpFileName[] = "QUILLBOX.HLP";

    MainProgram(Services services, Paths paths);
    ~MainProgram() override;

    // Runs the start-up and shows the main window. Returns false when the program cannot go on;
    // the user has been told why and exitCode() says how it ended.
    bool start();
    int exitCode() const { return exitCode_; }

    ProgramState& state() { return state_; }
    CurrentTheme& current() { return current_; }
    Availability& availability() { return availability_; }
    Feuille& window() { return *window_; }
    StatusLine& status() { return *status_; }
    Tips& tips() { return *tips_; }
    ClockDisplay& clockDisplay() { return *clockDisplay_; }
    PrintControl& printer() { return printer_; }
    HelpViewer* helpViewer() const { return help_.get(); }
    ThemeStore& store() { return *store_; }
    ThemeList& themeList() { return list_; }
    ThemeSelection& selection();
    NoteSaving& saving();
    SearchPanel& searchPanel() { return *searchPanel_; }
    ThemeEditing& editing();
    FolderCommands& folders() { return *folders_; }
    CallingWindows& callingWindows() { return *callingWindows_; }
    QuerySearch& querySearch() { return *querySearch_; }
    NoteSearch& noteSearch() { return *noteSearch_; }
    NoteOutput& output() { return *output_; }
    MacroEditor& macroEditor() { return *macroEditor_; }
    TypingJournal& journal() { return *journal_; }

    // Shows the open folder afresh: no theme current, the list read again from its file.
    void reloadFolder();

    void quit();
    // Writes what is typed and not saved yet, the note and the abstract, as leaving them would.
    void saveTyping();
    // The system's requests to end: the session's save writes what is typed, a termination or
    // hang-up signal writes it and ends the program as Quit does.
    void endWith(SystemEnd& end);

signals:
    void finished(int exitCode);

private:
    void fail(const QString& path);
    void centre();
    void showAbout();
    void help();
    // The help topic of the context number.
    void showHelp(int context);
    void windowButton(int index);
    void buildViews();
    void buildCommands();
    void wire();
    bool applyAppearance(const QString& folder);

    // Objects are declared in the order they are built: models, views, commands. Each is owned
    // here alone, so they go in the reverse order: no command outlives the views it drives, no
    // view outlives the model it shows.
    Services services_;
    Paths paths_;
    ProgramState state_;
    PrintControl printer_;
    ThemeList list_;
    CurrentTheme current_;
    SystemClipboard clipboard_;
    Availability availability_{current_, clipboard_};
    std::unique_ptr<ThemeStore> store_;
    // What is typed between two save points, kept on disk as it is typed.
    std::unique_ptr<TypingJournal> journal_;

    // The search panel and the description of the window's controls hold no widget of their own;
    // declared before the window, they go after it, so nothing that reads them while the window
    // goes finds them gone.
    std::unique_ptr<SearchPanel> searchPanel_;
    std::unique_ptr<ThemeView> view_;
    std::unique_ptr<Feuille> window_;
    std::unique_ptr<StatusLine> status_;
    std::unique_ptr<Tips> tips_;
    std::unique_ptr<ClockDisplay> clockDisplay_;

    std::unique_ptr<ThemeControllers> themes_;
    std::unique_ptr<VocalRecorder> vocal_;
    std::unique_ptr<FolderCommands> folders_;
    std::unique_ptr<CallingWindows> callingWindows_;
    std::unique_ptr<QuerySearch> querySearch_;
    std::unique_ptr<NoteSearch> noteSearch_;
    std::unique_ptr<NoteOutput> output_;
    // Its window's editor shows the current note and, when it loses the focus as it goes, still
    // writes to that document and to the main window's controls.
    std::unique_ptr<MacroEditor> macroEditor_;
    // A child window of the main one, which must not outlive it.
    std::unique_ptr<HelpViewer> help_;
    int exitCode_ = 0;
};

} // namespace qb
