// A floor of the start-up benchmark beside the one-label window: what the program's start shows,
// built the plainest way with Qt's own widgets. The splash (its caption strip, title, line and
// picture button) is shown and waited on; then the main window: the caption strip with its seven
// pictures and title, and every control of the window in its place, kind, font and caption, the
// theme list filled with the folder's wordings. The folder is the one the registry in
// $XDG_DATA_HOME/quillbox names, its list file read whole and split at its line ends. Nothing is
// checked, recovered or written, and no database is opened.
#include "app/StartPictures.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QToolButton>

namespace {

QRect twips(int left, int top, int width, int height) {
    return {left / 15, top / 15, width / 15, height / 15};
}

QFont arial(double points, bool bold) {
    QFont f("Arial");
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// A grey strip with the window's picture, its title in Arial 15 and the given pictures at the
// right.
QWidget* captionStrip(QWidget* window, const QString& title,
                      std::initializer_list<qb::StartPicture> buttons) {
    auto* strip = new QFrame(window);
    strip->setGeometry(0, 0, window->width(), 28);
    strip->setAutoFillBackground(true);
    QPalette p = strip->palette();
    p.setColor(QPalette::Window, QColor(128, 128, 128));
    strip->setPalette(p);
    auto* icon = new QLabel(strip);
    icon->setPixmap(qb::startPicture(qb::StartPicture::App).pixmap(16, 16));
    icon->setGeometry(4, 6, 16, 16);
    auto* caption = new QLabel(title, strip);
    caption->setFont(arial(15, false));
    caption->setAlignment(Qt::AlignCenter);
    caption->setGeometry(24, 0, window->width() - 24 - int(buttons.size()) * 30, 28);
    int x = window->width() - int(buttons.size()) * 30;
    for (const qb::StartPicture picture : buttons) {
        auto* b = new QToolButton(strip);
        b->setIcon(qb::startPicture(picture));
        b->setIconSize(QSize(24, 24));
        b->setGeometry(x, 1, 28, 26);
        x += 30;
    }
    return strip;
}

class Splash : public QDialog {
public:
    Splash() {
        setWindowTitle("Quillbox 2.20");
        setFixedSize(4485 / 15, 3210 / 15);
        captionStrip(this, "Quillbox 2.20", {});
        auto* title = new QLabel("Quillbox 2.20", this);
        title->setFont(arial(12, true));
        title->setFrameStyle(QFrame::Panel | QFrame::Raised);
        title->setAlignment(Qt::AlignCenter);
        title->setGeometry(twips(600, 540, 3015, 615));
        auto* go = new QPushButton(qb::startPicture(qb::StartPicture::Continue), "Continue", this);
        go->setIconSize(QSize(32, 32));
        go->setGeometry(twips(2595, 2220, 1380, 850));
        go->setDefault(true);
        connect(go, &QPushButton::clicked, this, &QDialog::accept);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(QColor(0, 255, 0), 2));
        p.drawLine(0, 1500 / 15, width(), 1500 / 15);
    }
};

enum class Kind { Label, Button, Line, List, Text, Group, Panel };

struct Control {
    Kind kind;
    const char* caption;
    int left, top, width, height;
    double points;
    bool bold;
    bool enabled = true;
};

// The main window's controls, placed on the window below its caption strip.
const Control controls[] = {
    {Kind::Panel, nullptr, 3960, 45, 5350, 5645, 8.25, false},
    {Kind::Panel, nullptr, 3960, 50, 5535, 800, 8.25, true},
    {Kind::Label, "Number of themes :", 120, 120, 2295, 255, 8.25, true},
    {Kind::Label, "0", 2520, 120, 1215, 255, 8.25, true},
    {Kind::Line, nullptr, 120, 480, 3615, 360, 8.25, true},
    {Kind::List, nullptr, 120, 840, 3615, 1815, 8.25, true},
    {Kind::Label, "Abstract and keywords:", 120, 2640, 2055, 255, 8.25, true},
    {Kind::Text, nullptr, 120, 2880, 3615, 975, 8.25, true, false},
    {Kind::Button, "Add", 120, 3960, 855, 375, 8.25, true},
    {Kind::Button, "Modify", 960, 3960, 855, 375, 8.25, true, false},
    {Kind::Button, "Delete", 1800, 3960, 855, 375, 8.25, false, false},
    {Kind::Button, "Quit", 2880, 3960, 855, 375, 8.25, true},
    {Kind::Group, "No search", 120, 4320, 3615, 1400, 8.25, true},
    {Kind::Line, nullptr, 240, 4650, 3375, 360, 9.75, true, false},
    {Kind::Label, "Choose a theme ...", 135, 5920, 3615, 255, 8.25, false},
    {Kind::Button, "Cut", 4080, 120, 975, 255, 8.25, true, false},
    {Kind::Button, "Copy", 5040, 120, 975, 255, 8.25, true, false},
    {Kind::Button, "Paste", 6000, 120, 975, 255, 8.25, true, false},
    {Kind::Button, "Import", 6975, 130, 975, 255, 8.25, true, false},
    {Kind::Button, "Aspect", 8295, 120, 1075, 255, 9.75, false, false},
    {Kind::Button, "Cancel", 4080, 480, 975, 255, 8.25, true, false},
    {Kind::Button, "Restore", 5040, 480, 975, 255, 8.25, true, false},
    {Kind::Button, "Print", 6120, 480, 975, 255, 9.75, false, false},
    {Kind::Button, "Search", 7220, 480, 1075, 255, 8.25, true, false},
    {Kind::Button, "Replace", 8295, 480, 1075, 255, 8.25, true, false},
    {Kind::Text, nullptr, 3960, 840, 5400, 4845, 8.25, false, false},
    {Kind::Panel, "No vocal comment", 4000, 5820, 3750, 735, 8.25, true},
    {Kind::Button, nullptr, 6145, 5895, 1500, 555, 8.25, true},
    {Kind::Label, "Saturday, 2 January 2027", 7800, 5880, 1695, 255, 8.25, false},
    {Kind::Label, "12:00:00", 7980, 6240, 1335, 255, 8.25, true},
};

QStringList wordings() {
    const QString base = qEnvironmentVariable("XDG_DATA_HOME") + "/quillbox/";
    QFile registry(base + "quillbox.dat");
    if (!registry.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QString folder = QString::fromUtf8(registry.readLine()).trimmed();
    QFile list(base + folder + ".dat");
    if (!list.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList lines = QString::fromUtf8(list.readAll()).split("\r\n", Qt::SkipEmptyParts);
    if (!lines.isEmpty()) {
        lines.removeFirst(); // the count
    }
    return lines;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    {
        Splash splash;
        splash.exec();
    }
    QWidget window;
    window.setWindowTitle("QUILLBox 2.20");
    window.setWindowIcon(qb::startPicture(qb::StartPicture::App));
    window.setFixedSize(9600 / 15, 7230 / 15);
    using enum qb::StartPicture;
    captionStrip(&window, "Quillbox 2.20 - Folder : full",
                 {FolderNew, FolderOpen, FolderDelete, WindowMinimize, WindowHelp, WindowMacro});
    auto* surface = new QWidget(&window);
    surface->setGeometry(0, 28, window.width(), window.height() - 28);
    QStringListModel model(wordings());
    for (const Control& c : controls) {
        QWidget* w = nullptr;
        const QString caption = c.caption != nullptr ? QString::fromUtf8(c.caption) : QString();
        switch (c.kind) {
        case Kind::Label:
            w = new QLabel(caption, surface);
            break;
        case Kind::Button:
            w = c.caption != nullptr ? new QPushButton(caption, surface)
                                     : new QPushButton(startPicture(Envelope), QString(), surface);
            break;
        case Kind::Line:
            w = new QLineEdit(surface);
            break;
        case Kind::List: {
            auto* view = new QListView(surface);
            // One line a wording: without it the view would measure every row of a full folder.
            view->setUniformItemSizes(true);
            view->setModel(&model);
            w = view;
            break;
        }
        case Kind::Text:
            w = new QPlainTextEdit(surface);
            break;
        case Kind::Group:
            w = new QGroupBox(caption, surface);
            break;
        case Kind::Panel: {
            auto* panel = new QLabel(caption, surface);
            panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
            w = panel;
            break;
        }
        }
        w->setGeometry(twips(c.left, c.top, c.width, c.height));
        w->setFont(arial(c.points, c.bold));
        w->setEnabled(c.enabled);
    }
    window.show();
    return app.exec();
}
