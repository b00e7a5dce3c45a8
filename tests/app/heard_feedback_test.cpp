// Feedback that really comes out: the SDL output on SDL's disk driver, which writes what it plays
// to a file in real time, records a right answer on an exercise page and the win of a game
// module. The record is read back and the sound looked for where the file stood when the answer
// was given: silent before, heard from there on. Each case takes about a second of real time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "content/content_page.h"
#include "exercises/exercise_fixture.h"
#include "games/game_test_modules.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/text_field.h"
#include "runtime/media/audio_format.h"
#include "runtime/media/clip_sound_bridge.h"
#include "runtime/media/module_sound_decoder.h"
#include "runtime/media/sdl_audio_device.h"
#include "runtime/media/sound_data.h"
#include "runtime/media/sound_system.h"
#include "runtime/module/library.h"
#include "runtime/module/loader.h"
#include "runtime/module/module_sounds.h"
#include "runtime/platform/file_io.h"
#include "support/test_stage.h"

namespace lectern {
namespace {

namespace fs = std::filesystem;

const fs::path kBookGames = fs::path(LECTERN_TEST_DATA_DIR) / ".." / ".." / "book" / "game";

std::shared_ptr<const rt::SoundData> bookSound(const fs::path& file) {
  auto bytes = rt::readWholeFile(file);
  EXPECT_TRUE(bytes) << file;
  if (!bytes) return nullptr;
  return rt::SoundData::decode(std::as_bytes(std::span(bytes.value())), file.string());
}

class HeardFeedbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    record_ = fs::path(LECTERN_BUILD_DIR) /
              (std::string("heard_") +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".raw");
    fs::remove(record_);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", record_.c_str(), 1);
    auto device = rt::SdlAudioDevice::open();
    ASSERT_TRUE(device) << "SDL's disk audio driver did not open";
    sounds_.emplace(std::move(device));
    rt::installTimelineSounds();
    rt::installModuleSoundDecoder();
  }
  void TearDown() override {
    rt::setModuleSoundDecoder(nullptr);
    sounds_.reset();
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_AUDIODRIVER");
    fs::remove(record_);
  }

  // How many frames the record holds now: where a sound started now will appear.
  std::size_t mark() const {
    std::error_code ec;
    const auto bytes = fs::file_size(record_, ec);
    return ec ? 0 : static_cast<std::size_t>(bytes) / kFrameBytes;
  }
  // Real time passes, the stage's frames in step with it.
  void live(int ms) {
    const auto frame = std::chrono::milliseconds(1000 / 24);
    for (int passed = 0; passed < ms; passed += 1000 / 24) {
      std::this_thread::sleep_for(frame);
      t.frames(1);
    }
  }
  // Lives on until the record holds `frames` (the output runs behind on a loaded machine);
  // false when a generous limit passed first.
  bool liveUntilRecorded(std::size_t frames) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (; mark() < frames; live(1000 / 24))
      if (std::chrono::steady_clock::now() > giveUp) return false;
    return true;
  }
  // Ends the output and reads what it wrote: the loudest sample of each 10 ms.
  std::vector<float> peaksPer10Ms() {
    sounds_.reset();  // closes the device: the record is complete
    std::ifstream in(record_, std::ios::binary);
    std::vector<float> samples;
    float s = 0;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
    const std::size_t per = kSlice * rt::kOutputChannels;
    std::vector<float> peaks((samples.size() + per - 1) / per, 0.0f);
    for (std::size_t i = 0; i < samples.size(); ++i)
      peaks[i / per] = std::max(peaks[i / per], std::abs(samples[i]));
    return peaks;
  }
  static std::size_t slice(std::size_t frame) { return frame / kSlice; }
  static std::size_t ms(int n) { return static_cast<std::size_t>(n) * rt::kSampleRate / 1000; }
  // Is any sample louder than a whisper in the slices [from, to)?
  static bool heard(const std::vector<float>& peaks, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < std::min(to, peaks.size()); ++i)
      if (peaks[i] > 0.01f) return true;
    return false;
  }

  static constexpr std::size_t kFrameBytes = sizeof(float) * rt::kOutputChannels;
  static constexpr std::size_t kSlice = rt::kSampleRate / 100;
  // The record may stand up to one device buffer and one stdio buffer behind what was played.
  static constexpr std::size_t kLag = 2048;

  test::TestStage t;

 private:
  fs::path record_;
  std::optional<rt::SoundSystem> sounds_;
};

