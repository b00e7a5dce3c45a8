// The drag-three game on the sample book's module, shown at an offset on a larger stage so that
// releases around it can be tried: right and wrong drops, drops on nothing, on another item
// and off the module, any "b…" name as a target, placed items, the win and the replay.
#include "games/help_clip/drag_three/drag_three.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "games/game_test_modules.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/module/loader.h"
#include "support/test_stage.h"

namespace lectern::games {
namespace {

using rt::make;

constexpr double kOffsetX = 0, kOffsetY = 100;  // the module lies below a strip of the page

class DragThreeTest : public ::testing::Test {
 protected:
  test::TestStage t;
  std::shared_ptr<rt::Loader> loader = make<rt::Loader>();
  DragThree* game = nullptr;
  std::array<rt::Point, 3> homes{};

  void SetUp() override {
    static const testing::Bytes bytes = testing::packBookFolder("game/drag3");
    loader->setPosition(kOffsetX, kOffsetY);
    loader->setScaleX(0.75);
    loader->setScaleY(0.75);
    t.stage().addChild(loader);
    loader->loadBytes(bytes);
    t.advance(1);
    game = dynamic_cast<DragThree*>(loader->content().get());
    ASSERT_NE(game, nullptr);
    t.frames(game->childAs<rt::MovieClip>("help_mc")->totalFrames());
    for (int i = 0; i < 3; ++i) homes.at(i) = place(item(i + 1));
  }
  std::shared_ptr<rt::MovieClip> item(int n) {
    return game->childAs<rt::MovieClip>("a" + std::to_string(n));
  }
  std::shared_ptr<rt::MovieClip> clip(std::string_view name) {
    return game->childAs<rt::MovieClip>(name);
  }
  static rt::Point place(const std::shared_ptr<rt::MovieClip>& c) { return {c->x(), c->y()}; }
  // The stage point of a point of the module.
  static rt::Point onStage(rt::Point p) { return {kOffsetX + p.x * 0.75, kOffsetY + p.y * 0.75}; }
  // Drags item n from its centre and releases it at the stage point.
  void dragTo(int n, rt::Point stagePoint) {
    const rt::Point from = t.centreOf(*item(n));
    t.press(from.x, from.y);
    ASSERT_EQ(game->dragged(), item(n).get());
    t.move(stagePoint.x, stagePoint.y);
    t.release(stagePoint.x, stagePoint.y);
  }
  void dragOnto(int n, std::string_view target) { dragTo(n, onStage(place(clip(target)))); }
  void expectHome(int n) {
    EXPECT_EQ(place(item(n)).x, homes.at(n - 1).x);
    EXPECT_EQ(place(item(n)).y, homes.at(n - 1).y);
    EXPECT_TRUE(item(n)->mouseEnabled());
    EXPECT_EQ(game->dragged(), nullptr);
  }
};

TEST_F(DragThreeTest, ARightDropFixesTheItemOnItsTarget) {
  EXPECT_EQ(game->condition(), "play");
  dragOnto(1, "b1");
  EXPECT_EQ(place(item(1)).x, clip("b1")->x());
  EXPECT_EQ(place(item(1)).y, clip("b1")->y());
  EXPECT_FALSE(item(1)->mouseEnabled());
  EXPECT_TRUE(clip("rightsound")->isPlaying());
  EXPECT_FALSE(clip("regame_mc")->visible());
  EXPECT_EQ(game->dragged(), nullptr);
  // Placed: a press there reaches the target beneath, which is no item.
  const rt::Point at = t.centreOf(*item(1));
  t.press(at.x, at.y);
  EXPECT_EQ(game->dragged(), nullptr);
  t.release(at.x, at.y);
}

TEST_F(DragThreeTest, EveryOtherDropSendsTheItemHome) {
  struct Case {
    const char* what;
    std::function<rt::Point()> where;
  };
  const Case cases[] = {
      {"another target", [&] { return onStage(place(clip("b2"))); }},
      {"empty space in the module",
       [&] {
         return onStage({400, 470});
       }},
      {"another item", [&] { return onStage(homes.at(2)); }},
      {"the page around the module",
       [] {
         return rt::Point{400, 40};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dragTo(1, c.where());
    expectHome(1);
    EXPECT_TRUE(clip("wrongsound")->isPlaying());
    clip("wrongsound")->gotoAndStop(1);
  }
}

TEST_F(DragThreeTest, AnyNameOfBAndTheItemsLastCharacterIsItsTarget) {
  clip("b3")->setName("bell1");
  dragTo(1, onStage(place(clip("bell1"))));
  EXPECT_FALSE(item(1)->mouseEnabled());
  EXPECT_EQ(place(item(1)).x, clip("bell1")->x());
}

TEST_F(DragThreeTest, TheThirdRightDropWinsAndAReplayPutsAllHome) {
  dragOnto(1, "b1");
  dragOnto(2, "b2");
  EXPECT_FALSE(clip("you_win")->isPlaying());
  clip("rightsound")->gotoAndStop(1);
  dragOnto(3, "b3");
  EXPECT_EQ(game->condition(), "stop");
  EXPECT_TRUE(clip("regame_mc")->visible());
  EXPECT_TRUE(clip("you_win")->isPlaying());
  EXPECT_TRUE(clip("rightsound")->isPlaying());
  t.frames(clip("you_win")->totalFrames());  // played out; a replay does not rewind it
  EXPECT_TRUE(clip("you_win")->bounds(game).isEmpty()) << "the win clip rests on an empty frame";

  ASSERT_TRUE(t.clickNamed("reGame_btn"));
  t.frames(clip("help_mc")->totalFrames());
  for (int n = 1; n <= 3; ++n) expectHome(n);
  EXPECT_FALSE(clip("regame_mc")->visible());
  EXPECT_EQ(game->condition(), "play");
  // Every right drop reaches its target again, also where the win screen was, and wins again.
  for (int n : {3, 1, 2}) {
    dragOnto(n, "b" + std::to_string(n));
    EXPECT_FALSE(item(n)->mouseEnabled()) << "a" << n;
  }
  EXPECT_EQ(game->condition(), "stop");
  EXPECT_TRUE(clip("regame_mc")->visible());
}

TEST_F(DragThreeTest, LeavingTheStageEndsTheStageListener) {
  ASSERT_TRUE(t.stage().hasListener(rt::Event::kMouseUp));
  t.stage().removeChild(loader);
  EXPECT_FALSE(t.stage().hasListener(rt::Event::kMouseUp));
  EXPECT_FALSE(t.stage().application().hasListener(rt::Event::kDeactivate));
}

}  // namespace
}  // namespace lectern::games
