/*
 * Turns a short description of a photo page into module XML, packs it to bytes and loads it into a
 * holder inside a fake shell, so the real viewer runs as the page's controller. A test changes a
 * PhotoPage and calls open, which goes through pageXml and pack; the helpers then find clips by
 * path on the stage. Page sounds share one generated tone, while movies are written as files under
 * a base folder of the test's own. SetUp must run first, because the path rules and the sound
 * decoder are settings outside the fixture object.
 */
#pragma once
// A photo page on the headless stage as the shell shows it (loaded from its module bytes by a
// holder whose parent is the shell), with its media file written under the base folder that the
// path rules use: movies under swf/, videos under video/.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "content/content_fixture.h"
#include "content/content_page.h"
#include "photo/photo_viewer.h"
#include "runtime/display/movie_clip.h"
#include "runtime/media/module_sound_decoder.h"
#include "runtime/media/null_audio_device.h"
#include "runtime/media/sound_channel.h"
#include "runtime/media/sound_data.h"
#include "runtime/media/sound_system.h"
#include "runtime/module/module_pack.h"
#include "runtime/module/module_sounds.h"
#include "shell/resolve_path.h"
#include "support/build_kinds.h"
#include "support/need.h"
#include "support/test_stage.h"

namespace lectern::photo::testing {

// A mono 16-bit WAV of a quiet tone, `ms` long.
inline rt::module::Bytes toneWav(int ms) {
  const std::uint32_t rate = 22050;
  // For 3000 ms this gives 66150 samples, or 132300 bytes of data. The product is taken in 32
  // bits, so `ms` has to stay below about 194 seconds and must not be negative.
  const std::uint32_t samples = rate * static_cast<std::uint32_t>(ms) / 1000;
  rt::module::Bytes b;
  // WAV numbers are stored low byte first; shifting gives that order on any host.
  auto u32 = [&b](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&b](std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  auto tag = [&b](const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
  };
  tag("RIFF");
  // The size counts what follows this field: 36 more header bytes and the samples at two bytes
  // each, so 132336 for 3000 ms.
  u32(36 + samples * 2);
  tag("WAVE");
  tag("fmt ");
  // The 16 bytes of the format block: PCM, one channel, the rate, 44100 bytes a second, 2 bytes a
  // sample, 16 bits.
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  tag("data");
  u32(samples * 2);
  // The value goes through a signed type first, because converting a negative double straight to
  // unsigned is undefined. The peak of 1000 is far below the 16-bit limit of 32767.
  for (std::uint32_t i = 0; i < samples; ++i)
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(1000 * std::sin(i * 0.05))));
  return b;
}

// Long enough to be still sounding after a few frames: 72 frames at the page's 24 a second.
inline constexpr int kSoundMs = 3000;

// One photo's own clips, bottom to top, placed on its frame of photoFrame ("@" stands for it).
struct Photo {
  // Raw XML that is joined without escaping, so names must not contain quotes or markup
  // characters.
  std::string clips;

  // An ordinary clip of 10 frames, resting on frame 1 until something plays it.
  Photo& clip(const std::string& name, double x = 0) {
    clips += "<clip frames=\"@\" name=\"" + name + "\" x=\"" + std::to_string(x) +
             "\" length=\"10\"><shape fill=\"#c0d0e0\" rect=\"0 0 60 40\"/><stop/></clip>";
    return *this;
  }
  // A narration clip of `length` frames.
  Photo& vocal(int length = 6) {
    // Has no stop, unlike the other clips here, so it plays without being told to.
    clips += "<clip frames=\"@\" name=\"mc_vocal\" x=\"300\" length=\"" + std::to_string(length) +
             "\"><shape rect=\"0 0 20 20\"/></clip>";
    return *this;
  }
  // A placeholder (mc_movie or mc_ani) of the given placed size.
  Photo& placeholder(const std::string& name, double w, double h) {
    clips += "<clip frames=\"@\" name=\"" + name +
             "\" x=\"10\" y=\"10\" length=\"10\"><stop/><shape fill=\"#999999\" " + "rect=\"0 0 " +
             std::to_string(w) + " " + std::to_string(h) + "\"/></clip>";
    return *this;
  }
};

