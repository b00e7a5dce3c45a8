// The sample book's exercise pages of section 4-1 driven through the shell: the note-matching
// page (Custom3), the solfège staircase (Custom11) and the instrument families (Custom14) and the
// melody path (Custom9), each opened from the section page with the book's own art and sounds,
// played, and left.
#include <gtest/gtest.h>

#include "content/content_page.h"
#include "exercises/custom11.h"
#include "exercises/custom12.h"
#include "exercises/custom14.h"
#include "exercises/custom16.h"
#include "exercises/custom3.h"
#include "exercises/custom6.h"
#include "exercises/custom9.h"
#include "exercises/exercise_kit.h"
#include "runtime/display/movie_clip.h"
#include "runtime/media/clip_sound_bridge.h"
#include "support/book_session.h"

namespace lectern::exercises {
namespace {

// Plays the book's pages through the running shell: a content item is opened with pressAndLoad,
// the page is worked with dragOnto and tap, and btn_down leads on to the next page or backPrev
// returns to the section. Results are read from clip frames, visibility, sounds and the log. Since
// page() changes with each load, clip() looks its control up anew on each call, and a reference
// from it must not be kept across a load. The repeated check for the substring 元件庫沒有 shows that no
// missing-symbol line was logged.
class ExerciseBookTest : public test::BookSessionTest {
 protected:
  ExerciseBookTest()
      : BookSessionTest({.documents = "exercise_book_documents",
                         .open = {"dir4", "section1"},
                         .timelineSounds = true}) {}

