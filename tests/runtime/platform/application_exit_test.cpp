/*
 * Checks that an exit request runs the saves first and then the shutdown steps, newest first, each
 * once. The callbacks append to a local vector, so its contents show both the order and any
 * repeat. A callback that throws is logged and the others still run.
 */
#include "runtime/platform/application_exit.h"

#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "runtime/core/log.h"

namespace lectern::rt {
namespace {

TEST(ApplicationExit, RunsEveryShutdownStepOnceNewestFirst) {
  LogCapture logged;
  ApplicationExit app;
  std::vector<std::string> order;
  app.addShutdownStep([&] { order.push_back("window closed"); });
  auto dropped = app.addShutdownStep([&] { order.push_back("dropped"); });
  // Runs between the two that record themselves, so "window closed" in the result proves the run
  // went on after the throw.
  app.addShutdownStep([&] { throw std::runtime_error("device gone"); });
  app.addShutdownStep([&] {
    order.push_back("audio stopped");
    app.request(7);  // a step asking again changes nothing
  });
  app.removeShutdownStep(dropped);
  EXPECT_FALSE(app.requested());

  app.request(0);
  EXPECT_TRUE(app.requested());
  EXPECT_EQ(app.exitCode(), 0);
  EXPECT_EQ(order, (std::vector<std::string>{"audio stopped", "window closed"}));
  EXPECT_TRUE(logged.containsSubstring("device gone"));

  app.request(3);
  EXPECT_EQ(app.exitCode(), 0);
  EXPECT_EQ(order.size(), 2u);
}

TEST(ApplicationExit, RunsItsSavesFirstAndEachOnce) {
  LogCapture logged;
  ApplicationExit app;
  std::vector<std::string> order;
  app.addShutdownStep([&] { order.push_back("window closed"); });
  // The handle keeps the save registered, so it has to be held until the request; resetting it
  // withdraws the save, as gone shows.
  auto board = app.addExitSave([&](bool onLoop) { order.push_back(onLoop ? "saved" : "?"); });
  auto failing = app.addExitSave([&](bool) { throw std::runtime_error("disk gone"); });
  auto gone = app.addExitSave([&](bool) { order.push_back("a save whose owner left"); });
  gone.reset();
  app.request(0);
  EXPECT_EQ(order, (std::vector<std::string>{"saved", "window closed"}));
  EXPECT_TRUE(logged.containsSubstring("disk gone"));
  EXPECT_TRUE(app.runExitSaves(false));  // nothing left to run
  EXPECT_EQ(order.size(), 2u);
}

TEST(ApplicationExit, ASecondCallerWaitsForTheSavesRunningElsewhere) {
  ApplicationExit app;
  std::promise<void> started, release;
  std::shared_future<void> released = release.get_future().share();
  int saves = 0;
  auto handle = app.addExitSave([&](bool) {
    ++saves;
    started.set_value();
    released.wait();
  });
  std::thread watcher([&] { app.runExitSaves(false); });
  // Without this wait the main thread could start the save itself and block on a release that only
  // it can give.
  started.get_future().wait();
  EXPECT_FALSE(app.runExitSaves(true, std::chrono::milliseconds(20)));  // gave up waiting
  release.set_value();
  EXPECT_TRUE(app.runExitSaves(true));  // waits, then finds it done
  // Joining first makes the read of saves free of a race with the watcher thread.
  watcher.join();
  EXPECT_EQ(saves, 1);
}

TEST(ApplicationExit, CurrentIsTheNewestAlive) {
  // Holds only while no other instance is alive in the test process.
  EXPECT_EQ(ApplicationExit::current(), nullptr);
  ApplicationExit outer;
  EXPECT_EQ(ApplicationExit::current(), &outer);
  {
    ApplicationExit inner;
    EXPECT_EQ(ApplicationExit::current(), &inner);
  }
  EXPECT_EQ(ApplicationExit::current(), &outer);
}

}  // namespace
}  // namespace lectern::rt
