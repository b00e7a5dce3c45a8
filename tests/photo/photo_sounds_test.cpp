/*
 * Checks the sounds around a photo page: the explanation, the sound of a photo, the background
 * music clips and the overlay that covers the gallery. A PhotoPage decides which of them exist and
 * which edition runs, and the tests then press buttons, advance time and switch the application
 * off and on. The viewer keeps a channel and a playing flag for its sounds; pause and resume act
 * on the flag, so the two are checked separately. Stopping a channel is not the same as its end:
 * only a sound that runs out logs "explainEnd" or "ImageEnd".
 */
#include <gtest/gtest.h>

#include "photo/photo_fixture.h"

namespace lectern::photo::testing {
namespace {

using Sounds = PhotoTest;

PhotoPage soundPage() {
  PhotoPage p;
  p.explain = true;
  p.btnSound = true;
  // The numbers are photo numbers, not a count: leaving out 2 makes image_sound_2 the missing one.
  p.photoSounds = {1, 2, 3};
  return p;
}

TEST_F(Sounds, TheExplanationPlaysOnceAtStartAndReportsItsEnd) {
  PhotoPage p;
  p.explain = true;
  open(p);
  ASSERT_TRUE(viewer().explainPlaying());
  EXPECT_TRUE(viewer().explainChannel()->playing());
  t.advance(kSoundMs + 200);
  EXPECT_EQ(count("explainEnd"), 1);
  EXPECT_FALSE(viewer().explainPlaying());
}

TEST_F(Sounds, AMissingExplanationIsLoggedAndStartUpGoesOn) {
  PhotoPage p;
  p.bgm = true;
  open(p);
  EXPECT_TRUE(t.logs().contains("Error : 元件庫沒有 sound_explain 元件,無法黏貼"));
  EXPECT_FALSE(viewer().explainPlaying());
  // The music still starts, so a missing explanation does not cut the rest of the start-up short.
  EXPECT_TRUE(clip("bgm")->isPlaying());
}

TEST_F(Sounds, AutoModePlaysEachShownPhotosSoundInsteadOfTheExplanation) {
  PhotoPage p = soundPage();
  p.autoText = "auto";
  open(p);
  EXPECT_TRUE(t.logs().contains("loadImageSound"));
  EXPECT_FALSE(viewer().explainPlaying());
  EXPECT_FALSE(shown("autoText"));
  EXPECT_TRUE(viewer().isAuto());
  ASSERT_TRUE(viewer().photoSoundPlaying());
  auto first = viewer().photoChannel();
  EXPECT_TRUE(first->playing());
  step("btn_right");
  EXPECT_FALSE(first->playing());
  EXPECT_NE(viewer().photoChannel(), first);
  EXPECT_TRUE(viewer().photoChannel()->playing());
  t.advance(kSoundMs + 200);
  // Two sounds were started but only one end is logged, since the turn stopped the first before it
  // ran out.
  EXPECT_EQ(count("ImageEnd"), 1);
  EXPECT_FALSE(viewer().photoSoundPlaying());
}

TEST_F(Sounds, AutoModeNeedsTheExactText) {
  PhotoPage p = soundPage();
  // The match is case-sensitive; "Auto" leaves the page in manual mode.
  p.autoText = "Auto";
  open(p);
  EXPECT_FALSE(viewer().isAuto());
  EXPECT_FALSE(viewer().photoSoundPlaying());
}

TEST_F(Sounds, StopOnTurnSilencesTheButtonsSound) {
  PhotoPage p = soundPage();
  p.turnStop = true;
  open(p);
  EXPECT_TRUE(viewer().needStop());
  EXPECT_FALSE(shown("TurnStopText"));
  tap("btn_Sound");
  auto ch = viewer().photoChannel();
  ASSERT_TRUE(ch && ch->playing());
  step("btn_right");
  EXPECT_FALSE(ch->playing());
  EXPECT_FALSE(viewer().photoSoundPlaying());
}

// The saved position belongs to the viewer, not to a photo. The sound of photo 1 is paused on
// photo 2, which has none, so resume starts nothing; after a turn to photo 3 the next resume plays
// that photo's sound from the position where photo 1's stopped.
TEST_F(Sounds, WithoutStopOnTurnTheSoundPlaysOnAndResumesAsTheShownPhotos) {
  PhotoPage p = soundPage();
  p.photoSounds = {1, 3};
  open(p);
  tap("btn_Sound");
  auto ch = viewer().photoChannel();
  step("btn_right");
  EXPECT_TRUE(ch->playing());
  t.deactivate();
  EXPECT_FALSE(ch->playing());
  const int pausedAt = static_cast<int>(ch->position());
  t.activate();
  // Photo 2 has no sound of its own, so nothing plays at resume.
  EXPECT_EQ(viewer().photoChannel(), ch);
  EXPECT_FALSE(ch->playing());
  step("btn_right");
  t.deactivate();
  t.activate();
  ASSERT_NE(viewer().photoChannel(), ch);
  EXPECT_TRUE(viewer().photoChannel()->playing());
  EXPECT_DOUBLE_EQ(viewer().photoChannel()->position(), pausedAt);
}

TEST_F(Sounds, AMissingPhotoSoundIsLoggedOnceAndThatPhotoIsSilent) {
  PhotoPage p = soundPage();
  p.photoSounds = {1, 3};
  open(p);
  EXPECT_EQ(count("Error : 元件庫沒有 image_sound_2 元件,無法黏貼"), 1);
  EXPECT_EQ(viewer().photoSoundCount(), 2);
  tap("btn_Sound");
  auto first = viewer().photoChannel();
  ASSERT_TRUE(first && first->playing());
  step("btn_right");
  // A press on a silent photo still stops what is playing but starts nothing, so the viewer goes
  // on holding the stopped channel. A non-null channel therefore does not mean sound.
  tap("btn_Sound");
  EXPECT_FALSE(first->playing());
  EXPECT_EQ(viewer().photoChannel(), first);
  // Sounds are found by photo number: photo 3 plays although its sound is only the second in the
  // list.
  step("btn_right");
  tap("btn_Sound");
  EXPECT_TRUE(viewer().photoChannel()->playing());
}

TEST_F(Sounds, APressWhilePlayingRestartsTheSound) {
  open(soundPage());
  tap("btn_Sound");
  auto first = viewer().photoChannel();
  t.advance(500);
  tap("btn_Sound");
  EXPECT_FALSE(first->playing());
  EXPECT_LT(viewer().photoChannel()->position(), 1);
}

TEST_F(Sounds, PausedPositionsDropTheirFraction) {
  struct Case {
    const char* name;
    bool photoSound;
  };
  for (const Case c : {Case{"explanation", false}, Case{"photo sound", true}}) {
    SCOPED_TRACE(c.name);
    open(c.photoSound ? soundPage() : [] {
      PhotoPage p;
      p.explain = true;
      return p;
    }());
    if (c.photoSound) tap("btn_Sound");
    auto channel = [&] {
      return c.photoSound ? viewer().photoChannel() : viewer().explainChannel();
    };
    // Subtracting the position already reached puts the channel at 812.6 however much time the
    // presses took. Resume at 812 shows that the fraction is cut; rounding would give 813.
    t.advance(812.6 - channel()->position());
    t.deactivate();
    EXPECT_TRUE(t.logs().contains("stopMusic"));
    EXPECT_FALSE(channel()->playing());
    t.activate();
    EXPECT_TRUE(t.logs().contains("continueMusic"));
    EXPECT_DOUBLE_EQ(channel()->position(), 812);
    EXPECT_TRUE(channel()->playing());
    leave();
    holder = rt::make<rt::Loader>();
    shell->addChild(holder);
  }
}

PhotoPage overlayPage(int photos) {
  PhotoPage p = PhotoPage{}.of(photos);
  p.overlay = true;
  p.bgm2 = true;
  return p;
}

// Closing goes back to photo 1, not to photo 3 where the overlay was opened, which is why the left
// arrow stays hidden afterwards. bgm2 is silent while the overlay is open and plays again when it
// closes.
TEST_F(Sounds, TheOverlayOpensOverThePhotoAndClosesOnPhotoOne) {
  open(overlayPage(5));
  rt::MovieClip& ani = *clip("mc_ani");
  rt::MovieClip& bgm2 = *clip("bgm2");
  EXPECT_FALSE(ani.visible());
  EXPECT_FALSE(ani.isPlaying());
  EXPECT_FALSE(bgm2.visible());
  EXPECT_TRUE(bgm2.isPlaying());
  step("btn_right");
  step("btn_right");
  tap("btn_ani");
  EXPECT_FALSE(viewer().galleryShown());
  EXPECT_EQ(clip("btn_ani")->currentFrame(), 2);
  EXPECT_TRUE(ani.visible());
  EXPECT_EQ(ani.currentFrame(), 1);
  EXPECT_TRUE(ani.isPlaying());
  EXPECT_FALSE(shown("btn_left"));
  EXPECT_FALSE(shown("btn_right"));
  EXPECT_FALSE(bgm2.isPlaying());
  // Moves the overlay off frame 1, so that finding it there after closing proves a rewind.
  t.frames(3);
  tap("btn_ani");
  EXPECT_TRUE(viewer().galleryShown());
  EXPECT_EQ(clip("btn_ani")->currentFrame(), 1);
  EXPECT_FALSE(ani.visible());
  EXPECT_EQ(ani.currentFrame(), 1);
  EXPECT_EQ(frame().currentFrame(), 1);
  EXPECT_EQ(viewer().nowFrame(), 1);
  EXPECT_FALSE(shown("btn_left"));
  EXPECT_TRUE(shown("btn_right"));
  EXPECT_TRUE(bgm2.isPlaying());
}

TEST_F(Sounds, PauseStopsTheRunningOverlayUntilItReportsItsEnd) {
  open(overlayPage(3));
  rt::MovieClip& ani = *clip("mc_ani");
  tap("btn_ani");
  t.frames(3);
  t.deactivate();
  EXPECT_FALSE(ani.isPlaying());
  t.activate();
  EXPECT_TRUE(ani.isPlaying());
  t.frames(10);  // the overlay sends "overAni" on its last frame
  EXPECT_FALSE(viewer().overlayRunning());
  // Started by hand after the overlay has reported its end. Pause leaves it playing, which shows
  // that overlayRunning() decides and not whether the clip moves.
  ani.play();
  t.deactivate();
  EXPECT_TRUE(ani.isPlaying());
  t.activate();
}

TEST_F(Sounds, ExitSendsARunningOverlayBackToItsStartAndStopsTheGalleryMusic) {
  open(overlayPage(3));
  tap("btn_ani");
  t.frames(3);
  viewer().exit();
  EXPECT_EQ(clip("mc_ani")->currentFrame(), 1);
  EXPECT_FALSE(clip("mc_ani")->isPlaying());
  EXPECT_FALSE(clip("bgm2")->isPlaying());
}

TEST_F(Sounds, MusicClipsLoopFromFrameOne) {
  PhotoPage p = overlayPage(2);
  p.bgm = true;
  open(p);
  for (const char* name : {"bgm", "bgm2"}) {
    SCOPED_TRACE(name);
    rt::MovieClip& music = *clip(name);
    EXPECT_FALSE(music.visible());
    // The script on the last frame is what sends the music back, so it is checked again after 12
    // frames: it must stay in place for the next round.
    EXPECT_TRUE(music.hasFrameScript(music.totalFrames()));
    t.frames(12);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(music.hasFrameScript(music.totalFrames()));
  }
}

// The same kind of page as in the next test, where no edition is set and auto mode stays silent;
// only the edition lets auto mode act beside an overlay.
TEST_F(Sounds, AutoModeOnOverlayPagesActsOnlyWithTheOverlaySwitch) {
  PhotoPage p = soundPage();
  p.autoText = "auto";
  p.overlay = true;
  p.bgm2 = true;
  p.edition = "autoOnOverlay";
  open(p);
  EXPECT_TRUE(viewer().photoSoundPlaying());
  EXPECT_TRUE(clip("bgm2")->isPlaying());
}

TEST_F(Sounds, TheFullEditionIgnoresAutoModeOnOverlayPages) {
  PhotoPage p = soundPage();
  p.autoText = "auto";
  p.overlay = true;
  open(p);
  EXPECT_FALSE(viewer().photoSoundPlaying());
}

// In this edition the channel plays but photoSoundPlaying() stays false. Pause relies on that flag
// and so passes the sound by, and no end is logged. The turn-stop text is not acted on either and
// remains visible.
TEST_F(Sounds, UntrackedPhotoSoundsPlayOnThroughPauses) {
  PhotoPage p = soundPage();
  p.turnStop = true;
  p.edition = "untrackedSounds";
  open(p);
  EXPECT_FALSE(viewer().needStop());
  EXPECT_TRUE(shown("TurnStopText"));
  tap("btn_Sound");
  auto ch = viewer().photoChannel();
  ASSERT_TRUE(ch && ch->playing());
  EXPECT_FALSE(viewer().photoSoundPlaying());
  t.deactivate();
  EXPECT_TRUE(ch->playing());
  t.activate();
  t.advance(kSoundMs + 200);
  EXPECT_EQ(count("ImageEnd"), 0);
}

// The button's channel follows other rules than photoChannel(): a turn always stops it and resets
// it to null, and resume keeps the fraction, 812.6 instead of 812.
TEST_F(Sounds, TheSoundButtonPlaysRestartsIsSilencedByATurnAndResumesExactly) {
  PhotoPage p;
  p.edition = "soundButton";
  p.explain = true;
  p.btnSoundLower = true;
  p.photoSounds = {1, 2, 3};
  open(p);
  EXPECT_TRUE(viewer().explainPlaying());
  ASSERT_TRUE(t.clickNamed("btn_sound"));
  auto first = viewer().buttonChannel();
  ASSERT_TRUE(first && first->playing());
  t.advance(300);
  ASSERT_TRUE(t.clickNamed("btn_sound"));
  EXPECT_FALSE(first->playing());
  auto second = viewer().buttonChannel();
  EXPECT_LT(second->position(), 1);
  step("btn_right");
  EXPECT_FALSE(second->playing());
  EXPECT_EQ(viewer().buttonChannel(), nullptr);
  ASSERT_TRUE(t.clickNamed("btn_sound"));
  t.advance(812.6 - viewer().buttonChannel()->position());
  t.deactivate();
  t.activate();
  EXPECT_NEAR(viewer().buttonChannel()->position(), 812.6, 1e-6);
  EXPECT_TRUE(viewer().buttonChannel()->playing());
}

TEST_F(Sounds, TheSoundButtonLogsAMissingSound) {
  PhotoPage p;
  p.edition = "soundButton";
  p.btnSoundLower = true;
  open(p);
  ASSERT_TRUE(t.clickNamed("btn_sound"));
  EXPECT_TRUE(t.logs().contains("Error : 元件庫沒有 image_sound_1 元件,無法黏貼"));
  // The channel stays null when there is no sound, so test it before use.
  EXPECT_EQ(viewer().buttonChannel(), nullptr);
}

TEST_F(Sounds, ExitReleasesTheSoundEndsAndLeavingStopsEverything) {
  PhotoPage p = soundPage();
  p.autoText = "auto";
  open(p);
  auto ch = viewer().photoChannel();
  leave();
  EXPECT_FALSE(ch->playing());
  // Runs past the point where the sound would have ended; a callback still attached would log
  // "ImageEnd" for a viewer that has been left.
  t.advance(kSoundMs + 200);
  EXPECT_EQ(count("ImageEnd"), 0);
}

}  // namespace
}  // namespace lectern::photo::testing
