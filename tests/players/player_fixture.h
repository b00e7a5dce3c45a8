#pragma once
// An animation page on the headless stage as the shell shows it (loaded from its module bytes
// by a holder whose parent is the shell), with movies written as module files into a folder of
// their own that the path rules use as the base folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "content/content_fixture.h"
#include "content/content_page.h"
#include "players/swf_player.h"
#include "runtime/media/module_sound_decoder.h"
#include "runtime/media/null_audio_device.h"
#include "runtime/media/sound_data.h"
#include "runtime/media/sound_system.h"
#include "runtime/module/module_pack.h"
#include "runtime/module/module_sounds.h"
#include "runtime/platform/file_io.h"
#include "shell/resolve_path.h"
#include "support/build_kinds.h"
#include "support/need.h"
#include "support/test_stage.h"

namespace lectern::players::testing {

// What the page's art carries beyond the bar.
struct PageArt {
  std::string loadItem = "hundred";
  std::string kind;  // the swfKind option
  bool explain = false;
  bool maxBg = false;
  bool selector = false;
  bool instruments = false;
  bool sectionButtons = false;
  bool bar = true;  // false: a page without its control bar

  // The setters assign, then yield *this through the comma operator, so options chain on a
  // temporary: PageArt().load("wide").withMaxBg(). The returned reference dies with that temporary
  // at the end of the full expression; copy it to keep it.
  PageArt& load(std::string item) { return loadItem = std::move(item), *this; }
  PageArt& ofKind(std::string k) { return kind = std::move(k), *this; }
  PageArt& withExplain() { return explain = true, *this; }
  PageArt& withMaxBg(bool on = true) { return maxBg = on, *this; }
  PageArt& withSelector() { return selector = true, *this; }
  PageArt& withInstruments() { return instruments = true, *this; }
  PageArt& withSectionButtons() { return sectionButtons = true, *this; }
  PageArt& withoutBar() { return bar = false, *this; }
};

// Page bar at y 500: knob at x 300.6 over a fill 310 wide (range 300 .. 600), the pop-up at
// (700, 530). maxBar at y 530 with its knob at x 100 over a fill 500 wide (range 100 .. 600).
// Holder box 640 x 360 at (80, 120).
inline std::string pageXml(const PageArt& art) {
  auto button = [](const std::string& name, double x, double y) {
    return "<button name=\"" + name + "\" x=\"" + std::to_string(x) + "\" y=\"" +
           std::to_string(y) + "\"><up><shape fill=\"#336699\" rect=\"0 0 40 24\"/></up></button>";
  };
  // The trailing stop holds a clip on its first frame, so a frame number read later was set by the
  // player and not by the clip running on.
  auto clip = [](const std::string& name, double x, double y, const std::string& body,
                 int length = 1) {
    return "<clip name=\"" + name + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\" length=\"" + std::to_string(length) + "\">" + body + "<stop/></clip>";
  };
  auto bar = [&](bool full) {
    // The knob's 300.6 is deliberately fractional: the start test expects the range to begin at
    // exactly 300. In the full bar y0 is 0 because its parts are placed relative to maxBar, which
    // itself sits at y 530.
    const double knobX = full ? 100 : 300.6, fillX = full ? 100 : 300;
    const double fillW = full ? 500 : 310, y0 = full ? 0 : 500;
    // The time bar has 30 frames to show progress. The volume pop-up has two: btn_vol is on both,
    // while slideBar and volSlider exist on frame 2 alone, so a test must open the pop-up before
    // it can find them. The track spans y -100 to -28, 72 units.
    std::string s = button("btn_play", 10, y0) + button("btn_pause", 60, y0) +
                    button("btn_stop", 110, y0) +
                    clip("btn_timeline", knobX, y0, "<shape rect=\"-5 -8 10 16\"/>") +
                    clip("mc_timebar", fillX, y0 + 20,
                         "<shape rect=\"0 0 " + std::to_string(fillW) + " 6\"/>", 30) +
                    clip("btn_volume", 700, y0 + 30,
                         button("btn_vol", 0, 0) +
                             "<clip name=\"slideBar\" frames=\"2\" x=\"60\"><shape "
                             "rect=\"0 -100 6 72\"/><stop/></clip>"
                             "<clip name=\"volSlider\" frames=\"2\" x=\"0\"><shape "
                             "rect=\"0 -4 16 8\"/><stop/></clip>",
                         2);
    if (full) s += button("btn_min", 160, 0);
    // Both bars get their own pair. The fifth letter tells the names apart, 'p' for
    // btn_prevSection at 560 and 'n' for btn_nextSection at 610. Of the three frames, the tests
    // read 1 as enabled and 3 as disabled.
    if (art.sectionButtons)
      for (const char* n : {"btn_prevSection", "btn_nextSection"})
        s += clip(n, n[4] == 'p' ? 560 : 610, y0 - 40, "<shape rect=\"0 0 40 30\"/>", 3);
    return s;
  };
  std::string lib;
  if (art.explain) lib += "<sound id=\"sound_explain\" src=\"sounds/explain.ogg\"/>";
  // Only music_1 gets a sound, although two instrument buttons are drawn below; music2 is there to
  // reach the missing-sound line.
  if (art.instruments) lib += "<sound id=\"music_1\" src=\"sounds/explain.ogg\"/>";
  // The paper: pointer moves over the page reach it.
  std::string body = "<shape fill=\"#fdf6e3\" rect=\"0 0 800 600\"/>";
  body += clip("mc_ani", 80, 120, "<shape fill=\"#eeeeee\" rect=\"0 0 640 360\"/>");
  if (art.maxBg) body += clip("maxBg", 0, 0, "<shape rect=\"0 0 800 600\"/>");
  if (art.bar) {
    body += bar(false);
    body += "<clip name=\"maxBar\" x=\"0\" y=\"530\">" + bar(true) + "</clip>";
    body += button("btn_max", 640, 560);
  }
  if (art.selector)
    for (const char* n : {"btn_one", "btn_two"})
      body += clip(n, n[4] == 'o' ? 20 : 70, 60, "<shape rect=\"0 0 40 30\"/>", 2);
  if (art.instruments) {
    body += clip("music1", 200, 60, "<shape rect=\"0 0 40 30\"/>", 2);
    body += clip("music2", 250, 60, "<shape rect=\"0 0 40 30\"/>", 2);
  }
  // The item goes into the XML unescaped, so it must hold no markup characters. An underscore
  // names two movies: "hundred_wide" gives the selector the files hundred and wide.
  body += "<text name=\"loadTxt\" visible=\"false\">" + art.loadItem + "</text>";
  body += "<text name=\"attributeTxt\" visible=\"false\">loadSwf</text>";
  std::string options = "<options form=\"C\"";
  if (!art.kind.empty()) options += " swfKind=\"" + art.kind + "\"";
  options += "/>";
  return "<module class=\"ContentPage\" width=\"800\" height=\"600\" fps=\"24\">" + options +
         "<library>" + lib + "</library>" + body + "</module>";
}

// Sections are written as starts, a bar, then ends: "1 50|49 100" makes sections 1 to 49 and 50 to
// 100. The bar is required, as without it both properties would receive the whole string. An empty
// string leaves both properties out, giving a movie without sections.
inline std::string movieXml(int frames, double w, double h, const std::string& sections = "") {
  std::string props;
  if (!sections.empty()) {
    const std::size_t bar = sections.find('|');
    props = "<prop name=\"startFrameAry\" numbers=\"" + sections.substr(0, bar) +
            "\"/><prop name=\"endFrameAry\" numbers=\"" + sections.substr(bar + 1) + "\"/>";
  }
  return "<module width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
         "\" length=\"" + std::to_string(frames) + "\">" + props +
         "<shape fill=\"#88aaff\" rect=\"0 0 " + std::to_string(w) + " " + std::to_string(h) +
         "\"/></module>";
}

// Resolves one resource name, sounds/explain.ogg, to the shared test tone and refuses others.
// Packing errors are reported with EXPECT because a function returning a value cannot use ASSERT;
// the caller then gets empty bytes and goes on.
inline rt::module::Bytes pack(const std::string& xml) {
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

class PlayerTest : public ::testing::Test {
 protected:
  // Declared before the sound system, whose null device is built on this stage's loop; reverse
  // destruction lets the device go first.
  test::TestStage t;
  rt::SoundSystem sounds{std::make_unique<rt::NullAudioDevice>(t.loop())};
  std::shared_ptr<content::testing::FakeShell> shell = rt::make<content::testing::FakeShell>();
  std::shared_ptr<rt::Loader> holder = rt::make<rt::Loader>();
  std::filesystem::path base;

  void SetUp() override {
    // A folder per test name keeps tests that run at the same time from deleting each other's
    // movies. It is emptied first in case an earlier run stopped before TearDown.
    base = std::filesystem::path(LECTERN_BUILD_DIR) / "players_test_base" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base / "swf");
    shell::ResolvePath::configure(base, {}, test::desktopBuild());
    rt::installModuleSoundDecoder();
    writeMovie("hundred", movieXml(100, 800, 600));
    writeMovie("sections", movieXml(100, 800, 600, "1 50|49 100"));
    writeMovie("single", movieXml(40, 800, 600, "1|40"));
    writeMovie("wide", movieXml(10, 640, 400));
    writeMovie("small", movieXml(20, 550, 400));
    t.stage().addChild(shell);
    shell->addChild(holder);
  }
  void TearDown() override {
    // The decoder is process-wide state installed by SetUp, so it is taken out again before the
    // next test.
    rt::setModuleSoundDecoder(nullptr);
    holder.reset();
    std::filesystem::remove_all(base);
  }

  // The file name is used as given, without an extension, because the player is expected to ask
  // for exactly base/swf/name. Needs SetUp's folder to exist.
  void writeMovie(const std::string& name, const std::string& xml) {
    const auto bytes = pack(xml);
    std::ofstream out(base / "swf" / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }

  // Runs `check` as soon as the page is up, its player started and its movie still loading.
  template <class F>
  void openAndCatchTheLoad(const PageArt& art, F check) {
    // Attached before loadBytes so the completion cannot be missed. The check runs inside the
    // event's dispatch, where a fatal assertion leaves just the check; callers set a flag on its
    // last line to prove it ran through.
    holder->on(rt::Event::kComplete, [check](rt::Event&) { check(); });
    holder->loadBytes(pack(pageXml(art)));
    t.frames(2);
  }
  // Loads the page; its player starts and its movie completes within the two frames.
  void open(const PageArt& art) {
    holder->loadBytes(pack(pageXml(art)));
    t.frames(2);
  }
  content::ContentPage* page() {
    return dynamic_cast<content::ContentPage*>(holder->content().get());
  }
  // Null both when no content page is loaded and when the page's controller is of another class,
  // so tests assert on it before use.
  SwfPlayer* player() { return page() ? dynamic_cast<SwfPlayer*>(page()->controller()) : nullptr; }
  rt::MovieClip* clip(std::string_view path) {
    return test::need(dynamic_cast<rt::MovieClip*>(t.find(path)), path);
  }
  rt::DisplayObject* control(std::string_view path) { return test::need(t.find(path), path); }
  rt::MovieClip* movie() {
    return test::need(test::need(player(), "the player")->movie(), "the movie");
  }
  int movieFrame() { return movie()->currentFrame(); }
  // Presses at the centre of a control and releases there.
  void tap(std::string_view path) {
    // A fatal failure here returns from tap alone; the calling test carries on with its next line.
    ASSERT_TRUE(t.pressNamed(path)) << path;
    t.releaseNamed(path);
  }
  // Leaves the page as the shell does: its module is unloaded.
  void leave() {
    // Unloading ends the player, which hands its volume back to the shell. A test that opens
    // several pages calls this between them, since the holder is the same one.
    holder->unloadAndStop();
    t.frames(1);
  }
};

}  // namespace lectern::players::testing
