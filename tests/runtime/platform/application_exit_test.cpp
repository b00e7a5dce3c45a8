#include "runtime/platform/application_exit.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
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

TEST(ApplicationExit, CurrentIsTheNewestAlive) {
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
