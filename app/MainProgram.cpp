#include "app/MainProgram.h"

#include "app/ClockDisplay.h"
#include "app/Feuille.h"
#include "app/Salut.h"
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
#include "themes/AbstractView.h"
#include "themes/SearchPanel.h"
#include "themes/ThemeEditing.h"
#include "themes/ThemeListFile.h"
#include "themes/ThemeSelection.h"
#include "themes/ThemeStore.h"
#include "themes/ThemeView.h"
#include "themes/TypingJournal.h"
#include "themes/WordingFilter.h"
#include "vocal/VocalRecorder.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <limits>

namespace qb {

MainProgram::MainProgram(Services services, Paths paths)
    : services_(services), paths_(std::move(paths)), printer_(services_.files),
      window_(std::make_unique<Feuille>()) {
    Feuille& w = *window_;
    status_ = new StatusLine(*w.Barre, services_.clock);
    tips_ = new Tips(w, *status_);
    clockDisplay_ = new ClockDisplay(*w.Etiquette5, *w.Etiquette3, services_.clock);
    w.setWindowIcon(QIcon(":/app.ico"));
    w.vsInForm1->setIcon(QIcon(":/app.ico"));
    w.vsInForm1->setCaption(texts::title);
    const char* pictures[2][3] = {
        {":/folder_new.ico", ":/folder_open.ico", ":/folder_delete.ico"},
        {":/window_minimize.ico", ":/window_help.ico", ":/window_macro.ico"}};
    for (int group = 0; group < 2; ++group) {
        for (int i = 0; i < 3; ++i) {
            w.vsInForm1->setButtonPicture(group, i, QIcon(pictures[group][i]));
        }
    }

    store_ = std::make_unique<ThemeStore>(state_);
    journal_ = std::make_unique<TypingJournal>(current_, *store_, state_, services_.files,
                                               services_.clock);
    new AbstractView(current_, *w.Détails);
    w.Liste->setCharacterFilter(&acceptsWordingCharacter);
    w.Liste->setModel(&list_);
    searchPanel_ =
        std::make_unique<SearchPanel>(*w.Cadre, *w.SQL, *w.NbreRep, *w.Arrière, *w.Avant);
    view_ = std::make_unique<ThemeView>(
        ThemeView{w, *w.Liste, list_, *w.Nombre, *w.Détails, *w.Editor, *w.Modifier, *w.Supprimer,
                  *searchPanel_, *w.Vocal, *w.OpenVocal, *w.Coller, w.themeCommands(), *status_,
                  [this] { tips_->holdThemeTips(); }});
    selection_ = new ThemeSelection(*view_, *store_, current_, availability_, state_,
                                    services_.files, services_.clock);
    editing_ = new ThemeEditing(*view_, *selection_, *store_, current_, availability_, state_,
                                services_.files);
    connect(w.Ajouter, &QPushButton::clicked, editing_,
            [this] { editing_->add(current_.typed()); });
    auto* vocal = new VocalRecorder(
        w, [this] { return store_->vocalPath(); }, state_, services_, this);
    connect(vocal, &VocalRecorder::commentChanged, selection_,
            &ThemeSelection::updateVocalIndicator);
    connect(w.OpenVocal, &QPushButton::clicked, vocal, &VocalRecorder::open);
    connect(vocal, &VocalRecorder::recorderShown, clockDisplay_, &ClockDisplay::setHidden);
    connect(vocal, &VocalRecorder::helpRequested, this, &MainProgram::showHelp);

    folders_ = new FolderCommands(
        state_, services_,
        FolderCommands::Hooks{&w, w.Editor,
                              [this](const QString& folder) { return applyAppearance(folder); },
                              [this] { reloadFolder(); }},
        this);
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
    callingWindows_ = new CallingWindows(w, *w.Editor);
    callingWindows_->setParent(this);
    connect(callingWindows_, &CallingWindows::macroEditorEntered, this, [this] {
        clockDisplay_->minuterie().setEnabled(false);
        selection_->minutsave().setEnabled(false);
    });
    connect(callingWindows_, &CallingWindows::macroEditorLeft, this, [this] {
        clockDisplay_->minuterie().setEnabled(true);
        selection_->minutsave().setEnabled(true);
    });
    querySearch_ = new QuerySearch(*view_, *store_, *selection_, current_);
    noteSearch_ = new NoteSearch({*w.Editor, *w.Chercher, *w.Remplacer, *status_}, current_,
                                 *callingWindows_, services_.dialogs);
    output_ = new NoteOutput({{*w.Couper, *w.Copier, *w.Coller, *w.Annuler, *w.Rétablir, *w.Fontes},
                              *w.Imprimer,
                              *w.Importer},
                             *w.Image1, *view_, *store_, current_, availability_, clipboard_,
                             state_, services_, printer_, *callingWindows_, &w);
    macroEditor_ = std::make_unique<MacroEditor>(
        MacroLinks{state_, services_, *store_, *selection_, *callingWindows_, availability_,
                   clipboard_, *view_, *w.Image1, *noteSearch_, *output_, helpFileName});
    connect(w.vsInForm1, &CaptionBar::aboutRequested, this, &MainProgram::showAbout);
    connect(w.vsInForm1, &CaptionBar::reactivated, &availability_, &Availability::checkPaste);
    connect(w.vsInForm1, &CaptionBar::windowButton, this, &MainProgram::windowButton);
    connect(&w, &Feuille::activated, &availability_, &Availability::checkPaste);
    connect(&w, &Feuille::helpRequested, this, &MainProgram::help);
    connect(&w, &Feuille::closeRequested, this, &MainProgram::quit);
    connect(w.Quitter, &QPushButton::clicked, this, &MainProgram::quit);
}

MainProgram::~MainProgram() = default;

void MainProgram::fail(const QString& path) {
    services_.dialogs.message(window_.get(), QString(texts::missingFile).arg(path),
                              MessageIcon::Critical, texts::title);
    exitCode_ = 1;
}

void MainProgram::centre() {
    // Not clamped: on a screen smaller than the window its top or left is negative.
    QRect screen(0, 0, 1024, 768);
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        screen = s->geometry();
    }
    const int left = (twips::fromPx(screen.width()) - Feuille::widthTwips) / 2;
    const int top = (twips::fromPx(screen.height()) - Feuille::heightTwips) / 2;
    window_->move(twips::toPx(left), twips::toPx(top));
    state_.startPosition = QPoint(left, top);
}

