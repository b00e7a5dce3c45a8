// The sample book's music page of section 3-2 driven through the shell: the march waits for
// play, the drum animation moves with it, the time bar and the volume handle drive the tune,
// focus loss holds the tune only, and leaving leaves the shared volume as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "content/content_page.h"
#include "players/music_with_ani.h"
#include "runtime/backend/png_file.h"
#include "runtime/display/movie_clip.h"
#include "runtime/graphics/cairo_ptr.h"
#include "runtime/media/clip_sound_bridge.h"
#include "runtime/media/null_audio_device.h"
#include "runtime/render/stage_renderer.h"
#include "support/book_session.h"

namespace lectern::players {
namespace {

class MusicWithAniBookTest : public test::BookSessionTest {
 protected:
  MusicWithAniBookTest()
      : BookSessionTest({.documents = "music_with_ani_book_documents",
                         .open = {"dir3", "section2"},
                         .timelineSounds = true}) {}
  rt::NullAudioDevice& device = dynamic_cast<rt::NullAudioDevice&>(sounds.device());

  std::shared_ptr<rt::MovieClip> clip(const char* name) {
    return page()->childAs<rt::MovieClip>(name);
  }
  void tap(const char* name) {
    ASSERT_TRUE(t.pressNamed(name)) << name;
    t.release(0, 0);
  }
  void pressAt(double x, double y) {
    t.press(x, y);
    t.release(x, y);
  }
  bool silent() { return sounds.freeVoices() == rt::SoundSystem::kChannelLimit; }
  // The loudest sample of the tune's first half second from frame 1.
  float peakFromTheStart() {
    tap("btn_stop");
    device.sync();
    device.startCapture();
    device.clearCaptured();
    tap("btn_play");
    t.frames(12);
    device.sync();
    device.stopCapture();
    float peak = 0;
    for (float s : device.captured()) peak = std::max(peak, std::abs(s));
    return peak;
  }
  // The whole stage drawn afresh, kept beside the tests for a look.
  void snapshot(const std::string& name) {
    rt::SurfacePtr s = rt::makeImageSurface(800, 600);
    rt::ContextPtr cr = rt::makeContext(s.get());
    rt::StageRenderer renderer;
    renderer.drawWhole(cr.get(), t.stage(), {});
    cairo_surface_flush(s.get());
    std::string error;
    EXPECT_TRUE(rt::writePng(
        s.get(), (std::filesystem::path(LECTERN_BUILD_DIR) / (name + ".png")).string(), error))
        << error;
  }
};

TEST_F(MusicWithAniBookTest, TheMarchWaitsForPlayAndTheBarAndTheHandleDriveIt) {
  shell().setNowVolume(0.5);
  pressAndLoad("content2");
  ASSERT_NE(page(), nullptr);
  ASSERT_EQ(page()->controllerClass(), "MusicWithAni");
  auto& player = dynamic_cast<MusicWithAni&>(*page()->controller());
  auto music = clip("mc_music");
  auto ani = clip("mc_ani");
  ASSERT_TRUE(music && ani);

  // Set up at the shell's volume, standing still and silent.
  EXPECT_DOUBLE_EQ(page()->childByName("btn_volline")->x(), 726.5);
  EXPECT_EQ(clip("mc_volbar")->currentFrame(), 5);
  EXPECT_DOUBLE_EQ(music->soundTransform().volume, 0.5);
  t.frames(10);
  EXPECT_FALSE(player.isPlay());
  EXPECT_EQ(music->currentFrame(), 1);
  EXPECT_EQ(ani->currentFrame(), 1);
  EXPECT_TRUE(silent());
  snapshot("music_with_ani_page");

  t.logs().clear();
  tap("btn_play");
  t.frames(20);
  EXPECT_TRUE(player.isPlay());
  EXPECT_GT(music->currentFrame(), 15);
  EXPECT_NE(ani->currentFrame(), 1);
  EXPECT_FALSE(silent());
  snapshot("music_with_ani_playing");

  // Half volume, then full volume from a press on the bar's right end.
  const float half = peakFromTheStart();
  pressAt(755, 466);
  EXPECT_DOUBLE_EQ(player.volume(), 1);
  const float full = peakFromTheStart();
  ASSERT_GT(full, 0.1f) << half;
  EXPECT_NEAR(half / full, 0.5, 0.02);
  EXPECT_TRUE(t.logs().contains("stop"));

  // Pause holds both and silences the tune.
  tap("btn_pause");
  EXPECT_TRUE(t.logs().contains("pause"));
  const int held = music->currentFrame();
  const int aniHeld = ani->currentFrame();
  t.frames(5);
  EXPECT_EQ(music->currentFrame(), held);
  EXPECT_EQ(ani->currentFrame(), aniHeld);
  EXPECT_TRUE(silent());

  // Focus loss while playing holds the tune only.
  tap("btn_play");
  t.deactivate();
  t.frames(3);
  EXPECT_EQ(music->currentFrame(), held);
  EXPECT_TRUE(ani->isPlaying());
  EXPECT_TRUE(silent());
  t.activate();
  t.frames(1);
  EXPECT_EQ(music->currentFrame(), held + 1);
  EXPECT_FALSE(silent());

  // The middle of the time bar: the tune goes there, the drum runs on.
  const auto& bar = player.timeBar();
  const double x = (bar.min + bar.max) / 2;
  const int aniBefore = ani->currentFrame();
  pressAt(x, 425);
  EXPECT_EQ(music->currentFrame(), music->totalFrames() / 2);
  EXPECT_EQ(ani->currentFrame(), aniBefore);

  pressAndLoad("backPrev");
  EXPECT_EQ(nowPage(), "section2");
  EXPECT_DOUBLE_EQ(shell().nowVolume(), 0.5);
  EXPECT_TRUE(silent());

  // The volume chosen on the page stayed with it.
  pressAndLoad("content2");
  ASSERT_EQ(page()->controllerClass(), "MusicWithAni");
  EXPECT_DOUBLE_EQ(page()->childByName("btn_volline")->x(), 726.5);
}

TEST_F(MusicWithAniBookTest, TheHandleStartsAtTheSharedVolumeAndADragReachesFiftyTwoFiftySevenths) {
  struct Case {
    double shared;
    double handleX;
    int barFrame;
  };
  for (const Case& c : {Case{0, 698, 1}, Case{1, 755, 10}}) {
    SCOPED_TRACE(c.shared);
    shell().setNowVolume(c.shared);
    pressAndLoad("content2");
    ASSERT_EQ(page()->controllerClass(), "MusicWithAni");
    auto& player = dynamic_cast<MusicWithAni&>(*page()->controller());
    auto handle = page()->childByName("btn_volline");
    EXPECT_DOUBLE_EQ(handle->x(), c.handleX);
    EXPECT_EQ(clip("mc_volbar")->currentFrame(), c.barFrame);
    EXPECT_DOUBLE_EQ(clip("mc_music")->soundTransform().volume, c.shared);

    ASSERT_TRUE(t.pressNamed("btn_volline"));
    t.move(790, 466);
    EXPECT_DOUBLE_EQ(player.volume(), c.shared);  // not while it moves
    t.release(790, 466);
    EXPECT_DOUBLE_EQ(handle->x(), 750);
    EXPECT_DOUBLE_EQ(player.volume(), 52 / 57.0);
    EXPECT_EQ(clip("mc_volbar")->currentFrame(), 9);
    pressAndLoad("backPrev");
    EXPECT_DOUBLE_EQ(shell().nowVolume(), c.shared);
  }
}

}  // namespace
}  // namespace lectern::players