  // Drags the named control by its origin (where its card is drawn) to the centre of `onto`.
  void dragOnto(const std::string& name, const std::string& onto) {
    rt::DisplayObject* from = t.find(name);
    rt::DisplayObject* to = t.find(onto);
    ASSERT_TRUE(from && to) << name << " onto " << onto;
    // Both ends are measured in stage coordinates before the press, because the drag moves `from`.
    const rt::Point a = from->localToGlobal({0, 0}), b = t.centreOf(*to);
    t.press(a.x, a.y);
    t.move(b.x, b.y);
    t.release(b.x, b.y);
  }
  // The release comes at (0, 0) rather than over the control, so what a tap sets off in these
  // tests does not depend on the release landing there.
  void tap(const char* name) {
    ASSERT_TRUE(t.pressNamed(name)) << name;
    t.release(0, 0);
  }
  rt::MovieClip& clip(const char* name) {
    auto c = page()->childAs<rt::MovieClip>(name);
    EXPECT_NE(c, nullptr) << name;
    return *c;
  }
};

TEST_F(ExerciseBookTest, TheNoteMatchingPageJudgesDropsAndShowsTheAnswer) {
  pressAndLoad("content1");
  ASSERT_NE(page(), nullptr);
  EXPECT_EQ(page()->controllerClass(), "Custom3");
  const double homeY = clip("move1").y();
  dragOnto("move2", "hit1");
  EXPECT_EQ(clip("hit1").currentFrame(), 1);
  EXPECT_TRUE(clip("move2").visible());
  EXPECT_EQ(sounds.playingChannels(), 1);  // the wrong sound
  dragOnto("move1", "hit1");
  EXPECT_EQ(clip("hit1").currentFrame(), 2);
  EXPECT_FALSE(clip("move1").visible());
  // The accepted piece is hidden but already back at its starting height, ready for when the
  // answer is taken away again.
  EXPECT_DOUBLE_EQ(clip("move1").y(), homeY);
  // A lower bound, because the wrong sound from the first drop may still be playing along with the
  // right one.
  EXPECT_GE(sounds.playingChannels(), 1);  // the page's own sounds were found
  EXPECT_FALSE(t.logs().containsSubstring("元件庫沒有"));
  tap("btn_ans");
  for (const char* target : {"hit1", "hit2", "hit3"}) EXPECT_EQ(clip(target).currentFrame(), 2);
  // Hiding the answer resets everything, including hit1, which had been solved by hand, and move1
  // is shown again.
  tap("btn_ans");
  for (const char* target : {"hit1", "hit2", "hit3"}) EXPECT_EQ(clip(target).currentFrame(), 1);
  EXPECT_TRUE(clip("move1").visible());
  pressAndLoad("backPrev");
  EXPECT_EQ(nowPage(), "section1");
  EXPECT_EQ(sounds.playingChannels(), 0);
}

TEST_F(ExerciseBookTest, TheStaircaseFillsItsSlotsAndClears) {
  pressAndLoad("content2");
  ASSERT_NE(page(), nullptr);
  EXPECT_EQ(page()->controllerClass(), "Custom11");
  for (int k = 1; k <= 5; ++k) {
    const std::string n = std::to_string(k);
    dragOnto("photo" + n, "hit" + n);
    // Frame k + 1 shows piece k, frame 1 being the empty slot: photo3 leaves hit3 on frame 4.
    EXPECT_EQ(clip(("hit" + n).c_str()).currentFrame(), k + 1);
    EXPECT_FALSE(clip(("photo" + n).c_str()).visible());
  }
  // Five drops have asked for a sound, but each takes over the channel of the one before.
  EXPECT_EQ(sounds.playingChannels(), 1);  // one held channel
  tap("clearBtn");
  for (int k = 1; k <= 5; ++k)
    EXPECT_EQ(clip(("hit" + std::to_string(k)).c_str()).currentFrame(), 1);
  EXPECT_FALSE(t.logs().containsSubstring("元件庫沒有"));
}

TEST_F(ExerciseBookTest, TheInstrumentFamiliesTakePicturesAndTheEraserTakesThemOut) {
  pressAndLoad("content3");
  ASSERT_NE(page(), nullptr);
  EXPECT_EQ(page()->controllerClass(), "Custom14");
  dragOnto("photo11", "hit1a");
  EXPECT_EQ(clip("hit1a").currentFrame(), 2);
  // In these drops the first digit of the piece has to match the slot's number and the second
  // picks the frame, so photo22 in hit2b gives frame 2 + 1 = 3.
  dragOnto("photo22", "hit2b");
  EXPECT_EQ(clip("hit2b").currentFrame(), 3);
  dragOnto("photo21", "hit1b");  // the wrong family
  EXPECT_EQ(clip("hit1b").currentFrame(), 1);
  EXPECT_TRUE(clip("photo21").visible());
  tap("eraserBtn");
  EXPECT_TRUE(clip("eraserCursor").visible());
  tap("hit1a");
  EXPECT_EQ(clip("hit1a").currentFrame(), 1);
  EXPECT_TRUE(clip("photo11").visible());
  // Leaving in eraser mode ends the cursor's drag.
  pressAndLoad("backPrev");
  EXPECT_EQ(nowPage(), "section1");
  EXPECT_EQ(t.stage().dragged(), nullptr);
  EXPECT_FALSE(t.logs().containsSubstring("元件庫沒有"));
}

TEST_F(ExerciseBookTest, TheBandAndItsSubPagesPageOnToTheMelodyPath) {
  pressAndLoad("content4");
  ASSERT_NE(page(), nullptr);
  EXPECT_EQ(page()->controllerClass(), "Custom6");
  dragOnto("photo1", "hit2");
  EXPECT_EQ(clip("hit2").currentFrame(), 2);
  EXPECT_FALSE(clip("photo1").visible());
  EXPECT_TRUE(clip("ani2").isPlaying());
  dragOnto("photo3", "hit2");  // the seat gives its instrument back
  EXPECT_EQ(clip("hit2").currentFrame(), 4);
  EXPECT_TRUE(clip("photo1").visible());
  tap("eraserBtn");
  EXPECT_FALSE(t.stage().pointerVisible());
  tap("hit2");
  EXPECT_EQ(clip("hit2").currentFrame(), 1);
  // The eraser is still on here, yet Custom6 passes kind 0, and the system pointer it had hidden
  // must be back on the next page.
  pressAndLoad("btn_down");
  EXPECT_TRUE(t.logs().contains("開啟content41頁面，種類為0"));
  EXPECT_EQ(nowPage(), "content41");
  EXPECT_TRUE(t.stage().pointerVisible());
  ASSERT_NE(page(), nullptr);
  EXPECT_EQ(page()->controllerClass(), "Custom16");
  tap("btn_mouse");
  for (const char* spot : {"a1", "a2", "a3", "a4"}) {
    ASSERT_TRUE(t.pressNamed(spot)) << spot;
    t.release(0, 0);
    EXPECT_EQ(clip(spot).currentFrame(), 2) << spot;
  }
  // Checked after all four spots are found: the win sound must have been started, and the
  // controller is asked directly because no clip on the page is read for it.
  auto* hunt = dynamic_cast<Custom16*>(page()->controller());
  ASSERT_NE(hunt, nullptr);
  ASSERT_NE(hunt->winChannel(), nullptr);
  pressAndLoad("btn_down");
  EXPECT_EQ(nowPage(), "content42");
  ASSERT_NE(page(), nullptr);
  EXPECT_EQ(page()->controllerClass(), "Custom10");
  tap("btn_mouse");
  // a2 and b2 are a matching pair; pressing one after the other brings up line2 and the answer
  // animation.
  tap("a2");
  tap("b2");
  EXPECT_TRUE(clip("line2").visible());
  EXPECT_TRUE(clip("ansAni").visible());
  // ansAni goes away without further input; 20 frames are enough for that.
  t.frames(20);
  EXPECT_FALSE(clip("ansAni").visible());
  pressAndLoad("btn_down");
  EXPECT_EQ(nowPage(), "content43");
  ASSERT_NE(page(), nullptr);
  EXPECT_EQ(page()->controllerClass(), "Custom18");
  tap("btn_mag");
  EXPECT_TRUE(clip("bigMc").visible());
  tap("bigMc.closeBtn");
  EXPECT_FALSE(clip("bigMc").visible());
  pressAndLoad("btn_down");
  EXPECT_EQ(nowPage(), "content44");
  ASSERT_NE(page(), nullptr);
  EXPECT_EQ(page()->controllerClass(), "Custom9");
  EXPECT_FALSE(t.logs().containsSubstring("元件庫沒有"));
}

TEST_F(ExerciseBookTest, TheInstrumentSubPagesPageOnWithTheEraserHandedOver) {
  pressAndLoad("content3");
  pressAndLoad("btn_down");
  EXPECT_EQ(nowPage(), "content31");
  ASSERT_NE(page(), nullptr);
  EXPECT_EQ(page()->controllerClass(), "Custom7");
  dragOnto("photo1", "tag1");
  EXPECT_EQ(clip("hit1").currentFrame(), 2);
  tap("stick1");
  EXPECT_EQ(scanClips(*page(), "immage").size(), 1u);
  tap("eraserBtn");
  pressAndLoad("btn_down");
  // Kind 2 tells the next page that the eraser was on, where paging without it sends 0.
  EXPECT_TRUE(t.logs().contains("開啟content32頁面，種類為2"));
  EXPECT_EQ(nowPage(), "content32");
  ASSERT_NE(page(), nullptr);
  EXPECT_EQ(page()->controllerClass(), "Custom2");
  tap("touch2");  // the magnifier is off
  EXPECT_FALSE(clip("bigMc").visible());
  tap("btn_mag");
  tap("touch2");
  EXPECT_TRUE(clip("bigMc").visible());
  // The frame follows the spot pressed: touch2 shows frame 2.
  EXPECT_EQ(clip("bigMc").currentFrame(), 2);
  tap("btn_mag");
  pressAndLoad("btn_down");
  EXPECT_EQ(nowPage(), "content33");
  ASSERT_NE(page(), nullptr);
  EXPECT_EQ(page()->controllerClass(), "Custom19");
  // Read before the drag, which sets the scale to 1; clear has to bring this value back.
  const double homeScale = clip("photo1").scaleX();
  dragOnto("photo1", "photo3");
  EXPECT_DOUBLE_EQ(clip("photo1").scaleX(), 1);
  tap("clearBtn");
  EXPECT_DOUBLE_EQ(clip("photo1").scaleX(), homeScale);
  pressAndLoad("btn_down");
  EXPECT_EQ(nowPage(), "content34");
  ASSERT_NE(page(), nullptr);
  EXPECT_EQ(page()->controllerClass(), "Custom17");
  EXPECT_FALSE(clip("ansMc").visible());
  tap("btn_ans");
  EXPECT_TRUE(clip("ansMc").visible());
  EXPECT_EQ(clip("btn_ans").currentFrame(), 3);
  pressAndLoad("btn_down");
  EXPECT_EQ(nowPage(), "content35");
  ASSERT_NE(page(), nullptr);
  EXPECT_EQ(page()->controllerClass(), "Custom12");
  EXPECT_TRUE(clip("bgm").isPlaying());
  t.frames(Custom12::kFirstReveal);
  EXPECT_EQ(clip("mc1").currentFrame(), 2);
  EXPECT_FALSE(clip("mc2").visible());
  // Both reveals are counted from the same start, so only the difference is still to run.
  t.frames(Custom12::kSecondReveal - Custom12::kFirstReveal);
  EXPECT_FALSE(clip("mc1").visible());
  EXPECT_EQ(clip("mc2").currentFrame(), 2);
  pressAndLoad("btn_down");
  EXPECT_TRUE(t.logs().contains("開啟content36頁面，種類為0"));
  EXPECT_EQ(nowPage(), "content36");
  ASSERT_NE(page(), nullptr);
  EXPECT_EQ(page()->controllerClass(), "Custom1");
  EXPECT_TRUE(t.logs().contains("客製化功能1"));
  // mc_drag is grabbed at its own origin, so that after the release its x equals the pointer's.
  const rt::Point start{clip("mc_drag").x(), clip("mc_drag").y()};
  t.press(start.x, start.y);
  t.move(500, 300);
  t.release(500, 300);
  EXPECT_DOUBLE_EQ(clip("mc_drag").x(), 500);
  EXPECT_FALSE(t.logs().containsSubstring("元件庫沒有"));
}

TEST_F(ExerciseBookTest, TheMelodyPathLeavesATrailThatClearTakesAway) {
  pressAndLoad("content4");
  // content4 leads through content41, content42 and content43 to content44, one btn_down for each
  // step.
  for (int i = 0; i < 4; ++i) pressAndLoad("btn_down");
  EXPECT_EQ(nowPage(), "content44");
  ASSERT_NE(page(), nullptr);
  EXPECT_EQ(page()->controllerClass(), "Custom9");
  const rt::Point home{clip("mc_drag").x(), clip("mc_drag").y()};
  t.press(home.x, home.y);
  t.move(home.x + 40, home.y - 30);
  // Both moves belong to one drag and leave a single trail clip, not one per move.
  t.move(home.x + 80, home.y - 60);
  t.release(home.x + 80, home.y - 60);
  EXPECT_EQ(scanClips(*page(), "immage").size(), 1u);
  tap("brushBtn");
  EXPECT_TRUE(clip("penCursor").visible());
  // Pressing goodBtn also ends the brush, so the pen cursor goes away.
  tap("goodBtn");
  EXPECT_FALSE(clip("penCursor").visible());
  EXPECT_EQ(sounds.playingChannels(), 1);
  tap("clearBtn");
  EXPECT_TRUE(scanClips(*page(), "immage").empty());
  EXPECT_DOUBLE_EQ(clip("mc_drag").x(), home.x);
  EXPECT_FALSE(t.logs().containsSubstring("元件庫沒有"));
}

}  // namespace
}  // namespace lectern::exercises
