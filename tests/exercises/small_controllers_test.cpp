// The small page controllers: Custom8's praise on one held channel, Custom15's paging buttons,
// and EventImport's endless story loop with its first pass 1 ms in, paused and resumed by
// position with the application's focus.
#include <gtest/gtest.h>

#include "exercises/custom15.h"
#include "exercises/custom8.h"
#include "exercises/event_import.h"
#include "exercises/exercise_fixture.h"
#include "runtime/display/event.h"

namespace lectern::exercises {
namespace {

class SmallControllersTest : public testing::ExerciseTest {
 protected:
  void showPraise() { show("custom8", {testing::clip("goodBtn", 100, 500, {{0, 0, 60, 40}}, 1)}); }
  void showStory() { show("EventImport", {}); }
  EventImport& story() { return controller<EventImport>(); }
};

TEST_F(SmallControllersTest, PraiseRestartsOnOneChannelAndStopsWithTheFocus) {
  showPraise();
  tap("goodBtn");
  EXPECT_EQ(logCount("Error : 元件庫沒有 sound_good 元件,無法黏貼"), 1);
  // The first press logged the missing sound; adding it now is enough for the next press to play,
  // without showing the page again.
  addSounds({"sound_good"});
  tap("goodBtn");
  auto first = controller<Custom8>().goodChannel().channel();
  ASSERT_TRUE(first && first->playing());
  // Moves the first channel on by 200 ms, so that a position near 0 proves a fresh start and not a
  // continued sound.
  t.advance(200);
  tap("goodBtn");
  EXPECT_FALSE(first->playing());
  auto second = controller<Custom8>().goodChannel().channel();
  EXPECT_NEAR(second->position(), 0, 1);
  EXPECT_EQ(sounds.playingChannels(), 1);
  t.deactivate();
  EXPECT_FALSE(second->playing());
  // Regaining focus does not bring the praise back, unlike the story, which resumes from its kept
  // position.
  t.activate();
  EXPECT_EQ(sounds.playingChannels(), 0);
  auto button = page->childByName("goodBtn");
  t.stage().removeChild(page.get());
  EXPECT_FALSE(button->hasListener(rt::Event::kMouseDown));
}

// From the starting page both buttons lead to content41, hence the counts of two. The second page
// is content43, so btn_down leads to content44. The @changePage line appears in the first setup,
// where show() is given true, and not in the second, where it is given false.
TEST_F(SmallControllersTest, Custom15PagesBothWaysToSubPageOneFromTheFirstPage) {
  show("custom15",
       {testing::clip("btn_up", 20, 540, {{0, 0, 60, 40}}, 1),
        testing::clip("btn_down", 100, 540, {{0, 0, 60, 40}}, 1)},
       true);
  tap("btn_up");
  tap("btn_down");
  EXPECT_EQ(logCount("開啟content41頁面，種類為"), 2);
  EXPECT_EQ(logCount("@changePage content41"), 2);
  // The first page sits in the holder, so it is taken out there and not from the stage.
  holder->removeChild(page.get());
  show("custom15", {testing::clip("btn_down", 100, 540, {{0, 0, 60, 40}}, 1)}, false, "content43");
  tap("btn_down");
  EXPECT_EQ(logCount("開啟content44頁面，種類為"), 1);
  EXPECT_EQ(logCount("@changePage content44"), 0);
}

TEST_F(SmallControllersTest, TheStoryLoopsFromOneMillisecondThenFromTheStart) {
  library->addSound("sound_story", testing::tone("sound_story", 1000));
  showStory();
  auto first = story().channel();
  ASSERT_TRUE(first);
  EXPECT_NEAR(first->position(), EventImport::kFirstPassMs, 0.05);
  // The first pass starts 1 ms in and so lasts 999 ms; after 1050 ms the second is about 51 ms
  // old. A further 1000 ms passes its end too, and the single playing channel shows that passes
  // replace each other without piling up.
  t.advance(1050);
  auto second = story().channel();
  ASSERT_NE(second, first);
  EXPECT_TRUE(second->playing());
  EXPECT_LT(second->position(), 100);
  t.advance(1000);
  EXPECT_NE(story().channel(), second);
  EXPECT_EQ(sounds.playingChannels(), 1);
}

TEST_F(SmallControllersTest, TheStoryPausesAndResumesWhereItWas) {
  library->addSound("sound_story", testing::tone("sound_story", 1000));
  showStory();
  t.advance(400);
  auto pass = story().channel();
  t.deactivate();
  EXPECT_FALSE(pass->playing());
  const double kept = story().keptPosition();
  // The pass began at 1 ms, so 400 ms later it stands near 401; the tolerance of 30 allows for the
  // coarseness of the reported position.
  EXPECT_NEAR(kept, 401, 30);
  t.advance(5000);  // nothing plays in the background
  EXPECT_EQ(sounds.playingChannels(), 0);
  t.activate();
  auto resumed = story().channel();
  ASSERT_NE(resumed, pass);
  EXPECT_NEAR(resumed->position(), kept, 0.05);
  // With about 401 kept, some 599 ms of the pass remain. The extra 50 ms carries the test into the
  // next pass, which must be under 100 ms old and so cannot have begun at the kept position.
  t.advance(1000 - kept + 50);  // that pass ends, and the loop goes on from the start
  EXPECT_NE(story().channel(), resumed);
  EXPECT_LT(story().channel()->position(), 100);
}

TEST_F(SmallControllersTest, LeavingWhilePausedEndsTheStory) {
  library->addSound("sound_story", testing::tone("sound_story", 1000));
  showStory();
  t.deactivate();
  t.stage().removeChild(page.get());
  // Focus returns after the page has gone. A resume still listening would start the story again,
  // and 3000 ms, three times its length, would let it show.
  t.activate();
  t.advance(3000);
  EXPECT_EQ(sounds.playingChannels(), 0);
}

TEST_F(SmallControllersTest, AMissingStoryIsLoggedOnceAndThePageStaysSilent) {
  showStory();
  EXPECT_EQ(logCount("Error : 元件庫沒有 sound_story 元件,無法黏貼"), 1);
  // With no channel to pause, losing and regaining focus must leave the channel null and start
  // nothing.
  t.deactivate();
  t.activate();
  EXPECT_EQ(story().channel(), nullptr);
  EXPECT_EQ(sounds.playingChannels(), 0);
}

}  // namespace
}  // namespace lectern::exercises
