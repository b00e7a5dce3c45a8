// Custom5 on pages of kind "custom5": stickers from the shelf judged by the page's answer key
// when dropped wholly inside the zone, the feedback channel, the answer toggle, the scrolling
// shelf, the explanation of "content4", missing symbols and paging.
#include <gtest/gtest.h>

#include "exercises/custom5.h"
#include "exercises/exercise_fixture.h"
#include "exercises/exercise_kit.h"

namespace lectern::exercises {
namespace {

// Written when a sticker is dropped on content4 while the library lacks sticker1, even if the
// dropped sticker is another one.
const std::string kMissingSticker1 = "Error : 元件庫沒有 sticker1 元件,取消播放。";

// The zone spans x 200..500 and y 100..400, and the sticker is 40 square. At x 219.5 the left edge
// 199.5 is cut to 199 and falls outside; at 480.9 the right edge 500.9 is cut to 500, which only
// touches and passes; at 481 it is 501 and fails. The cut thus favours the right and bottom edges
// and works against the left and top.
TEST(StickerZoneTest, EdgesCutToWholeNumbersAndTouchingPasses) {
  const rt::Rect zone{200, 100, 300, 300};
  struct Case {
    double x, y;
    bool inside;
  };
  const Case cases[] = {{350, 250, true},    {220, 120, true},   {219.5, 250, false},
                        {480, 380, true},    {480.9, 250, true}, {481, 250, false},
                        {350, 119.2, false}, {350, 380.9, true}, {350, 381, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(stickerWithinZone({c.x - 20, c.y - 20, 40, 40}, {c.x, c.y}, zone), c.inside);
  }
}

class Custom5Test : public testing::ExerciseTest {
 protected:
  void SetUp() override {
    ExerciseTest::SetUp();
    // The symbols are drawn round their origin, so a sticker released at (x, y) reaches 20 to each
    // side of that point.
    for (const char* id : {"1", "2", "11", "12", "02"}) {
      library->addClip(std::string("sticker") + id, [] {
        return testing::clip("", 0, 0, {{-20, -20, 40, 40}}, 1);
      });
    }
  }
  // The visible zone is 400 high and starts level with the group. A taller shelf has to scroll,
  // while one of 300 fits whole.
  void showExercise(const std::string& loadItem, double shelfHeight = 1000) {
    auto group = testing::clip("itemGroup", 600, 100, {{0, 0, 150, shelfHeight}}, 1);
    double y = 10;
    // The shelf buttons are children of the group, so they scroll with it and are pressed by a
    // path through it.
    for (const char* id : {"1", "2", "11", "12", "02"}) {
      group->addChild(testing::clip(std::string("photo") + id, 10, y, {{0, 0, 60, 50}}, 1));
      y += 60;
    }
    auto answer = testing::clip("btn_ans", 20, 540, {{0, 0, 60, 40}}, 2);
    show("custom5",
         {testing::clip("hitMc", 200, 100, {{0, 0, 300, 300}}, 1), group,
          testing::clip("displayZone", 600, 100, {{0, 0, 150, 400}}, 1),
          testing::clip("arrowUp", 760, 100, {{0, 0, 30, 30}}, 1),
          testing::clip("arrowDown", 760, 470, {{0, 0, 30, 30}}, 1),
          testing::clip("ans", 200, 100, {{0, 0, 100, 100}}, 1), answer,
          testing::clip("btn_down", 100, 540, {{0, 0, 60, 40}}, 1)},
         false, loadItem);
  }
  // Takes a sticker from its shelf button and releases it at (x, y).
  void drop(const char* id, double x, double y) {
    // The press itself creates the sticker and starts the drag; the shelf button stays where it
    // is.
    ASSERT_TRUE(t.pressNamed(std::string("itemGroup.photo") + id)) << id;
    t.move(x, y);
    t.release(x, y);
  }
  // Stickers on the page are found by this name text, spelled as it stands here, so renaming them
  // would make every count zero.
  std::size_t stickers() { return scanClips(*page, "immage").size(); }
  // Gives the name of the sound now playing on the feedback channel, or an empty string if nothing
  // has been played or it has ended.
  std::string held() {
    const auto& ch = controller<Custom5>().feedbackChannel().channel();
    return ch && ch->playing() ? ch->sound()->name() : std::string();
  }
};

TEST_F(Custom5Test, TheAnswerKeyOfThePageJudgesStickersInsideTheZone) {
  addSounds({"sound_right", "sound_wrong"});
  struct Case {
    const char* page;
    const char* id;
    double x, y;
    bool stays;
    const char* sound;  // "" for none
  };
  // The same sticker is judged by page: 12 is right on content4 and wrong on content41. content5
  // has no key, so a sticker inside its zone stays without a sound. At x 210 the left edge is 190,
  // outside the zone, and the sticker goes in silence although its number is right.
  const Case cases[] = {
      {"content4", "12", 350, 250, true, "sound_right"},
      {"content4", "2", 350, 250, false, "sound_wrong"},
      {"content41", "12", 350, 250, false, "sound_wrong"},
      {"content41", "11", 350, 250, true, "sound_right"},
      {"content41", "02", 350, 250, false, "sound_wrong"},
      {"content5", "2", 350, 250, true, ""},
      {"content4", "12", 210, 250, false, ""},
      {"content4", "12", 100, 500, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.page) + " sticker " + c.id);
    showExercise(c.page);
    drop(c.id, c.x, c.y);
    EXPECT_EQ(stickers(), c.stays ? 1u : 0u);
    EXPECT_EQ(held(), c.sound);
    EXPECT_EQ(t.stage().dragged(), nullptr);
    t.stage().removeChild(page.get());
    // Stops what this case started, so the next one begins in silence.
    sounds.stopAll();
  }
}

TEST_F(Custom5Test, EachCopyIsJudgedAndFeedbackCutsFeedbackOnly) {
  addSounds({"sound_right", "sound_wrong", "sound_ans"});
  showExercise("content4");
  tap("btn_ans");  // removes nothing yet, plays the answer sound
  tap("btn_ans");
  drop("1", 300, 200);
  // This copy keeps the first channel reachable after the second drop has put a new one in its
  // place.
  auto right = controller<Custom5>().feedbackChannel().channel();
  drop("1", 400, 300);
  EXPECT_EQ(stickers(), 2u);
  EXPECT_FALSE(right->playing());
  // Feedback has a channel of its own, so a new verdict cuts the previous one but leaves the
  // answer sounds running.
  EXPECT_EQ(sounds.playingChannels(), 2 + 1);  // both answer sounds and the last feedback
}

TEST_F(Custom5Test, TheAnswerButtonRemovesStickersAndTogglesTheAnswer) {
  // This page judges nothing, so the sticker stays and no feedback gets in the way.
  showExercise("content5");
  EXPECT_FALSE(at("ans").visible());
  drop("2", 350, 250);
  ASSERT_EQ(stickers(), 1u);
  tap("btn_ans");  // no sound_ans: stickers go, the answer stays hidden
  // Removing the stickers does not depend on the sound, but the toggle does: without sound_ans
  // neither the answer nor its flag changes.
  EXPECT_EQ(stickers(), 0u);
  EXPECT_EQ(logCount("Error : 元件庫沒有 sound_ans 元件,取消播放。"), 1);
  EXPECT_FALSE(at("ans").visible());
  addSounds({"sound_ans"});
  drop("2", 350, 250);
  tap("btn_ans");
  EXPECT_EQ(stickers(), 0u);
  EXPECT_TRUE(at("ans").visible());
  EXPECT_EQ(at("btn_ans").currentFrame(), 2);
  tap("btn_ans");
  EXPECT_FALSE(at("ans").visible());
  EXPECT_EQ(at("btn_ans").currentFrame(), 1);
}

TEST_F(Custom5Test, MissingSymbolsLeaveDropsUnjudgedOrUncreated) {
  showExercise("content4");
  ASSERT_TRUE(t.pressNamed("itemGroup.photo02"));
  // The sticker exists from the press on, before it has been moved or released.
  EXPECT_EQ(stickers(), 1u);
  t.release(100, 500);
  EXPECT_EQ(stickers(), 0u);
  auto fresh = std::make_shared<rt::Library>();
  fresh->addClip("sticker12", [] { return testing::clip("", 0, 0, {{-20, -20, 40, 40}}, 1); });
  // The library is swapped before the page is built again, and it now holds sticker12 but neither
  // sticker1 nor sticker2.
  library = fresh;
  t.stage().removeChild(page.get());
  showExercise("content4");
  drop("12", 100, 500);  // outside, but unjudged: it stays
  EXPECT_EQ(logCount(kMissingSticker1), 1);
  EXPECT_EQ(stickers(), 1u);
  ASSERT_TRUE(t.pressNamed("itemGroup.photo2"));
  // A missing sticker symbol is reported on the press, and there is then nothing to drag.
  EXPECT_EQ(logCount("Error : 元件庫沒有 sticker2 元件,無法黏貼"), 1);
  t.release(100, 500);
}

TEST_F(Custom5Test, TheShelfScrollsInStepsBetweenItsEnds) {
  showExercise("content5", 1000);
  auto& group = at("itemGroup");
  EXPECT_FALSE(at("arrowUp").visible());
  EXPECT_TRUE(at("arrowDown").visible());
  EXPECT_EQ(group.mask(), page->childByName("displayZone"));
  tap("arrowDown");
  // The scroll is animated: halfway through, the group lies between its start and its goal, and
  // 1100 in all is enough to finish it.
  t.advance(500);
  EXPECT_GT(group.y(), 100 - Custom5::kScrollStep);
  EXPECT_LT(group.y(), 100);
  t.advance(600);
  EXPECT_DOUBLE_EQ(group.y(), 100 - Custom5::kScrollStep);
  EXPECT_TRUE(at("arrowUp").visible());
  tap("arrowDown");  // past the limit 100 + 400 - 1000 - 40: held there
  t.advance(1100);
  // The lower end is 100 + 400 - 1000 - 40 = -540. A full second step would go beyond it, so the
  // move is cut short there and the down arrow disappears.
  EXPECT_DOUBLE_EQ(group.y(), 100 + 400 - 1000 - Custom5::kScrollMargin);
  EXPECT_FALSE(at("arrowDown").visible());
  tap("arrowUp");
  t.advance(1100);
  EXPECT_DOUBLE_EQ(group.y(), 100 + 400 - 1000 - 40 + Custom5::kScrollStep);
  EXPECT_TRUE(at("arrowDown").visible());
  EXPECT_TRUE(at("arrowUp").visible());
  tap("arrowUp");
  t.advance(1100);
  // The upper end is the starting y of 100. The step is cut there in the same way, and the up
  // arrow hides again.
  EXPECT_DOUBLE_EQ(group.y(), 100);
  EXPECT_FALSE(at("arrowUp").visible());
}

TEST_F(Custom5Test, AShortShelfShowsWholeAndItsButtonsWork) {
  showExercise("content5", 300);
  for (const char* c : {"arrowUp", "arrowDown", "displayZone"}) EXPECT_FALSE(at(c).visible()) << c;
  // A shelf that fits needs no mask, and without one its buttons stay visible and can be pressed.
  EXPECT_EQ(at("itemGroup").mask(), nullptr);
  drop("1", 350, 250);
  EXPECT_EQ(stickers(), 1u);
}

TEST_F(Custom5Test, TheExplanationPlaysOnContent4OnlyAndIgnoresTheFocus) {
  // The sound has to be in the library before the page opens, because the explanation starts with
  // the page and not on a press.
  library->addSound("sound_explain", testing::tone("sound_explain", 1000));
  showExercise("content41");
  EXPECT_FALSE(controller<Custom5>().explainPlaying());
  t.stage().removeChild(page.get());
  showExercise("content4");
  EXPECT_TRUE(controller<Custom5>().explainPlaying());
  t.deactivate();
  EXPECT_EQ(sounds.playingChannels(), 1);  // not on the pause list
  t.activate();
  // The tone lasts 1000, so this runs past its end, which writes the log entry and clears the
  // playing state.
  t.advance(1100);
  EXPECT_TRUE(t.logs().contains("explainEnd"));
  EXPECT_FALSE(controller<Custom5>().explainPlaying());
}

TEST_F(Custom5Test, PagingWritesTheShortLine) {
  showExercise("content4");
  EXPECT_TRUE(t.logs().contains("custom5"));
  // The missing explanation is reported as the page opens, before any button is pressed, and does
  // not stop the page from working.
  EXPECT_EQ(logCount("Error : 元件庫沒有 sound_explain 元件,無法黏貼"), 1);
  tap("btn_down");
  EXPECT_EQ(logCount("開啟content41頁面"), 1);
}

}  // namespace
}  // namespace lectern::exercises
