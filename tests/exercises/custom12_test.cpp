// Custom12 on a page of kind "custom12": the two reveals at frames 278 and 354 of the music clip,
// kept in step with the clip through focus loss, the last frame, and paging with kind 0.
#include <gtest/gtest.h>

#include "exercises/custom12.h"
#include "exercises/exercise_fixture.h"

namespace lectern::exercises {
namespace {

constexpr int kMusicFrames = 400;

class Custom12Test : public testing::ExerciseTest {
 protected:
  void showExercise(bool loadedByShell = false) {
    auto bgm = testing::clip("bgm", 0, 0, {{0, 0, 10, 10}}, kMusicFrames);
    show("custom12",
         {bgm, testing::clip("mc1", 100, 200, {{0, 0, 100, 100}}, 2),
          testing::clip("mc2", 300, 200, {{0, 0, 100, 100}}, 2),
          testing::clip("btn_down", 100, 540, {{0, 0, 60, 40}}, 1)},
         loadedByShell);
  }
  rt::MovieClip& bgm() { return at("bgm"); }
  // Runs ticks until the music clip shows `frame`.
  void runTo(int frame) {
    for (int guard = 0; bgm().currentFrame() != frame && guard < 1000; ++guard) t.frames(1);
    ASSERT_EQ(bgm().currentFrame(), frame);
  }
  void expectPictures(bool mc1Shown, int mc1Frame, bool mc2Shown, int mc2Frame) {
    EXPECT_EQ(at("mc1").visible(), mc1Shown);
    EXPECT_EQ(at("mc1").currentFrame(), mc1Frame);
    EXPECT_EQ(at("mc2").visible(), mc2Shown);
    EXPECT_EQ(at("mc2").currentFrame(), mc2Frame);
  }
};

TEST_F(Custom12Test, ThePicturesChangeAtTheMusicsFrames) {
  showExercise();
  EXPECT_EQ(bgm().currentFrame(), 2);
  EXPECT_TRUE(bgm().isPlaying());
  expectPictures(true, 1, true, 1);
  runTo(Custom12::kFirstReveal - 1);
  expectPictures(true, 1, true, 1);
  t.frames(1);
  expectPictures(true, 2, false, 1);
  EXPECT_EQ(controller<Custom12>().count(), 2);
  runTo(Custom12::kSecondReveal - 1);
  expectPictures(true, 2, false, 1);
  t.frames(1);
  expectPictures(false, 2, true, 2);
  // A later pass over the frames changes nothing visible.
  runTo(Custom12::kFirstReveal);
  expectPictures(false, 2, true, 2);
}

TEST_F(Custom12Test, TheRevealFollowsTheMusicThroughAFocusLoss) {
  showExercise();
  runTo(300);
  t.deactivate();
  t.frames(200);
  EXPECT_EQ(bgm().currentFrame(), 300);
  expectPictures(true, 2, false, 1);
  t.activate();
  EXPECT_TRUE(bgm().isPlaying());
  runTo(Custom12::kSecondReveal - 1);
  expectPictures(true, 2, false, 1);
  t.frames(1);
  expectPictures(false, 2, true, 2);
}

TEST_F(Custom12Test, OnItsLastFrameTheMusicStaysStopped) {
  showExercise();
  bgm().gotoAndStop(kMusicFrames);
  t.deactivate();
  t.activate();
  EXPECT_FALSE(bgm().isPlaying());
}

TEST_F(Custom12Test, PagingPassesKindZero) {
  showExercise(true);
  tap("btn_down");
  EXPECT_EQ(logCount("開啟content41頁面，種類為0"), 1);
  EXPECT_EQ(logCount("@changePageWtihFunc content41 0"), 1);
  holder->removeChild(page.get());
  showExercise(false);
  tap("btn_down");
  EXPECT_EQ(logCount("開啟content41頁面，種類為0"), 2);
  EXPECT_EQ(logCount("@changePageWtihFunc content41 0"), 1);
  EXPECT_TRUE(bgm().isPlaying());
}

}  // namespace
}  // namespace lectern::exercises
