#include <QApplication>
#include <gmock/gmock.h>

int main(int argc, char** argv) {
    Q_INIT_RESOURCE(resources);
    // Test programs are also run to list their cases while building, where no display exists.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
