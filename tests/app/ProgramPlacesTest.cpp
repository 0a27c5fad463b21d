#include "app/ProgramPlaces.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// Run from the build tree, the help file lies beside the executable, and so does the module.
TEST(ProgramPlaces, TheBuildTreeKeepsEverythingBesideTheExecutable) {
    QTemporaryDir root;
    const QString exeDir = root.filePath("build");
    touch(exeDir + "/QUILLBOX.HLP");
    // An installed tree next to it does not count.
    touch(root.filePath("share/quillbox/QUILLBOX.HLP"));
    const qb::ProgramPlaces places =
        qb::programPlaces(exeDir, "../share/quillbox", "../lib/quillbox");
    EXPECT_EQ(places.programDir, exeDir);
    EXPECT_EQ(places.soundModule, exeDir + "/libquillbox_sound.so");
}

// Installed, the program finds its help file and icons in the data directory and its module in
// the private library directory, whatever the prefix and wherever the tree was staged.
TEST(ProgramPlaces, AnInstalledProgramFindsItsFilesFromItsOwnDirectory) {
    QTemporaryDir root;
    const QString prefix = root.filePath("stage/usr");
    touch(prefix + "/bin/quillbox");
    touch(prefix + "/share/quillbox/QUILLBOX.HLP");
    const qb::ProgramPlaces places =
        qb::programPlaces(prefix + "/bin", "../share/quillbox", "../lib/x86_64-linux-gnu/quillbox");
    EXPECT_EQ(places.programDir, prefix + "/share/quillbox");
    EXPECT_TRUE(QFile::exists(places.programDir + "/QUILLBOX.HLP"));
    EXPECT_EQ(places.soundModule, prefix + "/lib/x86_64-linux-gnu/quillbox/libquillbox_sound.so");
}

// An install that lost its help file still looks for it in the data directory, where the
// missing file is then reported, not beside the executable.
TEST(ProgramPlaces, AnInstallWithoutItsHelpFileStillLooksInTheDataDirectory) {
    QTemporaryDir root;
    const QString prefix = root.filePath("usr");
    touch(prefix + "/bin/quillbox");
    const qb::ProgramPlaces places =
        qb::programPlaces(prefix + "/bin", "../share/quillbox", "../lib/quillbox");
    EXPECT_EQ(places.programDir, prefix + "/share/quillbox");
}

// This build's own layout: the install puts the shipped files where the program looks.
TEST(ProgramPlaces, ThisBuildLooksWhereItsInstallPutsTheFiles) {
    QTemporaryDir root;
    const QString exeDir = root.filePath("usr/bin");
    QDir().mkpath(exeDir);
    const qb::ProgramPlaces places = qb::programPlaces(exeDir);
    EXPECT_EQ(places.programDir, QDir::cleanPath(root.filePath("usr/share/quillbox")));
    EXPECT_TRUE(places.soundModule.startsWith(root.filePath("usr/lib")));
    EXPECT_TRUE(places.soundModule.endsWith("/quillbox/libquillbox_sound.so"));
}

} // namespace
