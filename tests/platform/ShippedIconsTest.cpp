/*
 * Checks the icon files in the source tree as decoded pixels, as raw bytes and through QIcon.
 * These checks are parameterised and run once for each name in one shared list, with iconPath()
 * turning the name into a file to open. Two plain tests then compare some files with the pictures
 * built in as Qt resources, and the two indicator pictures with each other.
 */
#include <QColor>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// A name added here goes through each TEST_P below. The resource test keeps its own shorter list,
// so a picture the windows load has to be added there as well.
const char* const shippedIcons[] = {"app.ico",           "folder_new.ico",      "folder_open.ico",
                                    "folder_delete.ico", "window_minimize.ico", "window_help.ico",
                                    "window_macro.ico",  "mail06.ico",          "mail09.ico",
                                    "envelope.ico",      "continue.ico",        "wave_rewind.ico",
                                    "wave_play.ico",     "wave_pause.ico",      "wave_stop.ico",
                                    "wave_record.ico"};

QString iconPath(const char* name) {
    return QStringLiteral(QUILLBOX_SOURCE_DIR "/resources/") + QString::fromLatin1(name);
}

// The sixteen colours every picture is drawn in.
QSet<QRgb> standardColours() {
    return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

class ShippedIcon : public testing::TestWithParam<const char*> {};

TEST_P(ShippedIcon, IsA32By32PictureInTheSixteenStandardColours) {
    const QString path = iconPath(GetParam());
    QImageReader reader(path);
    ASSERT_EQ(reader.format(), "ico") << path.toStdString();
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(image.size(), QSize(32, 32));

    const QSet<QRgb> palette = standardColours();
    QSet<QRgb> used;
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // A fully transparent pixel still holds a colour nobody sees, so it is left out of
            // both the colour set and the count.
            if (qAlpha(pixel) == 0) {
                continue;
            }
            EXPECT_EQ(qAlpha(pixel), 255) << "partly transparent at " << x << "," << y;
            ++opaque;
            // qRgb() gives colours with alpha 255, so the alpha is forced to that; a partly
            // transparent pixel is then reported once above and not again as a foreign colour.
            used.insert(pixel | 0xff000000u);
        }
    }
    EXPECT_LE(used.size(), 16);
    // subtract() changes the set it is called on, hence the copy: used is counted again below.
    EXPECT_TRUE(QSet<QRgb>(used).subtract(palette).isEmpty())
        << "colours outside the standard sixteen";
    // A drawing, not an empty or a solid square.
    EXPECT_GT(opaque, 150);
    EXPECT_GE(used.size(), 2);
}

// Reads size bytes, at most four, stored lowest byte first, by going from the last one back: 22 0
// 0 0 gives 0, 0, 0, then 22. Callers check the length first, as at() needs a valid position.
quint32 little(const QByteArray& bytes, int at, int size) {
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | quint8(bytes.at(at + i));
    }
    return value;
}

TEST_P(ShippedIcon, IsStoredAsOneFourBitBitmapWithItsMask) {
    QFile file(iconPath(GetParam()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Directory, one entry, bitmap header, 16-colour palette, 4-bit pixels, 1-bit mask.
    ASSERT_EQ(bytes.size(), 6 + 16 + 40 + 16 * 4 + 32 * 16 + 32 * 4);
    // The size asserted above comes to 766 bytes, so the positions read from here on exist. The
    // entry starts at byte 6 and the bitmap header at 22, with its height 8 bytes in and its bit
    // count 14.
    EXPECT_EQ(little(bytes, 2, 2), 1u) << "icon type";
    EXPECT_EQ(little(bytes, 4, 2), 1u) << "one picture";
    EXPECT_EQ(little(bytes, 6, 1), 32u);
    EXPECT_EQ(little(bytes, 7, 1), 32u);
    EXPECT_EQ(little(bytes, 8, 1), 16u) << "colours";
    EXPECT_EQ(little(bytes, 12, 2), 4u) << "bits per pixel in the entry";
    EXPECT_EQ(little(bytes, 18, 4), 22u) << "picture offset";
    EXPECT_EQ(little(bytes, 22, 4), 40u) << "bitmap header size";
    EXPECT_EQ(little(bytes, 30, 4), 64u) << "height of pixels and mask together";
    EXPECT_EQ(little(bytes, 36, 2), 4u) << "bits per pixel in the bitmap";
}

TEST_P(ShippedIcon, LoadsAsAnIconOfItsNaturalSize) {
    const QIcon icon(iconPath(GetParam()));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.pixmap(QSize(32, 32)).size(), QSize(32, 32));
}

INSTANTIATE_TEST_SUITE_P(Resources, ShippedIcon, testing::ValuesIn(shippedIcons),
                         [](const testing::TestParamInfo<const char*>& icon) {
                             // The part before the dot names the test, folder_new for
                             // folder_new.ico, because GoogleTest allows no dot there. Two names
                             // alike up to the dot would clash.
                             std::string name = icon.param;
                             return name.substr(0, name.find('.'));
                         });

TEST(ShippedIcons, TheWindowsFindTheirPicturesAmongTheResources) {
    // The two indicator pictures are read beside the program instead.
    for (const char* name : {"app.ico", "folder_new.ico", "folder_open.ico", "folder_delete.ico",
                             "window_minimize.ico", "window_help.ico", "window_macro.ico",
                             "envelope.ico", "continue.ico"}) {
        const QImage built(QStringLiteral(":/") + QString::fromLatin1(name));
        ASSERT_FALSE(built.isNull()) << name;
        EXPECT_EQ(built, QImage(iconPath(name))) << name;
    }
}

TEST(ShippedIcons, TheVocalIndicatorPicturesDiffer) {
    // The indicator tells "no vocal comment" from "vocal comment available" by its picture alone.
    QFile empty(iconPath("mail06.ico"));
    QFile full(iconPath("mail09.ico"));
    ASSERT_TRUE(empty.open(QIODevice::ReadOnly));
    ASSERT_TRUE(full.open(QIODevice::ReadOnly));
    // Decoded pictures are compared, so files that differ in bytes but show the same pixels would
    // not pass.
    EXPECT_NE(QImage::fromData(empty.readAll(), "ico"), QImage::fromData(full.readAll(), "ico"));
}

} // namespace
