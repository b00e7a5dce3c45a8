// The stage: nominal size, exact-fit mapping, the frame tick and its order, keys and focus,
// the system pointer flag, redraw requests and change reporting.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/container.h"
#include "runtime/display/stage.h"
#include "support/test_leaf.h"
#include "support/test_stage.h"

namespace lectern::rt {
namespace {

using Trace = std::vector<std::string>;

// Accepting the focus is what lets the press in the key test move the focus here. A field-like
// leaf is enough, since the key tests look at event routing and not at text.
class FocusLeaf : public test::PressableLeaf {
 public:
  using PressableLeaf::PressableLeaf;
  bool acceptsFocus() const override { return true; }
};

TEST(StageSize, NominalSizeWhateverTheWindowAndExactFitMapping) {
  struct Case {
    double windowW, windowH;
    Point window, stage;
  };
  // Each axis scales by itself: stage x is window x * 800 / window width, and stage y is window y
  // * 600 / window height. In the 400 by 600 window, (100, 100) becomes (200, 100): x doubles and
  // y stays.
  const Case cases[] = {
      {800, 600, {400, 300}, {400, 300}},     {1600, 1200, {400, 300}, {200, 150}},
      {1920, 1080, {1920, 1080}, {800, 600}},  // stretched both ways
      {1920, 1080, {960, 270}, {400, 150}},   {400, 600, {100, 100}, {200, 100}},
  };
  for (const auto& c : cases) {
    test::TestStage::Options o;
    o.windowWidth = c.windowW;
    o.windowHeight = c.windowH;
    test::TestStage t(o);
    EXPECT_EQ(t.stage().stageWidth(), 800);
    EXPECT_EQ(t.stage().stageHeight(), 600);
    Point s = t.stage().windowToStage(c.window);
    EXPECT_DOUBLE_EQ(s.x, c.stage.x);
    EXPECT_DOUBLE_EQ(s.y, c.stage.y);
    Point back = t.stage().stageToWindow(s);
    EXPECT_DOUBLE_EQ(back.x, c.window.x);
    // Injected window input arrives in stage units.
    t.backend().pointerMove(c.window.x, c.window.y);
    EXPECT_DOUBLE_EQ(t.stage().mouseX(), c.stage.x);
    EXPECT_DOUBLE_EQ(t.stage().mouseY(), c.stage.y);
  }
}

TEST(Tick, RunsAtTheFrameRateOnTheVirtualClock) {
  struct Case {
    double fps;
    double ms;
    std::uint64_t ticks;
  };
  // Whole frames that fit in the elapsed time are counted. 100 ms at 30 fps is 3 frames, while 41
  // ms at 24 fps is 0.98 of a frame and gives no tick.
  const Case cases[] = {{24, 1000, 24}, {12, 1000, 12}, {30, 100, 3}, {24, 41, 0}};
  for (const auto& c : cases) {
    test::TestStage::Options o;
    o.frameRate = c.fps;
    test::TestStage t(o);
    t.advance(c.ms);
    EXPECT_EQ(t.stage().tickCount(), c.ticks) << c.fps << " fps over " << c.ms;
  }
  test::TestStage t;
  t.advance(500);  // 12 ticks at 24 fps
  // The new rate applies from here on and leaves the count alone: 500 ms at 10 fps adds 5 ticks to
  // the 12 already made.
  t.stage().setFrameRate(10);
  t.advance(500);
  EXPECT_EQ(t.stage().tickCount(), 12u + 5u);
}

TEST(Tick, PhasesRunInOrder) {
  test::TestStage t;
  Trace trace;
  // The hooks are registered in the reverse of their running order, so the expected trace can come
  // only from the phases and not from the order of registration.
  t.stage().addTickHook(Stage::TickPhase::Draw, [&] { trace.push_back("draw"); });
  t.stage().addTickHook(Stage::TickPhase::Scripts, [&] { trace.push_back("scripts"); });
  t.stage().addTickHook(Stage::TickPhase::Advance, [&] { trace.push_back("advance"); });
  t.stage().on(Event::kEnterFrame, [&](Event&) { trace.push_back("enterFrame"); });
  t.frames(2);
  EXPECT_EQ(trace, (Trace{"advance", "enterFrame", "scripts", "draw", "advance", "enterFrame",
                          "scripts", "draw"}));
}

TEST(Tick, HooksCanBeRemovedAndBelongToAScope) {
  test::TestStage t;
  int a = 0, b = 0, thrown = 0;
  Scope scope;
  // Three hooks cover three lifetimes: this one is removed by its id, the next ends with its
  // scope, and the last stays registered.
  auto id = t.stage().addTickHook(Stage::TickPhase::Advance, [&] { ++a; });
  t.stage().addTickHook(
      Stage::TickPhase::Scripts, [&] { ++b; }, &scope);
  // An exception from a hook is logged and does not end the tick or unregister the hook, so the
  // second frame calls it again and the count reaches 2.
  t.stage().addTickHook(Stage::TickPhase::Draw, [&] {
    ++thrown;
    throw std::runtime_error("bad hook");
  });
  t.frames(1);
  t.stage().removeTickHook(id);
  scope.end();
  t.frames(1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(thrown, 2);
  EXPECT_TRUE(t.logs().containsSubstring("bad hook"));
}

TEST(Keys, GoToTheFocusAndBubbleOrToTheStage) {
  test::TestStage t;
  Trace trace;
  auto page = t.stage().addChild(make<Container>());
  page->setName("page");
  auto field = page->addChild(make<FocusLeaf>(0, 0, 100, 20));
  field->setName("field");
  // An entry reads "type target@currentTarget", then the text and the key code when they are set.
  // The listeners sit on the stage, so the name after @ is "stage" even when the target is the
  // field.
  auto record = [&](Event& e) {
    trace.push_back(e.type() + " " + e.target()->name() + "@" + e.currentTarget()->name() +
                    (e.text.empty() ? "" : " " + e.text) +
                    (e.keyCode ? " " + std::to_string(e.keyCode) : ""));
  };
  for (auto type : {Event::kKeyDown, Event::kTextInput, Event::kFocusIn, Event::kFocusOut}) {
    t.stage().on(type, record);
  }
  // With no focus the stage itself is the target, giving "keyDown stage@stage 65".
  t.key(65, 'a');
  t.pressNamed("field");  // a field that takes the focus
  EXPECT_EQ(t.stage().focus(), field.get());
  t.key(66, 'b');
  t.type("你好");
  t.press(500, 500);  // elsewhere: the focus is cleared
  EXPECT_EQ(t.stage().focus(), nullptr);
  EXPECT_EQ(trace, (Trace{"keyDown stage@stage 65", "focusIn field@stage", "keyDown field@stage 66",
                          "textInput field@stage 你好", "focusOut field@stage"}));
}

TEST(Focus, AnObjectOffTheStageCannotHoldIt) {
  test::TestStage t;
  auto field = t.stage().addChild(make<FocusLeaf>(0, 0, 100, 20));
  t.stage().setFocus(field.get());
  // Taking the focused object off the stage clears the focus, so the stage is not left pointing at
  // an object it no longer shows.
  t.stage().removeChild(field);
  EXPECT_EQ(t.stage().focus(), nullptr);
  auto loose = make<FocusLeaf>(0, 0, 1, 1);
  // The focus is already null here, so the check below proves that an object without a stage is
  // refused.
  t.stage().setFocus(loose.get());
  EXPECT_EQ(t.stage().focus(), nullptr);
}

TEST(PointerLook, SystemPointerFlag) {
  test::TestStage t;
  EXPECT_TRUE(t.stage().pointerVisible());
  t.stage().setPointerVisible(false);
  EXPECT_FALSE(t.stage().pointerVisible());
}

TEST(Redraw, AnImmediateRequestDrawsRightAfterTheTask) {
  test::TestStage t;
  auto btn = t.stage().addChild(make<Container>());
  btn->addChild(test::rect(0, 0, 10, 10));
  btn->on(Event::kMouseMove, [&](Event&) { t.stage().requestRedraw(); });
  auto before = t.backend().drawCount();
  // (5, 5) is over the 10 by 10 rectangle, so the listener runs and asks for a redraw. The draw
  // count rises although no frame has ticked.
  t.move(5, 5);
  EXPECT_EQ(t.backend().drawCount(), before + 1);
  t.move(50, 50);  // no request
  EXPECT_EQ(t.backend().drawCount(), before + 1);
  t.frames(1);  // every tick draws
  EXPECT_EQ(t.backend().drawCount(), before + 2);
}

TEST(Changes, TheStageReportsChangedObjectsOnce) {
  test::TestStage t;
  auto page = t.stage().addChild(make<Container>());
  auto leaf = page->addChild(test::rect(0, 0, 10, 10));
  // Taking the list also empties it. Without this call the additions above would be mixed into the
  // counts below.
  t.stage().takeChanged();
  EXPECT_FALSE(t.stage().hasChanges());
  auto gen = leaf->changeGeneration();
  // Two setters on one leaf must leave a single entry in the list, while the leaf's own generation
  // still moves forward.
  leaf->setX(5);
  leaf->setY(6);
  EXPECT_GT(leaf->changeGeneration(), gen);
  auto changed = t.stage().takeChanged();
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].lock(), leaf);
  page->removeChild(leaf);  // the removed object and its old parent are reported
  changed = t.stage().takeChanged();
  ASSERT_EQ(changed.size(), 2u);
  EXPECT_EQ(changed[0].lock(), leaf);
  EXPECT_EQ(changed[1].lock(), page);
  auto loose = test::rect(0, 0, 1, 1);
  loose->setX(3);  // off the stage: nothing to report
  EXPECT_FALSE(t.stage().hasChanges());
}

}  // namespace
}  // namespace lectern::rt
