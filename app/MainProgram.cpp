/*
 * Puts the whole program together and runs it from start-up to end. The constructor builds the
 * views, then the controllers that refer to them, and last connects their signals. start() then
 * prepares the user's files, reads the registry and the current folder and shows the window,
 * stopping at the first step that fails. All parts share state_, current_ and store_ by reference,
 * so these must exist before the parts and outlive them. The ways to end meet in quit(), which
 * saves, marks a clean end and emits finished().
 */
#include "app/MainProgram.h"

#include "app/ClockDisplay.h"
#include "app/Feuille.h"
#include "app/Salut.h"
#include "app/StartPictures.h"
#include "app/Tips.h"
#include "core/Appearance.h"
#include "core/CallingWindows.h"
#include "core/FolderFiles.h"
#include "core/FolderNameRule.h"
#include "core/Installation.h"
#include "core/Recovery.h"
#include "core/Registry.h"
#include "core/Texts.h"
#include "folders/FolderCommands.h"
#include "macro/MacroEditor.h"
#include "output/NoteOutput.h"
#include "platform/clock/Timer.h"
#include "platform/storage/HelpFile.h"
#include "platform/widgets/CaptionBar.h"
#include "platform/widgets/DialogHost.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/HelpViewer.h"
#include "platform/widgets/Panel3D.h"
#include "platform/widgets/SimpleCombo.h"
#include "platform/widgets/StatusLine.h"
#include "platform/widgets/SystemEnd.h"
#include "platform/widgets/Twips.h"
#include "search/NoteSearch.h"
#include "search/QuerySearch.h"
#include "themes/NoteSaving.h"
#include "themes/SearchPanel.h"
#include "themes/ThemeControllers.h"
#include "themes/ThemeSelection.h"
#include "themes/ThemeStore.h"
#include "themes/ThemeView.h"
#include "themes/TypingJournal.h"
#include "vocal/VocalRecorder.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace qb {

// Members are initialised in the order of their declaration, so state_, current_ and store_ are
// ready when journal_ takes references to them. The initialisers read services_, the member, since
// the references they hand on must last as long as the program.
MainProgram::MainProgram(Services services, Paths paths)
    : services_(services), paths_(std::move(paths)), printer_(services_.files),
      store_(std::make_unique<ThemeStore>(state_)),
      journal_(std::make_unique<TypingJournal>(current_, *store_, state_, services_.files,
                                               services_.clock)) {
    buildViews();
    buildCommands();
    wire();
}

// The main window and what shows the models in it.
void MainProgram::buildViews() {
    window_ = std::make_unique<Feuille>();
    Feuille& w = *window_;
    status_ = std::make_unique<StatusLine>(*w.Barre, services_.clock);
    tips_ = std::make_unique<Tips>(w, *status_);
    clockDisplay_ = std::make_unique<ClockDisplay>(*w.Etiquette5, *w.Etiquette3, services_.clock);
    const QIcon icon = startPicture(StartPicture::App);
    w.setWindowIcon(icon);
    w.vsInForm1->setIcon(icon);
    w.vsInForm1->setCaption(texts::title);
    using enum StartPicture;
    const StartPicture pictures[2][3] = {{FolderNew, FolderOpen, FolderDelete},
                                         {WindowMinimize, WindowHelp, WindowMacro}};
    for (int group = 0; group < 2; ++group) {
        for (int i = 0; i < 3; ++i) {
            w.vsInForm1->setButtonPicture(group, i, startPicture(pictures[group][i]));
        }
    }
    // Needs the window's controls, so it is made after the window although it is declared before
    // it.
    searchPanel_ =
        std::make_unique<SearchPanel>(*w.Cadre, *w.SQL, *w.NbreRep, *w.Arrière, *w.Avant);
    view_ = std::make_unique<ThemeView>(
        ThemeView{w, *w.Liste, list_, *w.Nombre, *w.Détails, *w.Editor, *w.Ajouter, *w.Modifier,
                  *w.Supprimer, *searchPanel_, *w.Vocal, *w.OpenVocal, *w.Coller, w.themeCommands(),
                  *status_, [this] { tips_->holdThemeTips(); }});
}

