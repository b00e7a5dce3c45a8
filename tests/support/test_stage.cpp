/*
 * Resolves dotted names to display objects, turns them into pointer input at stage points, and
 * steps the virtual clock tick by tick. Named presses, releases and clicks share one path:
 * located() finds the object, records a test failure if it is missing or its bounds are empty, and
 * otherwise yields the centre to aim at. Each call looks the object up afresh, so a release aims
 * at where the object is by then.
 */
#include "support/test_stage.h"

#include <gtest/gtest.h>

#include <deque>

#include "runtime/display/container.h"

namespace lectern::test {
namespace {

// The start node itself is not compared. Names are checked as children are queued, so a shallower
// match wins, and among siblings the earlier child.
rt::DisplayObject* findBelow(rt::DisplayObject& from, std::string_view name) {
  std::deque<rt::DisplayObject*> queue{&from};
  while (!queue.empty()) {
    rt::DisplayObject* node = queue.front();
    queue.pop_front();
    if (auto* c = node->asContainer())
      for (auto& child : c->children()) {
        if (child->name() == name) return child.get();
        queue.push_back(child.get());
      }
  }
  return nullptr;
}

}  // namespace

TestStage::TestStage(const Options& options) : backend_(options) {}

void TestStage::click(double x, double y) {
  press(x, y);
  release(x, y);
}

rt::DisplayObject* TestStage::find(std::string_view path) {
  rt::DisplayObject* node = &stage();
  while (node && !path.empty()) {
    // For "page.btn_play" dot is 4: "page" is searched first and path becomes "btn_play"; with no
    // dot left, path becomes empty and the loop ends.
    std::size_t dot = path.find('.');
    node = findBelow(*node, path.substr(0, dot));
    path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
  }
  return node;
}

rt::Point TestStage::centreOf(const rt::DisplayObject& object) {
  rt::Rect r = object.bounds(&stage());
  return {r.x + r.width / 2, r.y + r.height / 2};
}

rt::DisplayObject* TestStage::located(std::string_view path, rt::Point& centre) {
  rt::DisplayObject* object = find(path);
  if (!object) {
    ADD_FAILURE() << "no object at " << path;
    return nullptr;
  }
  if (object->bounds(&stage()).isEmpty()) {
    ADD_FAILURE() << path << " paints nothing";
    return nullptr;
  }
  centre = centreOf(*object);
  return object;
}

rt::DisplayObject* TestStage::pressNamed(std::string_view path) {
  rt::Point c;
  rt::DisplayObject* object = located(path, c);
  if (object) press(c.x, c.y);
  return object;
}

rt::DisplayObject* TestStage::releaseNamed(std::string_view path) {
  rt::Point c;
  rt::DisplayObject* object = located(path, c);
  if (object) release(c.x, c.y);
  return object;
}

rt::DisplayObject* TestStage::clickNamed(std::string_view path) {
  rt::Point c;
  rt::DisplayObject* object = located(path, c);
  if (object) click(c.x, c.y);
  return object;
}

void TestStage::key(int keyCode, std::uint32_t charCode) {
  rt::Stage::KeyInput k;
  k.keyCode = keyCode;
  k.charCode = charCode;
  backend_.keyDown(k);
  backend_.keyUp(k);
}

// A zero or negative n makes the goal the current count, so the clock stays put.
void TestStage::frames(int n) {
  // Step from due time to due time, so rounding in the frame interval never skips a tick.
  std::uint64_t goal = stage().tickCount() + static_cast<std::uint64_t>(n > 0 ? n : 0);
  while (stage().tickCount() < goal) {
    double due = loop().nextDueTime();
    if (due < 0) break;  // the stage does not tick
    loop().advanceTo(due);
  }
}

}  // namespace lectern::test
