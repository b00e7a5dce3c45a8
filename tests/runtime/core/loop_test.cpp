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
  loop.advance(20);
  EXPECT_EQ(order, (std::vector<std::string>{"posted", "a@10"}));
  loop.advance(20);
  EXPECT_EQ(order, (std::vector<std::string>{"posted", "a@10", "b@30", "c"}));
  EXPECT_EQ(loop.now(), 40);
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
    loop.delay(5, [&] { ++fired; }, &scope);
    loop.every(5, [&] { ++fired; }, &scope);
    scope.end();
    loop.delay(5, [&] { ++fired; }, &scope);  // registered after the end: never runs
  }
  loop.advance(100);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(loop.pendingCount(), 0u);
}

TEST(Loop, ThrowingHandlerIsLoggedAndLoopGoesOn) {
  Loop loop;
  LogCapture logs;
  bool after = false;
  loop.post([] { throw std::runtime_error("boom"); });
  loop.post([&] { after = true; });
  loop.runDue();
  EXPECT_TRUE(after);
  EXPECT_TRUE(logs.containsSubstring("boom"));
}

TEST(Loop, SeededRandomIsRepeatableAndInRange) {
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
