#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The real program, waiting at its splash window: by then every library linked into it is
// loaded, and none of the sound libraries may be among them, nor the system's printing back end
// (CUPS), which a printer made at start-up would load, nor an image-format plugin, which a
// picture of the first windows read from a file would load.
TEST(StartupLibraries, TheProgramAtItsSplashHasLoadedNoSoundLibraryNoPrinterAndNoImagePlugin) {
    QTemporaryDir home;
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", home.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    program.start(QUILLBOX_BINARY, {});
    ASSERT_TRUE(program.waitForStarted(10000));
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(home.path() + "/quillbox/quillbox.dat") && waited.elapsed() < 20000) {
        program.waitForFinished(50);
    }
    ASSERT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();

    QFile maps(QString("/proc/%1/maps").arg(program.processId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray loaded = maps.readAll();
    EXPECT_TRUE(loaded.contains("libQt6Widgets")) << "the maps were read too early";
    for (const char* library :
         {"libquillbox_sound", "libQt6Multimedia", "libsndfile", "libpulse", "libQt6Network",
          "libFLAC", "libcups", "libcupsprintersupport", "/imageformats/"}) {
        EXPECT_FALSE(loaded.contains(library)) << library << " is loaded";
    }
    program.kill();
    program.waitForFinished(10000);
}

} // namespace
