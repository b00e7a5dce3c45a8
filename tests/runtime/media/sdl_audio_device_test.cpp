// The SDL2 output on SDL's dummy driver, which runs the audio callback on a thread of its own:
// commands cross the ring while the callback renders, and closing waits for it.
#include "runtime/media/sdl_audio_device.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "media_fixture.h"
#include "runtime/media/sound.h"

namespace lectern::rt::testing {
namespace {

TEST(SdlAudioDeviceTest, PlaysAndStopsWhileTheCallbackRuns) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Loop loop{Loop::ClockKind::Virtual};
  auto device = SdlAudioDevice::open();
  if (!device) GTEST_SKIP() << "SDL has no dummy audio driver here";
  SoundSystem system(std::move(device));
  EXPECT_STREQ(system.device().name(), "SDL");
  Sound sound{levelSound(20, 0.5f, 0.5f)};
  for (int round = 0; round < 200; ++round) {
    auto ch = sound.play();
    ASSERT_TRUE(ch);
    ch->setTransform(SoundTransform{0.5, 0.5});
    if (round % 3 == 0) ch->stop();
    if (round % 50 == 49) system.stopAll();
    loop.advance(1);
  }
  system.stopAll();
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace lectern::rt::testing
