// Custom3 on a page of kind "custom3": pieces judged by the first target whose drawn pixels they
// meet, the springing back home, the answer toggle, sounds and their missing-symbol lines, focus
// loss and leaving the page.
#include <gtest/gtest.h>

#include <algorithm>

#include "exercises/custom3.h"
#include "exercises/exercise_fixture.h"
#include "runtime/display/event.h"

namespace lectern::exercises {
namespace {

// sound_ans serves both right drops and the answer button, sound_wrong the wrong drops. Without
// these sounds in the library each verdict writes one line, which the tests read as the result.
const std::string kMissingAns = "Error : 元件庫沒有 sound_ans 元件,無法黏貼";
const std::string kMissingWrong = "Error : 元件庫沒有 sound_wrong 元件,無法黏貼";

// Pieces on the left (40 square round their origin); targets in a column at x 400: hit1 y
// 120..180, hit2 200..260, hit3 280..340, hit3 drawn as an L (top bar and left bar only).
class Custom3Test : public testing::ExerciseTest {
 protected:
  // Targets and the answer button have two frames, 1 for open and 2 for done or shown. Targets go
  // in before the pieces, in the order in which they are tried.
  void showExercise() {
    std::vector<std::shared_ptr<rt::DisplayObject>> art;
    art.push_back(testing::clip("hit1", 400, 150, {{-30, -30, 60, 60}}, 2));
    art.push_back(testing::clip("hit2", 400, 230, {{-30, -30, 60, 60}}, 2));
    // The top bar covers x 370..430, y 280..300 and the left bar x 370..390, y 300..340. The rest
    // of the bounding box is empty, which lets a test tell pixel contact from box contact.
    art.push_back(testing::clip("hit3", 400, 310, {{-30, -30, 60, 20}, {-30, -10, 20, 40}}, 2));
    for (int n = 1; n <= 3; ++n)
      art.push_back(
          testing::clip("move" + std::to_string(n), 100, 80.0 + 100 * n, {{-20, -20, 40, 40}}, 1));
    art.push_back(testing::clip("btn_ans", 650, 500, {{0, 0, 80, 40}}, 2));
    show("custom3", std::move(art));
  }
  int frameOf(int n) { return at("hit" + std::to_string(n)).currentFrame(); }
  rt::MovieClip& piece(int n) { return at("move" + std::to_string(n)); }
  // Repeats the placement formula, so piece 1 belongs at y 180, piece 2 at 280 and piece 3 at 380.
  void expectHome(int n) {
    EXPECT_DOUBLE_EQ(piece(n).x(), 100);
    EXPECT_DOUBLE_EQ(piece(n).y(), 80.0 + 100 * n);
  }
};

TEST_F(Custom3Test, InitWiresPiecesAndLetsPressesThroughTargets) {
  showExercise();
  EXPECT_EQ(page->controllerClass(), "Custom3");
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(frameOf(n), 1);
    EXPECT_FALSE(at("hit" + std::to_string(n)).isPlaying());
    // Targets take no mouse events, so one can never catch a press meant for a piece or end up as
    // the thing being dragged.
    EXPECT_FALSE(at("hit" + std::to_string(n)).mouseEnabled());
    EXPECT_TRUE(piece(n).handCursor());
    EXPECT_FALSE(piece(n).mouseChildren());
  }
  EXPECT_TRUE(at("btn_ans").handCursor());
  EXPECT_FALSE(at("btn_ans").mouseChildren());
}

TEST_F(Custom3Test, ARightDropShowsTheTargetDoneHidesThePieceAndPlays) {
  addSounds({"sound_ans", "sound_wrong"});
  showExercise();
  ASSERT_TRUE(t.pressNamed("move2"));
  // Raising happens on the press, before any move, so the piece is drawn over the others while it
  // is carried.
  EXPECT_EQ(page->indexOf(&piece(2)), page->numChildren() - 1);  // raised
  t.move(400, 230);
  EXPECT_DOUBLE_EQ(piece(2).x(), 400);  // centred on the pointer
  t.release(400, 230);
  EXPECT_EQ(frameOf(2), 2);
  EXPECT_FALSE(piece(2).visible());
  // The piece is hidden and also sent home, so showing it again later needs no further move.
  expectHome(2);
  EXPECT_EQ(sounds.playingChannels(), 1);
}

TEST_F(Custom3Test, DropsJudgedByTheFirstTargetWhosePixelsMeet) {
  struct Case {
    const char* what;
    int piece;
    double x, y;
    std::string line;  // the missing-sound line written, "" for none
    int doneTarget;    // the target on frame 2 afterwards, 0 for none
  };
  // A piece at (400, 190) covers y 170..210 and meets hit1 (to 180) and hit2 (from 200); hit1
  // comes first and alone decides, so piece 2 is wrong there although its own target is touched as
  // well. At (420, 330) piece 3 covers x 400..440, y 310..350, inside the box of hit3 but clear of
  // both bars, so nothing is judged.
  const Case cases[] = {
      {"over hit1 and hit2: hit1 decides", 2, 400, 190, kMissingWrong, 0},
      {"over hit1 and hit2, piece 1", 1, 400, 190, kMissingAns, 1},
      {"box meets hit3, drawn pixels do not", 3, 420, 330, "", 0},
      {"on hit3's drawn bar", 3, 400, 310, kMissingAns, 3},
      {"on no target", 1, 600, 400, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    showExercise();
    // The log grows over all cases, so only lines written after this point belong to the current
    // drop.
    const auto before = t.logs().lines().size();
    dragTo("move" + std::to_string(c.piece), c.x, c.y);
    std::vector<std::string> after(t.logs().lines().begin() + static_cast<long>(before),
                                   t.logs().lines().end());
    // Both kinds are added up first to show that a drop gets at most one verdict; the check after
    // it shows which one.
    EXPECT_EQ(std::count(after.begin(), after.end(), kMissingAns) +
                  std::count(after.begin(), after.end(), kMissingWrong),
              c.line.empty() ? 0 : 1);
    if (!c.line.empty()) {
      EXPECT_EQ(std::count(after.begin(), after.end(), c.line), 1);
    }
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(frameOf(n), n == c.doneTarget ? 2 : 1) << n;
    EXPECT_EQ(piece(c.piece).visible(), c.doneTarget == 0);
    // The piece goes home after every outcome, whether right, wrong or unjudged.
    expectHome(c.piece);
    page->parent()->removeChild(page.get());
  }
}

TEST_F(Custom3Test, AWrongPieceOnADoneTargetIsWrongAndGoesHome) {
  showExercise();
  dragTo("move1", 400, 150);
  ASSERT_EQ(frameOf(1), 2);
  // At (400, 150) the piece covers y 130..170 and touches only hit1. A done target still judges
  // what is dropped on it, and a wrong piece does not reopen it.
  dragTo("move2", 400, 150);
  EXPECT_EQ(logCount(kMissingWrong), 1);
  EXPECT_EQ(frameOf(1), 2);
  EXPECT_EQ(frameOf(2), 1);
  EXPECT_TRUE(piece(2).visible());
  expectHome(2);
}

TEST_F(Custom3Test, TheAnswerButtonShowsTheAnswerThenAFreshExercise) {
  showExercise();
  // One piece is placed first, so the answer is asked for with a mix of done and open targets.
  dragTo("move1", 400, 150);
  tap("btn_ans");
  EXPECT_TRUE(controller<Custom3>().answerShown());
  EXPECT_EQ(at("btn_ans").currentFrame(), 2);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(frameOf(n), 2);
    EXPECT_FALSE(piece(n).visible());
  }
  // The second press does not go back to the half-solved state: the piece placed by hand is also
  // out again.
  tap("btn_ans");
  EXPECT_FALSE(controller<Custom3>().answerShown());
  EXPECT_EQ(at("btn_ans").currentFrame(), 1);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(frameOf(n), 1);
    EXPECT_TRUE(piece(n).visible());
    expectHome(n);
  }
  // A missing sound skips only the sound, on each press.
  EXPECT_EQ(logCount(kMissingAns), 3);
}

