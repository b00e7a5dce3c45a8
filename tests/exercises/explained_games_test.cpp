// CircleGame and WaterGame: nothing responds until the explanation has played to its end, the
// right places and their marks, the answer button and clear, pairs of wate and pool items, the
// end sound, the shared feedback slot, and pausing and resuming with the application's focus.
#include <gtest/gtest.h>

#include "exercises/circle_game.h"
#include "exercises/exercise_fixture.h"
#include "exercises/water_game.h"
#include "runtime/display/event.h"

namespace lectern::exercises {
namespace {

// The length of the explanation tone; endExplanation() advances 50 ms further so that its end has
// been passed.
constexpr double kExplainMs = 500;

class ExplainedGameTest : public testing::ExerciseTest {
 protected:
  void SetUp() override {
    ExerciseTest::SetUp();
    // The sounds must be in the library before a page is shown, because the explanation is looked
    // up at that moment.
    library->addSound("sound_explain", testing::tone("sound_explain", kExplainMs));
    addSounds({"sound_right", "sound_wrong", "sound_end"});
  }
  // Later entries lie above earlier ones. The large wrong area comes first, so the right places
  // inside it take their own presses, and each mark overlaps its right place by 10 on every side.
  // ansExtra has no right place: the answer button shows it, but it does not add to the request
  // count.
  void showCircles(int rightPlaces = 2) {
    std::vector<std::shared_ptr<rt::DisplayObject>> art;
    art.push_back(testing::clip("wrongAns", 0, 100, {{0, 0, 800, 300}}, 1));
    art.push_back(testing::clip("wrongAns", 0, 420, {{0, 0, 100, 50}}, 1));
    for (int k = 1; k <= rightPlaces; ++k) {
      const std::string n = std::to_string(k);
      art.push_back(testing::clip("rightAns" + n, 150.0 * k, 200, {{0, 0, 50, 50}}, 1));
      art.push_back(testing::clip("ans" + n, 150.0 * k - 10, 190, {{0, 0, 70, 70}}, 1));
    }
    art.push_back(testing::clip("ansExtra", 700, 450, {{0, 0, 30, 30}}, 1));
    art.push_back(testing::clip("btn_ans", 20, 540, {{0, 0, 60, 40}}, 2));
    art.push_back(testing::clip("clearBtn", 100, 540, {{0, 0, 60, 40}}, 1));
    show("CircleGame", std::move(art));
  }
  void showPairs() {
    std::vector<std::shared_ptr<rt::DisplayObject>> art;
    for (int k = 1; k <= 2; ++k) {
      const std::string n = std::to_string(k);
      art.push_back(testing::clip("wate" + n, 150.0 * k, 150, {{0, 0, 60, 60}}, 3));
      art.push_back(testing::clip("pool" + n, 150.0 * k, 350, {{0, 0, 60, 60}}, 2));
    }
    art.push_back(testing::clip("clearBtn", 100, 540, {{0, 0, 60, 40}}, 1));
    show("WaterGame", std::move(art));
  }
  void endExplanation() { t.advance(kExplainMs + 50); }
  // An empty string covers three cases: no channel yet, a channel that was stopped, and one that
  // has played out.
  std::string feedback(const GameSounds& s) {
    const auto& ch = s.feedbackChannel();
    return ch && ch->playing() ? ch->sound()->name() : std::string();
  }
  bool endPlaying(const GameSounds& s) { return s.endChannel() && s.endChannel()->playing(); }
  // Presses a bare point instead of a named clip, which is how a test reaches the second wrongAns,
  // whose name is the same as the first one's.
  void clickAt(double x, double y) {
    t.press(x, y);
    t.release(x, y);
  }
};

TEST_F(ExplainedGameTest, CircleGameWaitsForTheExplanation) {
  showCircles();
  auto& game = controller<CircleGame>();
  EXPECT_FALSE(at("ans1").visible());
  EXPECT_FALSE(at("ansExtra").visible());
  tap("rightAns1");
  clickAt(400, 150);
  EXPECT_FALSE(at("ans1").visible());
  EXPECT_EQ(feedback(game.sounds()), "");
  t.deactivate();  // a pause during the explanation continues it from there
  // Four times the length of the explanation: had it run on in the background, explaining() would
  // be false after the return.
  t.advance(2000);
  t.activate();
  EXPECT_TRUE(game.sounds().explaining());
  endExplanation();
  EXPECT_FALSE(game.sounds().explaining());
  EXPECT_EQ(game.requestCount(), 2);
  // Losing and regaining focus after the explanation must neither wire the page again nor replay
  // the sound, hence the unchanged request count and the silent channels.
  t.deactivate();
  t.activate();
  EXPECT_EQ(game.requestCount(), 2);  // wired once
  EXPECT_EQ(sounds.playingChannels(), 0);
  tap("rightAns1");
  EXPECT_TRUE(at("ans1").visible());
  EXPECT_EQ(feedback(game.sounds()), "sound_right");
}

TEST_F(ExplainedGameTest, CircleGameFindsEveryPlaceOnceAndThenEnds) {
  showCircles();
  endExplanation();
  auto& game = controller<CircleGame>();
  tap("rightAns1");
  tap("rightAns1");  // found already: nothing
  EXPECT_EQ(game.nowCount(), 1);
  clickAt(10, 440);  // the second wrong area
  EXPECT_EQ(feedback(game.sounds()), "sound_wrong");
  // The second of two places: nowCount reaches requestCount and the end sound starts. The repeated
  // press on the first place did not count towards it.
  tap("rightAns2");
  EXPECT_TRUE(endPlaying(game.sounds()));
  t.advance(1000);
  t.deactivate();
  t.activate();
  EXPECT_TRUE(endPlaying(game.sounds()));  // resumed where it was
  EXPECT_EQ(feedback(game.sounds()), "");  // the feedback is not resumed
}

// The button's frame holds its state: 2 while the answers are shown, 1 otherwise. Clear hides the
// marks but leaves the button on frame 2, so the next press on it takes the hiding branch, returns
// it to frame 1 and resets the count to 0, even though both places were found in between.
TEST_F(ExplainedGameTest, CircleGameAnswerButtonAndClear) {
  showCircles();
  endExplanation();
  auto& game = controller<CircleGame>();
  tap("btn_ans");
  EXPECT_EQ(at("btn_ans").currentFrame(), 2);
  for (const char* mark : {"ans1", "ans2", "ansExtra"}) EXPECT_TRUE(at(mark).visible()) << mark;
  EXPECT_EQ(feedback(game.sounds()), "sound_right");
  tap("clearBtn");
  EXPECT_FALSE(at("ans1").visible());
  EXPECT_EQ(at("btn_ans").currentFrame(), 2);
  tap("rightAns1");
  tap("rightAns2");
  EXPECT_TRUE(endPlaying(game.sounds()));
  tap("btn_ans");
  EXPECT_EQ(at("btn_ans").currentFrame(), 1);
  EXPECT_FALSE(at("ans1").visible());
  EXPECT_EQ(game.nowCount(), 0);
}

TEST_F(ExplainedGameTest, WithoutAnExplanationNothingIsEverWired) {
  // An empty library replaces the one filled in SetUp before the page is shown. Wiring hangs on
  // the end of the explanation, so with no such sound the 5000 ms wait changes nothing on either
  // page.
  library = std::make_shared<rt::Library>();
  showCircles();
  EXPECT_EQ(logCount("Error : 元件庫沒有 sound_explain 元件,無法黏貼"), 1);
  t.advance(5000);
  tap("rightAns1");
  EXPECT_FALSE(at("ans1").visible());
  t.stage().removeChild(page.get());
  showPairs();
  t.advance(5000);
  tap("wate1");
  EXPECT_EQ(at("wate1").currentFrame(), 1);
}

TEST_F(ExplainedGameTest, WaterGameMatchesPairsInEitherOrder) {
  showPairs();
  auto& game = controller<WaterGame>();
  tap("wate1");
  EXPECT_EQ(at("wate1").currentFrame(), 1);  // waiting
  endExplanation();
  EXPECT_EQ(game.requestCount(), 2);
  // The pool item is picked first here and goes to frame 2, where it stays after the match. In the
  // second pair wate2 is picked first, so pool2 completes the match and remains on frame 1. A
  // match is therefore read from the wate item's frame 3, not from the pool item's frame.
  tap("pool1");
  EXPECT_EQ(at("pool1").currentFrame(), 2);
  tap("wate1");
  EXPECT_EQ(feedback(game.sounds()), "sound_right");
  EXPECT_EQ(at("wate1").currentFrame(), 3);
  EXPECT_EQ(at("pool1").currentFrame(), 2);
  tap("wate1");  // matched: ignored
  EXPECT_EQ(game.pick(), nullptr);
  tap("wate2");
  tap("wate2");  // the pick again: dropped without sound
  EXPECT_EQ(at("wate2").currentFrame(), 1);
  EXPECT_EQ(game.pick(), nullptr);
  tap("wate2");
  tap("pool1");  // matched already: ignored, the pick stays
  EXPECT_EQ(game.pick(), &at("wate2"));
  tap("pool2");
  EXPECT_EQ(at("wate2").currentFrame(), 3);
  EXPECT_EQ(at("pool2").currentFrame(), 1);
  EXPECT_TRUE(endPlaying(game.sounds()));
}

TEST_F(ExplainedGameTest, WaterGameWrongPairsAndClear) {
  showPairs();
  endExplanation();
  auto& game = controller<WaterGame>();
  tap("wate1");
  // Two items of the same kind are a wrong pair, as are pool2 and pool1 below. A wrong pair also
  // drops the pick, so the next press starts a new one.
  tap("wate2");
  EXPECT_EQ(feedback(game.sounds()), "sound_wrong");
  EXPECT_EQ(at("wate1").currentFrame(), 1);
  tap("pool2");
  tap("pool1");
  EXPECT_EQ(at("pool2").currentFrame(), 1);
  tap("wate1");
  tap("pool1");
  ASSERT_EQ(game.nowCount(), 1);
  // Leaves a pick open beside a matched pair, so that clear has both kinds of state to undo.
  tap("wate2");
  tap("clearBtn");
  for (const char* item : {"wate1", "wate2", "pool1", "pool2"})
    EXPECT_EQ(at(item).currentFrame(), 1);
  EXPECT_EQ(game.nowCount(), 0);
  EXPECT_EQ(game.pick(), nullptr);
  tap("wate1");
  tap("pool1");
  EXPECT_EQ(game.nowCount(), 1);  // matched items take presses again after clear
  // Keeps the item alive past the page's removal, so its listeners can still be examined.
  auto item = page->childByName("wate2");
  t.stage().removeChild(page.get());
  EXPECT_FALSE(item->hasListener(rt::Event::kMouseDown));
}

}  // namespace
}  // namespace lectern::exercises
