// The floor of the start-up and memory benchmarks: the least a Qt Widgets program does to show a
// window with one line of text, fonts set up included. Given --end-when-painted it ends once the
// window has been painted, so that its whole run can be measured.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>

namespace {

class EndWhenPainted : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label("One line of text");
    label.setWindowTitle("floor");
    label.resize(640, 482);
    EndWhenPainted end;
    if (QCoreApplication::arguments().contains("--end-when-painted")) {
        label.installEventFilter(&end);
    }
    label.show();
    return app.exec();
}
