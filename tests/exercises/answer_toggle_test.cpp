// Custom17 and Custom18 on answer pages: the answer button's three looks under the pointer and
// at presses, the answer clip, the answer sound at every press and its nameless missing line,
// Custom18's one zoom view, paging, focus loss and leaving.
#include <gtest/gtest.h>

#include "exercises/answer_toggle.h"
#include "exercises/exercise_fixture.h"
#include "runtime/display/event.h"

namespace lectern::exercises {
namespace {

// Drives answer pages through the pointer and reads back frames, visibility, sound channels and
// log lines. Each test has showExercise build the art and hand it to the fixture, then moves or
// presses at places that match where that art was put. Loops over both kinds take the page off the
// stage and clear the log at the end of each round, so counts start from zero. The message has two
// spaces in a row where a name would stand.
const std::string kMissing = "Error : 元件庫沒有  元件,取消播放。";

class AnswerToggleTest : public testing::ExerciseTest {
 protected:
  void showExercise(const std::string& kind, bool withAnswer = true) {
    std::vector<std::shared_ptr<rt::DisplayObject>> art;
    if (withAnswer) {
      art.push_back(testing::clip("ansMc", 300, 200, {{0, 0, 200, 100}}, 2));
      auto button = testing::clip("btn_ans", 600, 500, {{0, 0, 100, 50}}, 3);
      // Set playing here so the test can tell that the exercise stops it on frame 1.
      button->play();
      art.push_back(button);
    }
    auto big = testing::clip("bigMc", 100, 100, {{0, 0, 300, 200}}, 3);
    // Frame 2 is the art's own state; opening the view must leave it there.
    big->gotoAndStop(2);
    big->addChild(testing::clip("closeBtn", 270, 0, {{0, 0, 30, 30}}, 1));
    art.push_back(big);
    art.push_back(testing::clip("btn_mag", 20, 540, {{0, 0, 60, 40}}, 1));
    art.push_back(testing::clip("btn_down", 200, 540, {{0, 0, 60, 40}}, 1));
    show(kind, std::move(art));
  }
  // 1 is at rest, 2 under the pointer, 3 while the answer is shown.
  int look() { return at("btn_ans").currentFrame(); }
  bool answer() { return at("ansMc").visible(); }
  // (650, 525) is the middle of btn_ans, which spans 600 to 700 by 500 to 550; the point used by
  // out, (400, 580), lies clear of the art.
  void over() { t.move(650, 525); }
  void out() { t.move(400, 580); }
  void pressAnswer() {
    t.press(650, 525);
    t.release(650, 525);
  }
};

TEST_F(AnswerToggleTest, TheAnswerButtonsLooksFollowThePointerAndThePresses) {
  for (const char* kind : {"custom17", "custom18"}) {
    SCOPED_TRACE(kind);
    showExercise(kind);
    EXPECT_EQ(look(), 1);
    EXPECT_FALSE(at("btn_ans").isPlaying());
    EXPECT_TRUE(at("btn_ans").handCursor());
    EXPECT_FALSE(answer());
    over();
    EXPECT_EQ(look(), 2);
    out();
    EXPECT_EQ(look(), 1);
    over();
    pressAnswer();
    EXPECT_TRUE(answer());
    EXPECT_EQ(look(), 3);
    out();
    EXPECT_EQ(look(), 3);  // the answer is shown
    over();
    EXPECT_EQ(look(), 3);
    pressAnswer();
    EXPECT_FALSE(answer());
    // Hiding the answer goes back to the pointer-over look, not to frame 1.
    EXPECT_EQ(look(), 2);
    out();
    EXPECT_EQ(look(), 2);  // no pointer-out was armed over the shown answer
    over();
    out();
    EXPECT_EQ(look(), 1);
    EXPECT_EQ(logCount(kMissing), 2);  // at both presses
    EXPECT_EQ(at("ansMc").currentFrame(), 1);
    t.stage().removeChild(page.get());
    t.logs().clear();
  }
}

TEST_F(AnswerToggleTest, TheAnswerSoundPlaysAtEveryPressAndOverlaps) {
  addSounds({"sound_ans"});
  showExercise("custom17");
  over();
  pressAnswer();
  // The second press hides the answer but still starts a sound, next to the first one.
  pressAnswer();
  EXPECT_EQ(sounds.playingChannels(), 2);
  t.deactivate();  // not on the pause list
  EXPECT_EQ(sounds.playingChannels(), 2);
  EXPECT_EQ(logCount(kMissing), 0);
}

TEST_F(AnswerToggleTest, Custom18OpensItsZoomViewAsTheArtHasIt) {
  showExercise("custom18");
  auto& big = at("bigMc");
  EXPECT_FALSE(big.visible());
  over();
  pressAnswer();
  tap("btn_mag");
  EXPECT_TRUE(big.visible());
  EXPECT_EQ(big.currentFrame(), 2);
  // The button only opens: a second tap doesn't close the view.
  tap("btn_mag");
  EXPECT_TRUE(big.visible());
  tap("bigMc.closeBtn");
  EXPECT_FALSE(big.visible());
  EXPECT_TRUE(answer());
  tap("btn_mag");
  EXPECT_TRUE(big.visible());
  t.stage().removeChild(page.get());
  EXPECT_FALSE(big.visible());  // hidden by the clean-up
  EXPECT_TRUE(answer());
}

TEST_F(AnswerToggleTest, Custom17HasNoZoomView) {
  showExercise("custom17");
  EXPECT_TRUE(at("bigMc").visible());
  tap("btn_mag");
  tap("bigMc.closeBtn");
  EXPECT_TRUE(at("bigMc").visible());
}

TEST_F(AnswerToggleTest, PagesWithoutAnAnswerButtonOnlyPage) {
  for (const char* kind : {"custom17", "custom18"}) {
    SCOPED_TRACE(kind);
    showExercise(kind, false);
    tap("btn_down");
    EXPECT_EQ(logCount("開啟content41頁面，種類為"), 1);
    EXPECT_EQ(page->parent(), &t.stage());
    // Held here because the page has left the stage by the time its listeners are checked.
    auto down = page->childByName("btn_down");
    t.stage().removeChild(page.get());
    EXPECT_FALSE(down->hasListener(rt::Event::kMouseDown));
    t.logs().clear();
  }
}

}  // namespace
}  // namespace lectern::exercises