// The controllers of each feature, in the order they use one another.
void MainProgram::buildCommands() {
    Feuille& w = *window_;
    // Comes first because QuerySearch and MacroEditor below take its selection() and saving(). In
    // the same way callingWindows_ must precede noteSearch_ and output_, and macroEditor_, which
    // refers to both of these, comes last.
    themes_ = std::make_unique<ThemeControllers>(*view_, *store_, current_, availability_, state_,
                                                 services_.files, services_.clock);
    // The path is handed over as a function, so it is asked of the store when needed and not fixed
    // at its value now.
    vocal_ = std::make_unique<VocalRecorder>(
        w, [this] { return store_->vocalPath(); }, state_, services_);
    folders_ = std::make_unique<FolderCommands>(
        state_, services_,
        FolderCommands::Hooks{&w, w.Editor,
                              [this](const QString& folder) { return applyAppearance(folder); },
                              [this] { reloadFolder(); }});
    callingWindows_ = std::make_unique<CallingWindows>(w, *w.Editor);
    querySearch_ = std::make_unique<QuerySearch>(*view_, *store_, themes_->selection(), current_);
    noteSearch_ = std::make_unique<NoteSearch>(
        NoteSearch::Controls{*w.Editor, *w.Chercher, *w.Remplacer, *status_}, current_,
        *callingWindows_, services_.dialogs);
    output_ = std::make_unique<NoteOutput>(
        NoteOutput::Buttons{{*w.Couper, *w.Copier, *w.Coller, *w.Annuler, *w.Rétablir, *w.Fontes},
                            *w.Imprimer,
                            *w.Importer},
        *w.Image1, *view_, *store_, current_, availability_, clipboard_, state_, services_,
        printer_, *callingWindows_);
    macroEditor_ = std::make_unique<MacroEditor>(
        MacroLinks{state_, services_, *store_, themes_->saving(), *callingWindows_, availability_,
                   clipboard_, *view_, *w.Image1, *noteSearch_, *output_, helpFileName});
}

// What one part tells another, and the window's buttons that are the program's own.
void MainProgram::wire() {
    Feuille& w = *window_;
    connect(vocal_.get(), &VocalRecorder::commentChanged, &themes_->selection(),
            &ThemeSelection::updateVocalIndicator);
    connect(w.OpenVocal, &QPushButton::clicked, vocal_.get(), &VocalRecorder::open);
    // The flag passes straight through: true, the recorder shown, hides the date and time, and
    // false brings them back refreshed.
    connect(vocal_.get(), &VocalRecorder::recorderShown, clockDisplay_.get(),
            &ClockDisplay::setHidden);
    connect(vocal_.get(), &VocalRecorder::helpRequested, this, &MainProgram::showHelp);
    connect(w.vsInForm1, &CaptionBar::folderButton, this, [this](int index) {
        if (index == 0) {
            folders_->newFolder();
        } else if (index == 1) {
            folders_->openFolder();
        } else {
            folders_->deleteFolder();
        }
    });
    // While the macro editor has the note, the main window's clock and autosave rest.
    connect(callingWindows_.get(), &CallingWindows::macroEditorEntered, this, [this] {
        clockDisplay_->minuterie().setEnabled(false);
        themes_->saving().minutsave().setEnabled(false);
    });
    connect(callingWindows_.get(), &CallingWindows::macroEditorLeft, this, [this] {
        clockDisplay_->minuterie().setEnabled(true);
        themes_->saving().minutsave().setEnabled(true);
    });
    connect(journal_.get(), &TypingJournal::failed, status_.get(), &StatusLine::say);
    connect(w.vsInForm1, &CaptionBar::aboutRequested, this, &MainProgram::showAbout);
    // Another program can change the clipboard while this window is inactive, so whether Paste is
    // possible is checked again on return.
    connect(w.vsInForm1, &CaptionBar::reactivated, &availability_, &Availability::checkPaste);
    connect(w.vsInForm1, &CaptionBar::windowButton, this, &MainProgram::windowButton);
    connect(&w, &Feuille::activated, &availability_, &Availability::checkPaste);
    connect(&w, &Feuille::helpRequested, this, &MainProgram::help);
    connect(&w, &Feuille::closeRequested, this, &MainProgram::quit);
    connect(w.Quitter, &QPushButton::clicked, this, &MainProgram::quit);
}

// Defined here because the unique_ptr members need the complete types to delete their objects, and
// the header only declares most of them.
MainProgram::~MainProgram() = default;

ThemeSelection& MainProgram::selection() {
    return themes_->selection();
}

NoteSaving& MainProgram::saving() {
    return themes_->saving();
}

ThemeEditing& MainProgram::editing() {
    return themes_->editing();
}

void MainProgram::fail(const QString& path) {
    services_.dialogs.message(window_.get(), QString(texts::missingFile).arg(path),
                              MessageIcon::Critical, texts::title);
    // Ends nothing by itself: start() returns false after this call, and its caller reads the code
    // through exitCode().
    exitCode_ = 1;
}

void MainProgram::centre() {
    // Not clamped: on a screen smaller than the window its top or left is negative.
    QRect screen(0, 0, 1024, 768);
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        screen = s->geometry();
    }
    // With 15 twips to a pixel, the 1024 by 768 used when there is no screen is 15360 by 11520
    // twips, which gives left 2880 and top 2145, or 192 and 143 pixels.
    const int left = (twips::fromPx(screen.width()) - Feuille::widthTwips) / 2;
    const int top = (twips::fromPx(screen.height()) - Feuille::heightTwips) / 2;
    window_->move(twips::toPx(left), twips::toPx(top));
    // Kept in twips, unlike the pixels given to move().
    state_.startPosition = QPoint(left, top);
}

bool MainProgram::applyAppearance(const QString& folder) {
    Appearance appearance(state_, services_.files);
    // Reading comes before any change on screen, so after a failure the editor and the caption
    // stay as they were.
    if (!appearance.read(folder)) {
        return false;
    }
    appearance.applyTo(*window_->Editor);
    window_->vsInForm1->setCaption(captionPrefix + folder);
    return true;
}

