/*
 * Drives timers by hand: a Timer is armed on a ManualClock, and its timeout fires inside
 * advance(), so the tests need neither waiting nor an event loop.
 */
#include "platform/clock/ManualClock.h"
#include "platform/clock/Timer.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(ManualClock, FiresDueTimersInOrderAsOftenAsTheyFallDue) {
    ManualClock clock;
    Timer fast(clock, 1000);
    Timer slow(clock, 2500);
    QStringList fired;
    QObject::connect(&fast, &Timer::timeout, [&] { fired << "fast"; });
    QObject::connect(&slow, &Timer::timeout, [&] { fired << "slow"; });
    fast.setEnabled(true);
    slow.setEnabled(true);
    clock.advance(3000);
    // Within the 3000 ms, fast falls due at 1000, 2000 and 3000 and slow at 2500, so slow comes
    // before the last fast.
    EXPECT_EQ(fired, QStringList({"fast", "fast", "slow", "fast"}));
}

TEST(ManualClock, EnablingAgainRestartsTheCountdownAndDisablingStopsIt) {
    ManualClock clock;
    Timer timer(clock, 2500);
    int count = 0;
    QObject::connect(&timer, &Timer::timeout, [&] { ++count; });
    timer.setEnabled(true);
    clock.advance(2000);
    timer.setEnabled(false);
    timer.setEnabled(true);
    clock.advance(2000);
    // 4000 ms have passed in all, but only 2000 since the restart, which is short of 2500.
    EXPECT_EQ(count, 0);
    clock.advance(500);
    EXPECT_EQ(count, 1);
    timer.setEnabled(false);
    clock.advance(10000);
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(clock.isArmed(timer));
}

TEST(ManualClock, NowMovesWithTheClock) {
    ManualClock clock;
    const QDateTime start = clock.now();
    clock.advance(61000);
    EXPECT_EQ(start.secsTo(clock.now()), 61);
}

} // namespace
} // namespace qb