bool MainProgram::applyAppearance(const QString& folder) {
    Appearance appearance(state_, services_.files);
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
    Recovery recovery(state_, services_.files);
    recovery.takeCleanEnd();
    recovery.registry();
    recovery.folderDeletes();

    Salut salut(&w);
    services_.dialogs.exec(salut);

    Registry registry(state_, services_.files);
    if (!registry.read()) {
        fail(state_.path(Registry::fileName));
        return false;
    }
    recovery.folderCreates();
    state_.nameRetry = 1;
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
    state_.savedOrientation = printer_.orientation();
    if (!fillThemeList()) {
        fail(state_.folderFile(FolderFiles::listExtension));
        return false;
    }
    if (const QString recovered = journal_->recover(); !recovered.isEmpty()) {
        status_->say(recovered);
    }
    recovery.temporaries();
    w.show();
    return true;
}

bool MainProgram::fillThemeList() {
    Feuille& w = *window_;
    std::optional<ThemeListFile> list =
        ThemeListFile::readRecovering(services_.files, state_, store_->databasePath());
    if (!list) {
        return false;
    }
    w.Nombre->setText(list->countText);
    const auto count =
        qint16(std::clamp<qint64>(list->count, 0, std::numeric_limits<qint16>::max()));
    list_.clear();
    current_.setCount(count);
    if (count == 0) {
        w.Liste->setTextSelected(noTheme);
        return true;
    }
    // Handed over whole: a copy would be copied again, wording by wording, as the model takes it.
    list_.assign(std::move(list->wordings));
    return true;
}

void MainProgram::reloadFolder() {
    Feuille& w = *window_;
    state_.baseDir = paths_.baseDir;
    store_->closeDatabase();
    store_->useFolderDatabase();
    list_.clear();
    current_.reset(0);
    w.Liste->setText({});
    // The result shown belongs to the folder left; its arrows would walk the old one.
    searchPanel_->reset();
    if (!fillThemeList()) {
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
    for (QWidget* w = window_->focusWidget(); w != nullptr && context == 0; w = w->parentWidget()) {
        context = w->property("helpContext").toInt();
    }
    showHelp(context);
}

void MainProgram::showHelp(int context) {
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
    selection_->saveOnLeavingEditor();
    selection_->saveAbstractOnLeaving();
}

void MainProgram::endWith(SystemEnd& end) {
    connect(&end, &SystemEnd::saveRequested, this, &MainProgram::saveTyping);
    connect(&end, &SystemEnd::endRequested, this, [this] {
        state_.ending = true;
        saveTyping();
        quit();
    });
}

void MainProgram::quit() {
    // A click on Quit takes the focus from the editor, which saves the note; closing the window
    // by other means does not, so the note is saved here too.
    selection_->saveOnLeavingEditor();
    journal_->end();
    printer_.setOrientation(state_.savedOrientation);
    Recovery::markCleanEnd(state_, services_.files);
    status_->say(endMessage);
    window_->hide();
    emit finished(exitCode_);
}

} // namespace qb