TEST_F(HeardFeedbackTest, ARightDropOnAnExercisePageIsHeard) {
  auto library = std::make_shared<rt::Library>();
  library->addSound("sound_ans", bookSound(kBookGames / "drag3" / "sounds" / "right.wav"));
  rt::ClassArgs args;
  args.options["form"] = "C";
  args.library = library;
  auto page = rt::make<content::ContentPage>(args);
  for (auto [name, text] :
       {std::pair{"loadTxt", "content1"}, std::pair{"attributeTxt", "custom3"}}) {
    auto f = rt::make<rt::TextField>();
    f->setName(name);
    f->setText(text);
    page->addChild(f);
  }
  using exercises::testing::clip;
  for (int n = 1; n <= 3; ++n) {
    page->addChild(clip("hit" + std::to_string(n), 400, 80.0 + 100 * n, {{-30, -30, 60, 60}}, 2));
    page->addChild(clip("move" + std::to_string(n), 100, 80.0 + 100 * n, {{-20, -20, 40, 40}}, 1));
  }
  t.stage().addChild(page);
  ASSERT_EQ(page->controllerClass(), "Custom3");

  live(200);
  const std::size_t drop = mark();
  ASSERT_TRUE(t.pressNamed("move1"));
  t.move(400, 180);
  t.release(400, 180);
  ASSERT_EQ(page->childAs<rt::MovieClip>("hit1")->currentFrame(), 2) << "a right drop";
  ASSERT_TRUE(liveUntilRecorded(drop + ms(300) + kLag));

  const auto peaks = peaksPer10Ms();
  EXPECT_FALSE(heard(peaks, 0, slice(drop - std::min(drop, kLag)))) << "silent before the drop";
  EXPECT_TRUE(heard(peaks, slice(drop - std::min(drop, kLag)), slice(drop + ms(300))))
      << "the right sound follows the drop";
}

TEST_F(HeardFeedbackTest, TheWinOfAGameIsHeard) {
  auto loader = rt::make<rt::Loader>();
  t.stage().addChild(loader);
  loader->loadBytes(games::testing::packBookFolder("game/drag3"));
  t.advance(1);
  auto game = std::dynamic_pointer_cast<rt::MovieClip>(loader->content());
  ASSERT_TRUE(game);
  t.frames(game->childAs<rt::MovieClip>("help_mc")->totalFrames());
  live(200);

  const std::size_t firstDrop = mark();
  std::size_t win = 0;
  for (int n = 1; n <= 3; ++n) {
    if (n == 3) win = mark();
    const rt::Point from = t.centreOf(*game->childAs<rt::MovieClip>("a" + std::to_string(n)));
    auto target = game->childAs<rt::MovieClip>("b" + std::to_string(n));
    t.press(from.x, from.y);
    t.move(target->x(), target->y());
    t.release(target->x(), target->y());
  }
  ASSERT_TRUE(game->childAs<rt::MovieClip>("you_win")->isPlaying()) << "the game is won";
  ASSERT_TRUE(liveUntilRecorded(win + ms(1000) + kLag));

  const auto peaks = peaksPer10Ms();
  EXPECT_FALSE(heard(peaks, 0, slice(firstDrop - std::min(firstDrop, kLag))))
      << "silent during the instructions";
  // The right sounds of the drops are over by then; the fanfare still sounds.
  EXPECT_TRUE(heard(peaks, slice(win + ms(600)), slice(win + ms(1000))))
      << "the win is heard after the last drop";
}

}  // namespace
}  // namespace lectern
