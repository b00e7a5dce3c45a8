// Custom11 on a page of kind "custom11": pieces into the numbered slots by bounding boxes, the
// first slot in number order deciding, the one held feedback channel, clear, the scans for
// "hit", "photo" and "ani", focus loss and leaving the page.
#include <gtest/gtest.h>

#include "exercises/custom11.h"
#include "exercises/exercise_fixture.h"
#include "runtime/display/event.h"

namespace lectern::exercises {
namespace {

const std::string kMissingGood = "Error : 元件庫沒有 sound_good 元件,無法黏貼";
const std::string kMissingBad = "Error : 元件庫沒有 sound_bad 元件,無法黏貼";

// Slots in a row at y 150: hit K at x 150 * K - 50, 120 by 80 round its origin (hit2 spans x
// 190..310, hit3 340..460). Pieces photo1..photo5 below them at y 400, 40 square round their
// origin, and photo01 at (100, 500). "hitch" is no slot but is named like one; "ani1" is an
// animation.
class Custom11Test : public testing::ExerciseTest {
 protected:
  std::shared_ptr<rt::MovieClip> hitch, ani;

  void showExercise() {
    std::vector<std::shared_ptr<rt::DisplayObject>> art;
    for (int k = 1; k <= 5; ++k)
      art.push_back(
          testing::clip("hit" + std::to_string(k), 150.0 * k - 50, 150, {{-60, -40, 120, 80}}, 6));
    hitch = testing::clip("hitch", 600, 520, {{0, 0, 60, 40}}, 2);
    hitch->gotoAndStop(2);
    art.push_back(hitch);
    ani = testing::clip("ani1", 700, 520, {{0, 0, 40, 40}}, 5);
    ani->gotoAndStop(3);
    art.push_back(ani);
    for (int k = 1; k <= 5; ++k)
      art.push_back(
          testing::clip("photo" + std::to_string(k), 150.0 * k - 50, 400, {{-20, -20, 40, 40}}, 1));
    art.push_back(testing::clip("photo01", 100, 500, {{-20, -20, 40, 40}}, 1));
    art.push_back(testing::clip("clearBtn", 300, 520, {{0, 0, 80, 40}}, 1));
    show("custom11", std::move(art));
  }
  int frameOf(int k) { return at("hit" + std::to_string(k)).currentFrame(); }
  rt::MovieClip& piece(const std::string& name) { return at(name); }
  std::string held() {
    const auto& ch = controller<Custom11>().goodChannel().channel();
    return ch ? ch->sound()->name() : std::string();
  }
};

TEST_F(Custom11Test, InitResetsEverythingTheScansTake) {
  showExercise();
  EXPECT_EQ(page->controllerClass(), "Custom11");
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(frameOf(k), 1);
    EXPECT_FALSE(at("hit" + std::to_string(k)).mouseEnabled());
    EXPECT_TRUE(at("hit" + std::to_string(k)).mouseChildren());  // left as the art has it
    EXPECT_TRUE(piece("photo" + std::to_string(k)).handCursor());
    EXPECT_FALSE(piece("photo" + std::to_string(k)).mouseChildren());
  }
  EXPECT_EQ(hitch->currentFrame(), 1);
  EXPECT_FALSE(hitch->mouseEnabled());
  EXPECT_EQ(ani->currentFrame(), 1);
}

TEST_F(Custom11Test, DropsJudgedByTheFirstSlotWhoseBoxMeets) {
  struct Case {
    const char* what;
    const char* piece;
    double x, y;
    std::string line;  // the missing-sound line, "" for none
    int filled;        // the slot filled afterwards, 0 for none
  };
  const Case cases[] = {
      {"slot 3 takes piece 3", "photo3", 400, 150, kMissingGood, 3},
      {"slot 5 takes piece 5", "photo5", 700, 150, kMissingGood, 5},
      {"over hit2 and hit3: hit2 decides, wrong", "photo3", 325, 150, kMissingBad, 0},
      {"over hit2 and hit3: hit2 decides, right", "photo2", 325, 150, kMissingGood, 2},
      {"a leading zero never matches", "photo01", 100, 150, kMissingBad, 0},
      {"no slot met", "photo1", 400, 300, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    showExercise();
    const rt::Point home{piece(c.piece).x(), piece(c.piece).y()};
    const int good = logCount(kMissingGood), bad = logCount(kMissingBad);
    dragTo(c.piece, c.x, c.y);
    EXPECT_EQ(logCount(kMissingGood) - good, c.line == kMissingGood ? 1 : 0);
    EXPECT_EQ(logCount(kMissingBad) - bad, c.line == kMissingBad ? 1 : 0);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(frameOf(k), k == c.filled ? k + 1 : 1) << k;
    EXPECT_EQ(piece(c.piece).visible(), c.filled == 0);
    EXPECT_DOUBLE_EQ(piece(c.piece).x(), home.x);
    EXPECT_DOUBLE_EQ(piece(c.piece).y(), home.y);
    t.stage().removeChild(page.get());
  }
}

TEST_F(Custom11Test, AWrongPieceOnAFilledSlotLeavesItFilled) {
  addSounds({"sound_good", "sound_bad"});
  showExercise();
  dragTo("photo1", 100, 150);
  ASSERT_EQ(frameOf(1), 2);
  dragTo("photo2", 100, 150);
  EXPECT_EQ(held(), "sound_bad");
  EXPECT_EQ(frameOf(1), 2);
  EXPECT_TRUE(piece("photo2").visible());
}

TEST_F(Custom11Test, FeedbackSoundsShareOneChannel) {
  addSounds({"sound_good"});
  showExercise();
  dragTo("photo1", 100, 150);
  auto first = controller<Custom11>().goodChannel().channel();
  ASSERT_TRUE(first && first->playing());
  dragTo("photo2", 250, 150);
  EXPECT_FALSE(first->playing());  // cut short by the second
  EXPECT_EQ(held(), "sound_good");
  EXPECT_EQ(sounds.playingChannels(), 1);
  // A missing sound leaves the one playing alone.
  dragTo("photo4", 100, 150);
  EXPECT_EQ(logCount(kMissingBad), 1);
  EXPECT_TRUE(controller<Custom11>().goodChannel().channel()->playing());
}

TEST_F(Custom11Test, ClearEmptiesSlotsAndShowsPiecesAtHome) {
  showExercise();
  dragTo("photo3", 400, 150);
  ASSERT_FALSE(piece("photo3").visible());
  hitch->gotoAndStop(2);
  ani->gotoAndStop(4);
  tap("clearBtn");
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(frameOf(k), 1);
  EXPECT_TRUE(piece("photo3").visible());
  EXPECT_DOUBLE_EQ(piece("photo3").x(), 400);
  EXPECT_DOUBLE_EQ(piece("photo3").y(), 400);
  EXPECT_EQ(hitch->currentFrame(), 1);
  EXPECT_EQ(ani->currentFrame(), 1);
}

TEST_F(Custom11Test, FocusLossAndLeavingStopTheHeldChannel) {
  addSounds({"sound_good", "sound_bad"});
  showExercise();
  dragTo("photo1", 100, 150);
  auto ch = controller<Custom11>().goodChannel().channel();
  t.deactivate();
  EXPECT_FALSE(ch->playing());
  t.activate();
  dragTo("photo2", 250, 150);
  ch = controller<Custom11>().goodChannel().channel();
  auto photo4 = page->childByName("photo4");
  auto clear = page->childByName("clearBtn");
  t.stage().removeChild(page.get());
  EXPECT_FALSE(ch->playing());
  EXPECT_FALSE(photo4->hasListener(rt::Event::kMouseDown));
  EXPECT_FALSE(clear->hasListener(rt::Event::kMouseDown));
}

}  // namespace
}  // namespace lectern::exercises
