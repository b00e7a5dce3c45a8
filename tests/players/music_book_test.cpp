// The sample book's music pages driven through the shell: the sound-button page of section 3-1
// (four instruments, one sound at a time, paused with the application's focus, silent once
// left) and its placed-music page (the tune starts at once, the bar drives it, leaving stops
// it and leaves the shared volume alone).
#include <gtest/gtest.h>

#include "content/content_page.h"
#include "players/custom4.h"
#include "players/play_music.h"
#include "runtime/display/movie_clip.h"
#include "runtime/media/clip_sound_bridge.h"
#include "support/book_session.h"

namespace lectern::players {
namespace {

class MusicBookTest : public test::BookSessionTest {
 protected:
  MusicBookTest()
      : BookSessionTest({.documents = "music_book_documents",
                         .open = {"dir3", "section1"},
                         .timelineSounds = true}) {}

  void tap(const char* name) {
    ASSERT_TRUE(t.pressNamed(name)) << name;
    t.release(0, 0);
  }
};

TEST_F(MusicBookTest, TheSoundButtonPagePlaysOneInstrumentAtATime) {
  pressAndLoad("content3");
  ASSERT_NE(page(), nullptr);
  ASSERT_EQ(page()->controllerClass(), "PlayMusic");
  auto& buttons = dynamic_cast<PlayMusic&>(*page()->controller());
  t.logs().clear();
  for (const char* name : {"music1", "music2", "music3", "music4"}) {
    SCOPED_TRACE(name);
    tap(name);
    ASSERT_TRUE(buttons.currentChannel());
    EXPECT_TRUE(buttons.currentChannel()->playing());
    EXPECT_EQ(sounds.playingChannels(), 1);
  }
  EXPECT_FALSE(t.logs().containsSubstring("Error")) << ::testing::PrintToString(t.logs().lines());

  tap("music1");
  t.advance(200);
  t.deactivate();
  EXPECT_EQ(sounds.playingChannels(), 0);
  EXPECT_DOUBLE_EQ(buttons.pausedPosition(), 200);
  t.activate();
  EXPECT_EQ(sounds.playingChannels(), 1);
  EXPECT_DOUBLE_EQ(buttons.currentChannel()->position(), 200);

  pressAndLoad("backPrev");
  EXPECT_EQ(nowPage(), "section1");
  EXPECT_EQ(sounds.playingChannels(), 0);
}

TEST_F(MusicBookTest, ThePlacedMusicPagePlaysItsTuneAtOnceAndTheBarDrivesIt) {
  shell().setNowVolume(0.4);
  pressAndLoad("content2");
  ASSERT_NE(page(), nullptr);
  ASSERT_EQ(page()->controllerClass(), "Custom4");
  auto& player = dynamic_cast<Custom4&>(*page()->controller());
  auto music = page()->childAs<rt::MovieClip>("mc_music");
  ASSERT_TRUE(music);
  EXPECT_TRUE(player.isPlay());
  EXPECT_DOUBLE_EQ(player.volume(), 1);
  t.frames(10);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_GT(music->currentFrame(), 5);
  EXPECT_LT(sounds.freeVoices(), rt::SoundSystem::kChannelLimit);  // the tune on its timeline

  tap("btn_pause");
  const int held = music->currentFrame();
  t.frames(5);
  EXPECT_EQ(music->currentFrame(), held);

  // The middle of the time bar.
  const auto& bar = player.timeBar();
  const double x = (bar.min + bar.max) / 2;
  t.press(x, 425);
  t.release(x, 425);
  EXPECT_TRUE(player.isPlay());
  EXPECT_EQ(music->currentFrame(), music->totalFrames() / 2);

  pressAndLoad("backPrev");
  EXPECT_EQ(nowPage(), "section1");
  EXPECT_DOUBLE_EQ(shell().nowVolume(), 0.4);
  EXPECT_EQ(sounds.freeVoices(), rt::SoundSystem::kChannelLimit);
}

}  // namespace
}  // namespace lectern::players
