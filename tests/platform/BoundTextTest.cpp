/*
 * Checks that the text box reports lostFocus for a focus loss by mouse, but not when its window is
 * deactivated or a popup opens. The focus events are made by hand, so no window is needed.
 */
#include "platform/widgets/BoundText.h"

#include <QFocusEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(BoundTextTest, LostFocusOnlyWhenTheFocusGoesToAnotherControl) {
    BoundText box;
    QSignalSpy lost(&box, &BoundText::lostFocus);
    QFocusEvent toWindow(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(&box, &toWindow);
    QFocusEvent toMenu(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(&box, &toMenu);
    EXPECT_EQ(lost.count(), 0);
    QFocusEvent toControl(QEvent::FocusOut, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(&box, &toControl);
    EXPECT_EQ(lost.count(), 1);
}

} // namespace
} // namespace qb
