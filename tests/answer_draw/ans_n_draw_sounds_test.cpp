// The answer toggle and the sounds of the answer-and-draw page, and their pause and resume on
// the application's focus.
#include <gtest/gtest.h>

#include "ans_draw_fixture.h"
#include "runtime/media/sound_channel.h"

namespace lectern::answer_draw::testing {
namespace {

using State = rt::SoundChannel::State;

class AnsNDrawSoundsTest : public AnsDrawTest {
 protected:
  // Names of the sounds playing now.
  std::vector<std::string> playing() {
    // A channel is null until its sound has first started and is then skipped. The page music is a
    // timeline clip, not a channel, so an empty list says nothing about it.
    std::vector<std::string> out;
    for (const auto* ch : {&controller().explainChannel(), &controller().readAloudChannel(),
                           &controller().goodChannel()})
      if (*ch && (*ch)->playing()) out.push_back((*ch)->sound()->name());
    return out;
  }
};

TEST_F(AnsNDrawSoundsTest, AnswerToggleFlipsAndClears) {
  showFull();
  auto& toggle = clipNamed("btn_ans");
  EXPECT_TRUE(toggle.handCursor());
  EXPECT_FALSE(named("ans").mouseEnabled());
  tap("photo01");
  ASSERT_EQ(drawn().size(), 1u);
  tap("btn_ans");
  EXPECT_EQ(toggle.currentFrame(), 2);
  EXPECT_TRUE(named("ans").visible());
  EXPECT_TRUE(drawn().empty());
  // A second sticker, placed while the answer shows, proves that closing the answer clears as well
  // as opening it.
  tap("photo01");
  tap("btn_ans");
  EXPECT_EQ(toggle.currentFrame(), 1);
  EXPECT_FALSE(named("ans").visible());
  EXPECT_TRUE(drawn().empty());
}

TEST_F(AnsNDrawSoundsTest, AnswerWithoutItsSoundOnlyClears) {
  library = std::make_shared<rt::Library>();
  // The sticker symbol is the only entry, so there is something to clear while the answer sound is
  // missing.
  library->addClip("sticker01", [] { return box("s", 0, 0, 20, 20); });
  showFull();
  tap("photo01");
  const std::size_t from = mark();
  tap("btn_ans");
  EXPECT_EQ(linesSince(from), Lines{"Error : 元件庫沒有 sound_ans 元件,取消播放。"});
  // The drawings go although the sound is missing, but the toggle stops there: the answer stays
  // hidden and the button stays on frame 1.
  EXPECT_TRUE(drawn().empty());
  EXPECT_FALSE(named("ans").visible());
  EXPECT_EQ(clipNamed("btn_ans").currentFrame(), 1);
}

TEST_F(AnsNDrawSoundsTest, MissingSoundsLogTheirLines) {
  library = std::make_shared<rt::Library>();
  showFull();
  std::size_t from = mark();
  // Past the 500 ms at which the explanation is due, so its missing symbol is looked up and
  // logged.
  t.advance(600);
  EXPECT_EQ(linesSince(from), Lines{"Error : 元件庫沒有 sound_explain 元件,無法黏貼"});
  from = mark();
  tap("btn_vol");
  tap("goodBtn");
  EXPECT_EQ(linesSince(from), (Lines{"Error : 元件庫沒有 sound_explain1 元件,取消播放。",
                                     "Error : 元件庫沒有 sound_good 元件,無法黏貼"}));
}

TEST_F(AnsNDrawSoundsTest, ExplanationStartsAfterHalfASecondAndEndsOnce) {
  showFull();
  // 490 ms and then 510 ms lie on either side of the start at 500 ms. Until then there is no
  // channel at all, not a stopped one.
  t.advance(490);
  EXPECT_FALSE(controller().explainPlaying());
  EXPECT_EQ(controller().explainChannel(), nullptr);
  t.advance(20);
  EXPECT_TRUE(controller().explainPlaying());
  ASSERT_NE(controller().explainChannel(), nullptr);
  const std::size_t from = mark();
  t.advance(kExplainMs + 100);
  // The end is logged a single time, and the playing flag drops with it.
  EXPECT_EQ(linesSince(from), Lines{"explainEnd"});
  EXPECT_FALSE(controller().explainPlaying());
}

TEST_F(AnsNDrawSoundsTest, ReadAloudRestartsAndOnlyOnePlays) {
  showFull();
  tap("btn_vol");
  auto first = controller().readAloudChannel();
  ASSERT_NE(first, nullptr);
  t.advance(1000);
  tap("btn_vol");
  // The second press stops the old channel and starts a new one from 0. The old one is held in
  // first so that both can be compared.
  EXPECT_EQ(first->state(), State::Stopped);
  EXPECT_NEAR(controller().readAloudChannel()->position(), 0, 1);
  EXPECT_TRUE(controller().readAloudPlaying());
  t.advance(kReadMs + 100);
  EXPECT_FALSE(controller().readAloudPlaying());
}

TEST_F(AnsNDrawSoundsTest, FocusHoldsReadAloudAndExplanationWhereTheyWere) {
  showFull();
  t.advance(600);  // the explanation plays from 500 ms
  tap("btn_vol");
  t.advance(400);
  // By now the read-aloud has played 400 ms and the explanation 100 + 400 = 500 ms.
  t.deactivate();
  EXPECT_TRUE(playing().empty());
  // The controller's flags stay true while the channels are silent. They say that a sound was cut
  // off and has to go on, which is what the return of focus needs to know.
  EXPECT_TRUE(controller().readAloudPlaying());
  EXPECT_TRUE(controller().explainPlaying());
  // A long absence must not count: both positions are the same afterwards.
  t.advance(5000);
  t.activate();
  EXPECT_NEAR(controller().readAloudChannel()->position(), 400, 2);
  EXPECT_NEAR(controller().explainChannel()->position(), 500, 2);
  const std::size_t from = mark();
  // More than enough for the rest of both sounds, as 400 ms of the read-aloud has already played.
  // Its end logs nothing, so only the explanation's line appears.
  t.advance(kReadMs);
  EXPECT_EQ(linesSince(from), Lines{"explainEnd"});
  EXPECT_FALSE(controller().readAloudPlaying());
  // Lost and regained once both have ended: nothing plays.
  t.deactivate();
  t.activate();
  EXPECT_TRUE(playing().empty());
}

TEST_F(AnsNDrawSoundsTest, PraiseStopsForGoodOnFocusLoss) {
  showFull();
  tap("goodBtn");
  auto good = controller().goodChannel();
  ASSERT_TRUE(good && good->playing());
  tap("goodBtn");
  // A second press replaces the praise sound that is still playing.
  EXPECT_EQ(good->state(), State::Stopped);
  t.deactivate();
  t.activate();
  // Unlike the read-aloud and the explanation, praise cut off by a loss of focus is not taken up
  // again.
  EXPECT_FALSE(controller().goodChannel()->playing());
}

TEST_F(AnsNDrawSoundsTest, PageMusicClipPlaysOnceAndPausesOnItsFrame) {
  showFull();
  auto& bgm = clipNamed("sound_bgm");
  EXPECT_TRUE(bgm.isPlaying());
  EXPECT_TRUE(controller().bgmPlaying());
  // Some frames in, so that a pause can be told from a return to frame 1.
  t.frames(10);
  t.deactivate();
  const int held = bgm.currentFrame();
  EXPECT_FALSE(bgm.isPlaying());
  t.frames(5);
  EXPECT_EQ(bgm.currentFrame(), held);
  t.activate();
  EXPECT_TRUE(bgm.isPlaying());
  // Runs past the end: the clip must stop on its last frame and not loop.
  t.frames(kBgmFrames + 5);
  EXPECT_EQ(bgm.currentFrame(), kBgmFrames);
  EXPECT_FALSE(controller().bgmPlaying());
  // Once the music has ended, losing and regaining the focus must not start it again; the three
  // extra frames would show it moving.
  t.deactivate();
  t.activate();
  t.frames(3);
  EXPECT_EQ(bgm.currentFrame(), kBgmFrames);
  EXPECT_FALSE(bgm.isPlaying());
}

TEST_F(AnsNDrawSoundsTest, FocusLostBeforeTheExplanationStartsHoldsItAtItsStart) {
  showFull();
  t.advance(100);
  t.deactivate();
  // The start at 500 ms falls within this absence. Nothing may sound then, and on return the
  // explanation plays from 0, with none of it lost.
  t.advance(1000);
  EXPECT_TRUE(playing().empty());
  t.activate();
  ASSERT_NE(controller().explainChannel(), nullptr);
  EXPECT_TRUE(controller().explainChannel()->playing());
  EXPECT_NEAR(controller().explainChannel()->position(), 0, 1);
}

TEST_F(AnsNDrawSoundsTest, LeavingStopsTheSoundsAndTheLateExplanation) {
  showFull();
  tap("btn_vol");
  auto read = controller().readAloudChannel();
  holder->removeChild(page);
  EXPECT_FALSE(read->playing());
  const std::size_t from = mark();
  t.advance(1000);  // past the explanation's start
  // The page left before the explanation was due, so its pending start must not fire: neither an
  // end line nor a missing-sound line may appear.
  EXPECT_EQ(linesSince(from), Lines{});
}

}  // namespace
}  // namespace lectern::answer_draw::testing
