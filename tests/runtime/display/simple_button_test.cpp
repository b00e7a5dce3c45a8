/*
 * Drives a button made of separate looks with pointer input on a stage and checks which look it
 * shows. The hit look alone decides where the pointer finds the button; the look that is shown
 * decides its measured size. The stage turns raw moves, presses and releases into the button's
 * state, which also remembers whether the held press began on it.
 */
#include "runtime/display/simple_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/display/shape.h"
#include "runtime/display/stage.h"

namespace lectern::rt {
namespace {

std::shared_ptr<Shape> square(double size) {
  auto s = make<Shape>();
  s->graphics().beginFill(0x336699);
  s->graphics().drawRect(0, 0, size, size);
  return s;
}

class SimpleButtonTest : public ::testing::Test {
 protected:
  // The stage and the looks are member initialisers, so they exist by the time this runs. The hit
  // look covers 100 to 150 on the stage, the over look 100 to 180.
  void SetUp() override {
    // The over look is wider than the hit look: only the hit look decides what presses it.
    button = stage->addChild(make<SimpleButton>(up, over, down, square(50)));
    button->setPosition(100, 100);
  }

  std::shared_ptr<Stage> stage = Stage::create(400, 300, 24);
  std::shared_ptr<Shape> up = square(50), over = square(80), down = square(50);
  std::shared_ptr<SimpleButton> button;
};

TEST_F(SimpleButtonTest, LooksFollowThePointer) {
  enum Input { Move, Press, Release };
  struct Step {
    std::string name;
    Input input;
    Point at;
    SimpleButton::Look want;
  };
  using L = SimpleButton::Look;
  // All steps run on one button, so their order matters: each starts from the state the last one
  // left. Coming back over the button shows Down if the held press began on it, but only Over if
  // it began elsewhere. The last point, (170,170), is within the over look's art and outside the
  // hit look.
  const std::vector<Step> steps = {
      {"at rest elsewhere", Move, {10, 10}, L::Up},
      {"pointer over", Move, {120, 120}, L::Over},
      {"pressed", Press, {120, 120}, L::Down},
      {"dragged off while held", Move, {10, 10}, L::Up},
      {"back on while still held", Move, {120, 120}, L::Down},
      {"released over it", Release, {120, 120}, L::Over},
      {"pointer leaves", Move, {10, 10}, L::Up},
      {"a press that began elsewhere", Press, {10, 10}, L::Up},
      {"held over it: not its press", Move, {120, 120}, L::Over},
      {"released", Release, {120, 120}, L::Over},
      {"pressed again", Press, {120, 120}, L::Down},
      {"released elsewhere", Release, {10, 10}, L::Up},
      {"the over look's extra area is not the hit look", Move, {170, 170}, L::Up},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    if (s.input == Move) stage->pointerMove(s.at);
    if (s.input == Press) stage->pointerDown(s.at);
    if (s.input == Release) stage->pointerUp(s.at);
    EXPECT_EQ(button->look(), s.want);
  }
}

TEST_F(SimpleButtonTest, ShowsAndMeasuresTheCurrentLook) {
  EXPECT_EQ(button->shownLook(), up);
  EXPECT_EQ(button->width(), 50);
  stage->pointerMove({120, 120});
  EXPECT_EQ(button->shownLook(), over);
  EXPECT_EQ(button->width(), 80);
  // The hit look is never the one shown.
  stage->pointerDown({120, 120});
  EXPECT_EQ(button->shownLook(), down);
}

TEST_F(SimpleButtonTest, TakesPressesAsALeafWithTheHandCursor) {
  EXPECT_TRUE(button->handCursor());
  stage->pointerMove({120, 120});
  EXPECT_EQ(stage->objectUnderPointer(), button.get());
  EXPECT_TRUE(stage->handCursorShown());

  int clicks = 0;
  button->on(Event::kClick, [&](Event&) { ++clicks; });
  stage->pointerDown({120, 120});
  stage->pointerUp({120, 120});
  EXPECT_EQ(clicks, 1);
}

// The up look is painted at this point, and the pointer still goes through to the stage.
TEST_F(SimpleButtonTest, WithoutAHitLookNothingPressesIt) {
  button->setHitLook(nullptr);
  stage->pointerMove({120, 120});
  EXPECT_EQ(stage->objectUnderPointer(), stage.get());
  EXPECT_EQ(button->look(), SimpleButton::Look::Up);
}

// Removal during a press forgets the press as well as the look. After the button is back, the
// release over it simply shows Over.
TEST_F(SimpleButtonTest, LeavingTheStageResetsTheLook) {
  stage->pointerDown({120, 120});
  ASSERT_EQ(button->look(), SimpleButton::Look::Down);
  auto keep = stage->removeChild(button);
  EXPECT_EQ(button->look(), SimpleButton::Look::Up);
  stage->addChild(button);
  stage->pointerUp({120, 120});
  EXPECT_EQ(button->look(), SimpleButton::Look::Over);
}

}  // namespace
}  // namespace lectern::rt
