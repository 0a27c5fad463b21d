/*
 * Compares each compiled-in start picture with the icon resource it was drawn from, one test run
 * for each pair in the list at the end.
 */
#include "app/StartPictures.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

struct Drawn {
    qb::StartPicture picture;
    const char* iconFile;
};

class StartPictureTest : public testing::TestWithParam<Drawn> {};

// The pictures compiled in are the icon files' drawings, pixel for pixel, transparency included.
TEST_P(StartPictureTest, ShowsTheDrawingOfItsIconFile) {
    // Both sides are brought to ARGB32, so that equality depends on the pixels and their alpha,
    // not on the storage format.
    const QImage compiled = qb::startPicture(GetParam().picture)
                                .pixmap(32, 32)
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32);
    const QImage file =
        QImage(QString(":/") + GetParam().iconFile).convertToFormat(QImage::Format_ARGB32);
    // A missing resource gives a null image, and two null images would compare equal.
    ASSERT_FALSE(file.isNull());
    EXPECT_EQ(compiled, file);
}

using enum qb::StartPicture;
INSTANTIATE_TEST_SUITE_P(
    EveryPicture, StartPictureTest,
    testing::Values(Drawn{App, "app.ico"}, Drawn{FolderNew, "folder_new.ico"},
                    Drawn{FolderOpen, "folder_open.ico"}, Drawn{FolderDelete, "folder_delete.ico"},
                    Drawn{WindowMinimize, "window_minimize.ico"},
                    Drawn{WindowHelp, "window_help.ico"}, Drawn{WindowMacro, "window_macro.ico"},
                    Drawn{Envelope, "envelope.ico"}, Drawn{Continue, "continue.ico"}));

} // namespace
