// Custom16 on a page of kind "custom16": spots found only once the search has begun, the right
// and win sounds and their nameless missing line, wrong areas, clear starting a new hunt, pages
// without spots, focus loss and leaving.
#include <gtest/gtest.h>

#include "exercises/custom16.h"
#include "exercises/exercise_fixture.h"
#include "runtime/display/event.h"

namespace lectern::exercises {
namespace {

const std::string kMissing = "Error : 元件庫沒有  元件,取消播放。";

class Custom16Test : public testing::ExerciseTest {
 protected:
  void showExercise(bool withSpots = true) {
    std::vector<std::shared_ptr<rt::DisplayObject>> art;
    art.push_back(testing::clip("hit1", 0, 400, {{0, 0, 100, 100}}, 1));
    art.push_back(testing::clip("hit2", 600, 400, {{0, 0, 100, 100}}, 1));
    if (withSpots) {
      art.push_back(testing::clip("a1", 100, 100, {{0, 0, 40, 40}}, 2));
      art.push_back(testing::clip("a2", 300, 100, {{0, 0, 40, 40}}, 2));
      art.push_back(
          testing::clip("art", 500, 100, {{0, 0, 40, 40}}, 2));  // decoration, still a spot
    }
    art.push_back(testing::clip("btn_mouse", 20, 540, {{0, 0, 60, 40}}, 1));
    art.push_back(testing::clip("clearBtn", 100, 540, {{0, 0, 60, 40}}, 1));
    show("custom16", std::move(art));
  }
  Custom16& c16() { return controller<Custom16>(); }
  bool found(const char* spot) { return at(spot).currentFrame() == 2 && at(spot).alpha() == 1; }
};

TEST_F(Custom16Test, NothingHappensBeforeTheSearchBegins) {
  addSounds({"sound_right", "sound_wrong", "sound_win"});
  showExercise();
  EXPECT_EQ(c16().itemCount(), 3);
  EXPECT_DOUBLE_EQ(at("a1").alpha(), 0);
  EXPECT_TRUE(at("a1").handCursor());
  tap("a1");
  tap("hit2");
  EXPECT_FALSE(found("a1"));
  EXPECT_EQ(sounds.playingChannels(), 0);
  tap("btn_mouse");
  EXPECT_TRUE(c16().isStart());
  tap("a1");  // the transparent spot takes the press
  EXPECT_TRUE(found("a1"));
  EXPECT_EQ(sounds.playingChannels(), 1);
}

TEST_F(Custom16Test, TheLastFindPlaysTheWinAndClearStartsANewHunt) {
  addSounds({"sound_right", "sound_wrong", "sound_win"});
  showExercise();
  tap("btn_mouse");
  tap("a1");
  tap("a1");  // found already: ignored
  EXPECT_EQ(c16().count(), 1);
  tap("a2");
  EXPECT_EQ(c16().winChannel(), nullptr);
  tap("art");
  ASSERT_NE(c16().winChannel(), nullptr);
  EXPECT_TRUE(c16().winChannel()->playing());
  EXPECT_EQ(sounds.playingChannels(), 4);  // three finds and the win, overlapping
  auto win = c16().winChannel();
  tap("clearBtn");
  EXPECT_FALSE(win->playing());
  for (const char* spot : {"a1", "a2", "art"}) {
    EXPECT_EQ(at(spot).currentFrame(), 1);
    EXPECT_DOUBLE_EQ(at(spot).alpha(), 0);
  }
  EXPECT_EQ(c16().count(), 0);
  tap("a2");  // the search goes on without a new start
  EXPECT_TRUE(found("a2"));
}

TEST_F(Custom16Test, AClearBetweenFindsRestartsTheCount) {
  addSounds({"sound_right", "sound_win"});
  showExercise();
  tap("btn_mouse");
  tap("a1");
  tap("a2");
  tap("clearBtn");
  tap("art");
  EXPECT_EQ(c16().count(), 1);
  EXPECT_EQ(c16().winChannel(), nullptr);
}

TEST_F(Custom16Test, MissingSoundsWriteTheNamelessLine) {
  showExercise();
  tap("btn_mouse");
  tap("a1");
  EXPECT_TRUE(found("a1"));
  EXPECT_EQ(c16().count(), 0);  // a find without its sound is not counted
  tap("hit1");
  EXPECT_EQ(logCount(kMissing), 2);
  addSounds({"sound_right"});
  tap("a2");
  tap("art");
  EXPECT_EQ(c16().count(), 2);
  EXPECT_EQ(logCount(kMissing), 2);  // the hunt never reaches the win
}

TEST_F(Custom16Test, APageWithoutSpotsNeverWins) {
  addSounds({"sound_right", "sound_wrong", "sound_win"});
  showExercise(false);
  tap("btn_mouse");
  tap("hit1");
  EXPECT_EQ(c16().itemCount(), 0);
  EXPECT_EQ(c16().winChannel(), nullptr);
  EXPECT_EQ(sounds.playingChannels(), 1);
  t.deactivate();  // not on the pause list
  EXPECT_EQ(sounds.playingChannels(), 1);
}

TEST_F(Custom16Test, LeavingUnhooksSpotsAndButtons) {
  showExercise();
  auto spot = page->childByName("a1");
  auto wrong = page->childByName("hit2");
  t.stage().removeChild(page.get());
  EXPECT_FALSE(spot->hasListener(rt::Event::kMouseDown));
  EXPECT_FALSE(wrong->hasListener(rt::Event::kMouseDown));
}

}  // namespace
}  // namespace lectern::exercises
