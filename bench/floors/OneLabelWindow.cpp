// The floor of the start-up benchmark: the least a Qt Widgets program does to show a window with
// one line of text, fonts set up included.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label("One line of text");
    label.setWindowTitle("floor");
    label.resize(640, 482);
    label.show();
    return app.exec();
}
