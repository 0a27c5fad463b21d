#pragma once

#include "app/MainProgram.h"
#include "platform/clock/ManualClock.h"
#include "platform/sound/system/WaveFile.h"
#include "platform/storage/Files.h"
#include "tests/support/FailingSysCalls.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedDialogHost.h"
#include "tests/support/SyntheticAudio.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace qb::test {

// A data directory on disk, built file by file.
class DataDir {
public:
    DataDir();
    QString base() const { return dir_.path() + "/quillbox/"; }
    QString path(const QString& name) const { return base() + name; }
    // Where the program's printed documents go, as PDF files.
    QString printed() const { return dir_.path() + "/printed"; }
    // A directory of files from elsewhere, for the program to take in.
    QString outside() const { return dir_.path() + "/outside"; }
    void write(const QString& name, const QByteArray& bytes) const;
    QByteArray read(const QString& name) const;
    bool exists(const QString& name) const;
    // A registry naming the folder, with the counter and two empty lines.
    void writeRegistry(const QString& folder, const QByteArray& counter = "0") const;
    // A folder with the design appearance and the given wordings in its list file.
    void writeFolder(const QString& folder, const QStringList& wordings) const;

    static QByteArray designAppearance();
    // A note of numbered lines, each ended by CR LF, long enough to be held in paragraphs of
    // lines (NoteDocument::groupedFrom characters and more).
    static QByteArray groupedNote();

    struct Theme {
        QString id;
        QString abstract;
        qint64 number;
        QByteArray note;
    };
    // A folder whose list file, database rows and note files hold the themes, listed in the order
    // given.
    void writeThemeFolder(const QString& folder, const QList<Theme>& themes) const;
    // The wordings of the folder's table, in row order.
    QStringList tableWordings(const QString& folder) const;

private:
    QTemporaryDir dir_;
};

// The whole program on a data directory, with a manual clock and a scripted user.
class ProgramFixture : public ::testing::Test {
protected:
    ProgramFixture();
    ~ProgramFixture() override;

    // Starts the program; the user closes the splash with Continue.
    bool start();
    MainProgram& program() { return *program_; }
    Feuille& window() { return program_->window(); }
    QString barre() const;
    // Scripts the user's choice, in OpenDos, of the folder to delete by its list file; the
    // delete-folder dialog comes next.
    void pickFolderToDelete(const QString& listFile);

    DataDir data;
    ManualClock clock;
    ScriptedDialogHost dialogs;
    // Real calls; a test can make one of them fail.
    FailingSysCalls sys;
    Files files{sys};
    SyntheticAudio audio;
    const WaveCodec waves = WaveFile::codec();
    std::unique_ptr<MainProgram> program_;
};

} // namespace qb::test
