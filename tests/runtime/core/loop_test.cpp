/*
 * Drives the event loop on its virtual clock, where time moves by advance() and nothing waits for
 * real. Tasks are posted, delayed or repeated, then advance() or runDue() runs those that are due,
 * and the tests look at what ran, in which order and at what time. Cancelling by id, ending a
 * scope and a throwing handler are covered as well.
 */
#include "runtime/core/loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/log.h"

namespace lectern::rt {
namespace {

TEST(Loop, VirtualClockRunsDueTasksInOrder) {
  Loop loop;
  std::vector<std::string> order;
  loop.delay(30, [&] { order.push_back("b@" + std::to_string(static_cast<int>(loop.now()))); });
  loop.delay(10, [&] { order.push_back("a@" + std::to_string(static_cast<int>(loop.now()))); });
  loop.post([&] { order.push_back("posted"); });
  loop.delay(30, [&] { order.push_back("c"); });
  // The posted task is due at once and runs before the delay of 10. The clock stops at 20, so the
  // tasks for 30 wait for the next advance. Inside a task now() is the time it was due, 30, and
  // not the target of 40.
  loop.advance(20);
  EXPECT_EQ(order, (std::vector<std::string>{"posted", "a@10"}));
  loop.advance(20);
  EXPECT_EQ(order, (std::vector<std::string>{"posted", "a@10", "b@30", "c"}));
  EXPECT_EQ(loop.now(), 40);
}

TEST(Loop, DelaysOnTheVirtualClock) {
  struct Case {
    std::vector<double> delays;  // scheduled in this order, named by index
    double advance;
    std::string order;  // "index@time" of what ran
  };
  const Case cases[] = {
      {{30, 10, 20}, 100, "1@10 2@20 0@30"},
      {{10, 10, 10}, 10, "0@10 1@10 2@10"},  // same time: scheduling order
      {{0, -5, 1}, 0, "0@0 1@0"},            // zero and negative delays: on the next turn
      {{50}, 49.5, ""},
      {{3000}, 3000, "0@3000"},
  };
  for (const auto& c : cases) {
    Loop loop;
    std::string order;
    for (std::size_t i = 0; i < c.delays.size(); ++i)
      loop.delay(c.delays[i], [&, i] {
        if (!order.empty()) order += ' ';
        order += std::to_string(i) + "@" + std::to_string(static_cast<int>(loop.now()));
      });
    // An advance of 0 still runs what is due, which is how the delays of 0 and -5 get their turn.
    loop.advance(c.advance);
    EXPECT_EQ(order, c.order);
  }
}

TEST(Loop, TimerTicksDoNotDriftOverLongRuns) {
  Loop loop;
  int ticks = 0;
  // The period is 41.666... ms. Rounded to 42 ms it would give 85714 ticks in the hour instead of
  // 86400, so the fraction has to be kept from tick to tick.
  loop.every(1000.0 / 24, [&] { ++ticks; });
  for (int i = 0; i < 3600; ++i) loop.advance(1000);  // an hour, one second at a time
  EXPECT_EQ(ticks, 24 * 3600);
}

TEST(Loop, CalendarClockMovesWithTheVirtualClock) {
  Loop loop;
  double start = loop.calendarMs();
  EXPECT_GT(start, 1.7e12);  // a real date
  loop.advance(1234);
  EXPECT_EQ(loop.calendarMs(), start + 1234);
}

TEST(Loop, DelaysScheduledByATaskRunInTheSameAdvance) {
  Loop loop;
  std::vector<int> at;
  loop.delay(10, [&] {
    at.push_back(static_cast<int>(loop.now()));
    loop.delay(10, [&] { at.push_back(static_cast<int>(loop.now())); });
  });
  // The inner delay counts from 10, the time of the task that sets it, so it is due at 20, within
  // the 25.
  loop.advance(25);
  EXPECT_EQ(at, (std::vector<int>{10, 20}));
}

TEST(Loop, CancelIsExactAndToleratesUnknownIds) {
  Loop loop;
  int fired = 0;
  TaskId a = loop.delay(5, [&] { ++fired; });
  loop.cancel(a);
  loop.cancel(a);       // already cancelled
  loop.cancel(987654);  // never issued
  loop.advance(10);
  EXPECT_EQ(fired, 0);
  TaskId b = loop.delay(1, [&] { ++fired; });
  loop.advance(2);
  loop.cancel(b);  // expired
  EXPECT_EQ(fired, 1);
}

TEST(Loop, RepeatingTimerCanCancelItself) {
  Loop loop;
  int ticks = 0;
  // The handler captures the id by reference, because every() returns it after the handler is
  // made; the variable must outlive the timer.
  TaskId id = 0;
  id = loop.every(1000, [&] {
    if (++ticks == 3) loop.cancel(id);
  });
  loop.advance(10000);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(loop.pendingCount(), 0u);
}

TEST(Loop, EndingAScopeCancelsItsTasks) {
  Loop loop;
  int fired = 0;
  {
    Scope scope;
    loop.delay(
        5, [&] { ++fired; }, &scope);
    loop.every(
        5, [&] { ++fired; }, &scope);
    scope.end();
    loop.delay(
        5, [&] { ++fired; }, &scope);  // registered after the end: never runs
  }
  loop.advance(100);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(loop.pendingCount(), 0u);
}

TEST(Loop, ThrowingHandlerIsLoggedAndLoopGoesOn) {
  Loop loop;
  // The capture has to exist before runDue(), or the line logged for the exception would be
  // missed.
  LogCapture logs;
  bool after = false;
  loop.post([] { throw std::runtime_error("boom"); });
  loop.post([&] { after = true; });
  loop.runDue();
  EXPECT_TRUE(after);
  EXPECT_TRUE(logs.containsSubstring("boom"));
}

TEST(Loop, SeededRandomIsRepeatableAndInRange) {
  // Equal seeds must give equal sequences; the range includes 0 and excludes 1.
  Loop a(Loop::ClockKind::Virtual, 7), b(Loop::ClockKind::Virtual, 7);
  for (int i = 0; i < 100; ++i) {
    double x = a.random();
    EXPECT_EQ(x, b.random());
    EXPECT_GE(x, 0.0);
    EXPECT_LT(x, 1.0);
  }
}

}  // namespace
}  // namespace lectern::rt
