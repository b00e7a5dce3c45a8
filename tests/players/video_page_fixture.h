#pragma once
// A video page on the headless stage as the shell shows it (loaded from its module bytes by a
// holder whose parent is the shell), with test videos written once into the video folder of a
// base folder that the path rules use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "content/content_fixture.h"
#include "content/content_page.h"
#include "players/movie_player.h"
#include "runtime/media/module_sound_decoder.h"
#include "runtime/media/null_audio_device.h"
#include "runtime/media/sound_data.h"
#include "runtime/media/sound_system.h"
#include "runtime/media/video_sample.h"
#include "runtime/module/module_pack.h"
#include "runtime/module/module_sounds.h"
#include "shell/resolve_path.h"
#include "support/build_kinds.h"
#include "support/need.h"
#include "support/test_stage.h"

namespace lectern::players::testing {

// What the page's art carries beyond the bar.
struct VideoArt {
  std::string loadItem = "long.mp4";
  std::string kind;  // the videoKind option
  bool explain = false;
  bool maxBg = false;
  bool block = false;
  bool selector = false;
  bool bar = true;  // false: a page without its control bar
  double holderX = 80, holderY = 120;

  VideoArt& load(std::string item) { return loadItem = std::move(item), *this; }
  VideoArt& ofKind(std::string k) { return kind = std::move(k), *this; }
  VideoArt& withExplain() { return explain = true, *this; }
  VideoArt& withMaxBg() { return maxBg = true, *this; }
  VideoArt& withBlock() { return block = true, *this; }
  VideoArt& withSelector() { return selector = true, *this; }
  VideoArt& withoutBar() { return bar = false, *this; }
  VideoArt& holderAt(double x, double y) { return holderX = x, holderY = y, *this; }
};

// Page bar at y 500: knob at x 300.6 over a fill 305 wide (range 300 .. 600), the pop-up at
// (700, 530). maxBar at (300, 530) with its knob at x -246 over a fill 521 wide (range -246 ..
// 280), its pop-up at (400, 30). Holder box 400 x 200 at (80, 120) unless placed elsewhere.
inline std::string videoPageXml(const VideoArt& art) {
  auto num = [](double v) { return std::to_string(v); };
  auto button = [&](const std::string& name, double x, double y) {
    return "<button name=\"" + name + "\" x=\"" + num(x) + "\" y=\"" + num(y) +
           "\"><up><shape fill=\"#336699\" rect=\"0 0 40 24\"/></up></button>";
  };
  auto clip = [&](const std::string& name, double x, double y, const std::string& body,
                  int length = 1) {
    return "<clip name=\"" + name + "\" x=\"" + num(x) + "\" y=\"" + num(y) + "\" length=\"" +
           std::to_string(length) + "\">" + body + "<stop/></clip>";
  };
  auto bar = [&](bool full) {
    const double knobX = full ? -246 : 300.6, fillX = full ? -246 : 300;
    const double fillW = full ? 521 : 305, y0 = full ? 0 : 500;
    std::string s =
        button("btn_play", 10, y0 + 40) + button("btn_pause", 60, y0 + 40) +
        button("btn_stop", 110, y0 + 40) +
        clip("btn_timeline", knobX, y0, "<shape rect=\"-5 -8 10 16\"/>") +
        clip("mc_timebar", fillX, y0 + 20, "<shape rect=\"0 0 " + num(fillW) + " 6\"/>", 30) +
        clip("btn_volume", full ? 400 : 700, y0 + 30,
             button("btn_vol", 0, 0) +
                 "<clip name=\"slideBar\" frames=\"2\" x=\"60\"><shape "
                 "rect=\"0 -100 6 72\"/><stop/></clip>"
                 "<clip name=\"volSlider\" frames=\"2\" x=\"0\"><shape "
                 "rect=\"0 -4 16 8\"/><stop/></clip>",
             2);
    if (full) s += button("btn_min", 160, 40);
    return s;
  };
  std::string lib;
  if (art.explain) lib += "<sound id=\"sound_explain\" src=\"sounds/explain.ogg\"/>";
  // The paper: pointer moves over the page reach it.
  std::string body = "<shape fill=\"#fdf6e3\" rect=\"0 0 800 600\"/>";
  body +=
      clip("mc_ani", art.holderX, art.holderY, "<shape fill=\"#eeeeee\" rect=\"0 0 400 200\"/>");
  if (art.block)
    body += clip("mc_block", 80, 120, "<shape fill=\"#000000\" rect=\"0 0 400 200\"/>");
  if (art.maxBg) body += clip("maxBg", 0, 0, "<shape rect=\"0 0 800 600\"/>");
  if (art.bar) {
    body += bar(false);
    body += "<clip name=\"maxBar\" x=\"300\" y=\"530\">" + bar(true) + "</clip>";
    body += button("btn_max", 640, 560);
  }
  if (art.selector)
    for (const char* n : {"btn_one", "btn_two"})
      body += clip(n, n[4] == 'o' ? 520 : 570, 140, "<shape rect=\"0 0 40 30\"/>", 2);
  body += "<text name=\"loadTxt\" visible=\"false\">" + art.loadItem + "</text>";
  body += "<text name=\"attributeTxt\" visible=\"false\">loadVideo</text>";
  std::string options = "<options form=\"C\"";
  if (!art.kind.empty()) options += " videoKind=\"" + art.kind + "\"";
  options += "/>";
  return "<module class=\"ContentPage\" width=\"800\" height=\"600\" fps=\"24\">" + options +
         "<library>" + lib + "</library>" + body + "</module>";
}

inline rt::module::Bytes packVideoPage(const std::string& xml) {
  const std::filesystem::path sounds = std::filesystem::path(LECTERN_TEST_DATA_DIR) / "sounds";
  auto result = rt::module::packModule(
      xml, "module.xml", [&](const std::string& rel) -> std::optional<rt::module::Bytes> {
        if (rel != "sounds/explain.ogg") return std::nullopt;
        std::ifstream in(sounds / "tone_mono_22k.ogg", std::ios::binary);
        return rt::module::Bytes((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
      });
  EXPECT_TRUE(result.errors.empty()) << (result.errors.empty() ? "" : result.errors.front());
  return result.bytes.value_or(rt::module::Bytes{});
}

// The shell with a book code of the test's choosing.
class CodedShell : public content::testing::FakeShell {
 public:
  const std::string& xmlName() const override { return code; }
  std::string code = "marn5";
};

class VideoPageTest : public ::testing::Test {
 protected:
  static constexpr double kLong = 30;   // long.mp4: 30 pictures at 1 fps
  static constexpr double kShort = 3;   // short.mp4 and third.mp4: 30 pictures at 10 fps
  static constexpr double kSecond = 2;  // second.mp4: 20 pictures at 10 fps
  // Also tone.mp4, 3 s of sound without pictures, and broken.mp4, the first half of short.mp4.

  static std::filesystem::path base() {
    return std::filesystem::path(LECTERN_BUILD_DIR) / "video_player_test_base";
  }
  static void SetUpTestSuite() {
    std::filesystem::remove_all(base());
    std::filesystem::create_directories(base() / "video");
    rt::testing::SampleVideo sample;
    sample.sound = false;
    sample.fps = 1;
    rt::testing::writeSampleVideo(base() / "video" / "long.mp4", sample);
    sample.fps = 10;
    rt::testing::writeSampleVideo(base() / "video" / "short.mp4", sample);
    rt::testing::writeSampleVideo(base() / "video" / "third.mp4", sample);
    sample.frames = 20;
    rt::testing::writeSampleVideo(base() / "video" / "second.mp4", sample);
    rt::testing::SampleVideo tone;
    tone.pictures = false;
    rt::testing::writeSampleVideo(base() / "video" / "tone.mp4", tone);
    // A copy cut off half-way, as an unfinished download leaves it.
    std::ifstream in(base() / "video" / "short.mp4", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(base() / "video" / "broken.mp4", std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(base()); }

  test::TestStage t;
  rt::SoundSystem sounds{std::make_unique<rt::NullAudioDevice>(t.loop())};
  std::shared_ptr<CodedShell> shell = rt::make<CodedShell>();
  std::shared_ptr<rt::Loader> holder = rt::make<rt::Loader>();

  void SetUp() override {
    shell::ResolvePath::configure(base(), {}, test::desktopBuild());
    rt::installModuleSoundDecoder();
    t.stage().addChild(shell);
    shell->addChild(holder);
  }
  void TearDown() override {
    rt::setModuleSoundDecoder(nullptr);
    holder->unloadAndStop();
    holder.reset();
  }

  // Loads the page; the stream opens its file within the frames that follow.
  void open(const VideoArt& art) {
    holder->loadBytes(packVideoPage(videoPageXml(art)));
    t.frames(3);
  }
  content::ContentPage* page() {
    return dynamic_cast<content::ContentPage*>(holder->content().get());
  }
  MoviePlayer* player() {
    return page() ? dynamic_cast<MoviePlayer*>(page()->controller()) : nullptr;
  }
  rt::VideoStream& stream() { return *player()->stream(); }
  double time() { return stream().time(); }
  rt::MovieClip* clip(std::string_view path) {
    return test::need(dynamic_cast<rt::MovieClip*>(t.find(path)), path);
  }
  rt::DisplayObject* control(std::string_view path) { return test::need(t.find(path), path); }
  std::filesystem::path video(const char* name) { return base() / "video" / name; }
  // Presses at the centre of a control and releases there.
  void tap(std::string_view path) {
    ASSERT_TRUE(t.pressNamed(path)) << path;
    t.releaseNamed(path);
  }
  // Leaves the page as the shell does: its module is unloaded.
  void leave() {
    holder->unloadAndStop();
    t.frames(1);
  }
};

}  // namespace lectern::players::testing