// The defaults give three empty photos and none of the optional controls, so a test sets only what
// it is about.
struct PhotoPage {
  std::vector<Photo> photos{Photo{}, Photo{}, Photo{}};
  std::string edition;  // the photoEdition option; empty: none
  // Matches the movie that SetUp writes; another name needs its own writeMovie call before the
  // page is opened.
  std::string loadItem = "movie.lmod";
  bool explain = false;
  std::vector<int> photoSounds;  // k of every image_sound_k in the library
  bool btnSound = false;         // btn_Sound
  bool btnSoundLower = false;    // btn_sound
  std::string autoText;          // "" : no field
  bool turnStop = false;
  bool overlay = false;  // btn_ani with the page's mc_ani
  bool bgm2 = false;
  bool bgm = false;
  bool rightHidden = false;  // btn_right placed hidden

  // Replaces the whole list, so it has to come before clips are added to the photos. It returns a
  // reference to this object, so the result of a call on a temporary must be copied, not bound to
  // a reference.
  PhotoPage& of(int n) { return photos.assign(static_cast<std::size_t>(n), Photo{}), *this; }
};

inline std::string pageXml(const PhotoPage& p) {
  // `extra` goes inside the clip, after its shape, and `attrs` into the opening tag, so it needs a
  // leading space.
  auto clip = [](const std::string& name, double x, double y, int length,
                 const std::string& extra = "", const std::string& attrs = "") {
    return "<clip name=\"" + name + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\" length=\"" + std::to_string(length) + "\"" + attrs +
           "><shape fill=\"#336699\" rect=\"0 0 40 40\"/>" + extra + "</clip>";
  };
  std::string lib;
  if (p.explain) lib += "<sound id=\"sound_explain\" src=\"sounds/tone.wav\"/>";
  for (int k : p.photoSounds)
    lib += "<sound id=\"image_sound_" + std::to_string(k) + "\" src=\"sounds/tone.wav\"/>";
  std::string body = "<shape fill=\"#fdf6e3\" rect=\"0 0 800 600\"/>";
  std::string photoFrame;
  for (std::size_t i = 0; i < p.photos.size(); ++i) {
    const std::string k = std::to_string(i + 1);
    photoFrame += "<shape frames=\"" + k + "\" fill=\"#ffffff\" rect=\"0 0 600 400\"/>";
    std::string c = p.photos[i].clips;
    // The "@" is the ninth character of the match, hence the offset of 8. For the second photo
    // frames="@" becomes frames="2", which no longer matches, so searching again from the same
    // place moves on and the loop ends.
    for (std::size_t at = c.find("frames=\"@\""); at != std::string::npos;
         at = c.find("frames=\"@\"", at))
      c.replace(at + 8, 1, k);
    photoFrame += c;
  }
  // One frame for each photo, stopped on the first, so that only the viewer turns it.
  body += "<clip name=\"photoFrame\" x=\"100\" y=\"100\" length=\"" +
          std::to_string(p.photos.size()) + "\">" + photoFrame + "<stop/></clip>";
  body += clip("btn_left", 20, 300, 2, "<stop/>");
  body += clip("btn_right", 740, 300, 2, "<stop/>", p.rightHidden ? " visible=\"false\"" : "");
  if (p.btnSound) body += clip("btn_Sound", 380, 530, 2, "<stop/>");
  if (p.btnSoundLower) body += clip("btn_sound", 380, 530, 2, "<stop/>");
  if (!p.autoText.empty()) body += "<text name=\"autoText\">" + p.autoText + "</text>";
  if (p.turnStop) body += "<text name=\"TurnStopText\">stop</text>";
  if (p.overlay) {
    // Runs without a stop, so that it reaches frame 10 and reports its end with overAni.
    body += clip("mc_ani", 200, 150, 10, "<dispatch frame=\"10\" event=\"overAni\"/>");
    body += clip("btn_ani", 300, 530, 2, "<stop/>");
  }
  if (p.bgm2) body += clip("bgm2", 0, 0, 5);
  if (p.bgm) body += clip("bgm", 0, 0, 5);
  // Hidden fields that carry the page's settings: the media file, and the controller that viewer()
  // later expects to find.
  body += "<text name=\"loadTxt\" visible=\"false\">" + p.loadItem + "</text>";
  body += "<text name=\"attributeTxt\" visible=\"false\">PhotoViewer</text>";
  std::string options = "<options form=\"C\"";
  // Left out when empty, so the page has no such option rather than an empty one.
  if (!p.edition.empty()) options += " photoEdition=\"" + p.edition + "\"";
  options += "/>";
  return "<module class=\"ContentPage\" width=\"800\" height=\"600\" fps=\"24\">" + options +
         "<library>" + lib + "</library>" + body + "</module>";
}