TEST_F(Custom3Test, TheAnswerButtonAfterEverythingPlacedStartsOver) {
  addSounds({"sound_ans", "sound_wrong"});
  showExercise();
  dragTo("move1", 400, 150);
  dragTo("move2", 400, 230);
  dragTo("move3", 400, 310);
  for (int n = 1; n <= 3; ++n) ASSERT_EQ(frameOf(n), 2);
  // With every target already done there is no answer left to show, so the first press starts over
  // at once and the button stays on frame 1.
  tap("btn_ans");
  EXPECT_FALSE(controller<Custom3>().answerShown());
  EXPECT_EQ(at("btn_ans").currentFrame(), 1);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(frameOf(n), 1);
    EXPECT_TRUE(piece(n).visible());
    expectHome(n);
  }
  // Three right drops and the button press each started a sound of their own.
  EXPECT_EQ(sounds.playingChannels(), 4);  // fire and forget: nothing was cut short
}

TEST_F(Custom3Test, FocusLossStopsAllSoundsAndLeavingUnhooksThePieces) {
  addSounds({"sound_ans", "sound_wrong"});
  showExercise();
  dragTo("move1", 400, 150);
  ASSERT_EQ(sounds.playingChannels(), 1);
  t.deactivate();
  // Losing the focus stops the sounds outright.
  EXPECT_EQ(sounds.playingChannels(), 0);
  t.activate();
  // The shared pointer keeps the piece alive so that its listeners can still be checked after the
  // page has gone.
  auto move1 = page->childByName("move1");
  ASSERT_TRUE(t.pressNamed("move2"));  // a drag under way when the page leaves
  t.stage().removeChild(page.get());
  EXPECT_FALSE(move1->hasListener(rt::Event::kMouseDown));
  // The stage outlives the page, so a drag left running would keep hold of a piece that is no
  // longer shown.
  EXPECT_EQ(t.stage().dragged(), nullptr);
}

}  // namespace
}  // namespace lectern::exercises
