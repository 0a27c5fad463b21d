#include "tests/bus/DesktopSession.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTest>
#include <gmock/gmock.h>

#include <cstdio>

// The screen-reader tests run the program's windows in a desktop session of their own, and read
// them from the accessibility bus through the same library a screen reader uses.
int main(int argc, char** argv) {
    Q_INIT_RESOURCE(resources);
    testing::InitGoogleMock(&argc, argv);
    qb::test::DesktopSession session;
    if (!session.fault().empty()) {
        std::fprintf(stderr, "The accessibility bus cannot be read: %s\n", session.fault().c_str());
        return 1;
    }
    QApplication app(argc, argv);
    // The program joins the accessibility bus once the session has started it, as a screen
    // reader's start does.
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    if (bus == nullptr || !bus->startService(QStringLiteral("org.a11y.Bus")).isValid()) {
        std::fprintf(stderr, "The accessibility bus (org.a11y.Bus, at-spi2-core) cannot start\n");
        return 1;
    }
    if (!QTest::qWaitFor([] { return QAccessible::isActive(); }, 60000)) {
        std::fprintf(stderr, "The program did not join the accessibility bus\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