inline std::string movieXml(double w, double h, int frames = 20) {
  return "<module width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
         "\" length=\"" + std::to_string(frames) + "\"><shape fill=\"#88aaff\" rect=\"0 0 " +
         std::to_string(w) + " " + std::to_string(h) + "\"/></module>";
}

// The tone is the one source that can be resolved; any other path gives nothing. A packing error
// is recorded as a test failure, and the test goes on with whatever bytes there are, possibly
// none.
inline rt::module::Bytes pack(const std::string& xml) {
  auto result = rt::module::packModule(
      xml, "module.xml", [](const std::string& rel) -> std::optional<rt::module::Bytes> {
        if (rel != "sounds/tone.wav") return std::nullopt;
        return toneWav(kSoundMs);
      });
  EXPECT_TRUE(result.errors.empty()) << (result.errors.empty() ? "" : result.errors.front());
  return result.bytes.value_or(rt::module::Bytes{});
}

class PhotoTest : public ::testing::Test {
 protected:
  test::TestStage t;
  // Declared after the stage, because the audio device uses its loop; members are destroyed in
  // reverse order, so the loop outlives the device.
  rt::SoundSystem sounds{std::make_unique<rt::NullAudioDevice>(t.loop())};
  std::shared_ptr<content::testing::FakeShell> shell = rt::make<content::testing::FakeShell>();
  std::shared_ptr<rt::Loader> holder = rt::make<rt::Loader>();
  std::filesystem::path base;

  void SetUp() override {
    // A folder for each test name, so tests running at the same time do not delete each other's
    // files.
    base = std::filesystem::path(LECTERN_BUILD_DIR) / "photo_test_base" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Removes what an interrupted run may have left, since TearDown would not have been reached.
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base / "swf");
    std::filesystem::create_directories(base / "video");
    shell::ResolvePath::configure(base, {}, test::desktopBuild());
    rt::installModuleSoundDecoder();
    writeMovie("movie.lmod", movieXml(800, 600));
    t.stage().addChild(shell);
    shell->addChild(holder);
  }
  void TearDown() override {
    // The decoder is set outside the fixture object, so it is taken out again or it would stay in
    // place for later tests.
    rt::setModuleSoundDecoder(nullptr);
    holder.reset();
    std::filesystem::remove_all(base);
  }

  void writeMovie(const std::string& name, const std::string& xml) {
    const auto bytes = pack(xml);
    std::ofstream out(base / "swf" / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }

  // The two frames let the page load and its viewer start before the test looks at it.
  void open(const PhotoPage& page) {
    holder->loadBytes(pack(pageXml(page)));
    t.frames(2);
  }
  content::ContentPage* page() {
    return dynamic_cast<content::ContentPage*>(holder->content().get());
  }
  // Throws when there is no page or its controller is another type, so the test fails with a
  // message instead of using a null pointer. The viewer belongs to the page, so the reference must
  // not be kept past leave().
  PhotoViewer& viewer() {
    auto* v = page() ? dynamic_cast<PhotoViewer*>(page()->controller()) : nullptr;
    if (!v) throw std::runtime_error("no photo viewer");
    return *v;
  }
  rt::MovieClip* clip(std::string_view path) {
    return test::need(dynamic_cast<rt::MovieClip*>(t.find(path)), path);
  }
  rt::MovieClip& frame() { return *clip("photoFrame"); }
  // A missing object counts as not shown, so a false result does not prove that the object exists.
  bool shown(std::string_view path) { return t.find(path) && t.find(path)->visible(); }
  void tap(std::string_view path) {
    ASSERT_TRUE(t.pressNamed(path)) << path;
    t.releaseNamed(path);
  }
  // Presses an arrow and lets the photo's media settle.
  void step(std::string_view arrow) {
    tap(arrow);
    t.frames(2);
  }
  void leave() {
    holder->unloadAndStop();
    t.frames(1);
  }
  // Counts whole lines that are equal to the text, not lines that merely contain it.
  int count(std::string_view line) {
    int n = 0;
    for (const auto& l : t.logs().lines()) n += l == line;
    return n;
  }
};

}  // namespace lectern::photo::testing