bool MainProgram::start() {
    Feuille& w = *window_;
    centre();
    state_.programDir = paths_.programDir;
    state_.baseDir = paths_.baseDir;
    if (!installShippedFiles(state_, services_.files)) {
        fail(state_.baseDir);
        return false;
    }
    // The recovery steps are spread over the start-up and must keep their places: registry() runs
    // before the registry is read, folderCreates() after it, folder() before the folder's
    // appearance is read, and temporaries() once the journal has been recovered.
    Recovery recovery(state_, services_.files);
    recovery.takeCleanEnd();
    recovery.registry();

    Salut salut(&w);
    services_.dialogs.exec(salut);

    recovery.folderDeletes();

    Registry registry(state_, services_.files);
    if (!registry.read()) {
        fail(state_.path(Registry::fileName));
        return false;
    }
    recovery.folderCreates();
    state_.nameRetry = 1;
    // The reserved folder, in whatever case it is written, is not opened as it stands:
    // firstFolder() has to succeed first. If it does not, the start ends without fail(), so the
    // exit code stays 0.
    if (state_.currentFolder.compare(FolderNameRule::reservedFolder, Qt::CaseInsensitive) == 0 &&
        !folders_->firstFolder()) {
        return false;
    }
    recovery.folder();
    if (!applyAppearance(state_.currentFolder)) {
        fail(state_.folderFile(Appearance::extension));
        return false;
    }
    store_->useFolderDatabase();
    // Remembered for quit(), which gives the printer this orientation back.
    state_.savedOrientation = printer_.orientation();
    if (!themes_->fillList()) {
        fail(state_.folderFile(FolderFiles::listExtension));
        return false;
    }
    if (const QString recovered = journal_->recover(); !recovered.isEmpty()) {
        status_->say(recovered);
    }
    recovery.temporaries();
    // Shown only now, so a start that fails earlier never brings up the main window.
    w.show();
    return true;
}

void MainProgram::reloadFolder() {
    state_.baseDir = paths_.baseDir;
    // Unlike in start(), a missing list does not end the program; the status line reports it and
    // the exit code is left alone.
    if (!themes_->reloadFolder()) {
        status_->say(
            QString(texts::missingFile).arg(state_.folderFile(FolderFiles::listExtension)));
    }
}

void MainProgram::showAbout() {
    Salut salut(window_.get());
    services_.dialogs.exec(salut);
}

void MainProgram::help() {
    int context = 0;
    // Climbs from the focused widget until one has a number. A widget without the property reads
    // as 0 and so passes the question to its parent; with no focus, or no number up to the top,
    // topic 0 is asked for.
    for (QWidget* w = window_->focusWidget(); w != nullptr && context == 0; w = w->parentWidget()) {
        context = w->property("helpContext").toInt();
    }
    showHelp(context);
}

void MainProgram::showHelp(int context) {
    // The file is loaded at the first request and the viewer kept. A failed load leaves help_
    // empty, so the next request tries again.
    if (!help_) {
        const QString path = state_.programDir + "/" + helpFileName;
        std::optional<HelpFile> file = HelpFile::load(path);
        if (!file) {
            status_->say(QString(texts::missingFile).arg(path));
            return;
        }
        help_ = std::make_unique<HelpViewer>(std::move(*file), window_.get());
    }
    help_->showTopic(context);
}

void MainProgram::windowButton(int index) {
    switch (index) {
    case 0:
        window_->showMinimized();
        break;
    case 1: {
        // Help goes through the F1 key, so it opens on the topic of the focused control.
        QWidget* target = window_->focusWidget();
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        // The event is handled before this call returns, so it can live on the stack. If the
        // control ignores it, it climbs to Feuille::keyPressEvent(), whose signal leads to help().
        QApplication::sendEvent(target != nullptr ? target : window_.get(), &f1);
        break;
    }
    case 2:
        macroEditor_->open();
        break;
    default:
        break;
    }
}

void MainProgram::saveTyping() {
    themes_->saving().saveOnLeavingEditor();
    themes_->saving().saveAbstractOnLeaving();
}

void MainProgram::endWith(SystemEnd& end) {
    connect(&end, &SystemEnd::saveRequested, this, &MainProgram::saveTyping);
    connect(&end, &SystemEnd::endRequested, this, [this] {
        // Set before the saving, so that whatever runs during saveTyping() and quit() already
        // finds it. saveTyping() is called as well because it covers the abstract, while quit()
        // asks only for the note.
        state_.ending = true;
        saveTyping();
        quit();
    });
}

void MainProgram::quit() {
    // A click on Quit takes the focus from the editor, which saves the note; closing the window
    // by other means does not, so the note is saved here too.
    themes_->saving().saveOnLeavingEditor();
    // The journal covers typing that is not saved yet, so it is ended only after the note has been
    // saved.
    journal_->end();
    printer_.setOrientation(state_.savedOrientation);
    // Marked after the saving: a program stopped before this line leaves no mark of a clean end
    // for the next start.
    Recovery::markCleanEnd(state_, services_.files);
    status_->say(endMessage);
    window_->hide();
    emit finished(exitCode_);
}

} // namespace qb
