// Focus on a desktop: under Xvfb with a window manager (openbox), another program's window takes
// the keyboard focus from the book's window and gives it back, on every page of the sample book
// whose controller pauses on focus loss. The window's focus notices drive the book's application
// focus, as the program's loop does. While the focus is away the page is quiet and its paused
// clips stand still; when it returns, sounds and clips go on from where they stood: the sound
// recorded on the page equals the sound of the same page left alone, with the time away cut out.
// (Controllers that cut their feedback for good on a loss only have to go quiet.)
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/desktop.h"
#include "content/content_page.h"
#include "content/pause_list.h"
#include "runtime/backend/sdl_window.h"
#include "runtime/display/movie_clip.h"
#include "runtime/media/audio_format.h"
#include "runtime/media/null_audio_device.h"
#include "support/book_session.h"
#include "support/child_process.h"
#include "support/xvfb_display.h"

namespace lectern::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Stage frames (24 a second) of each stretch of a visit.
constexpr int kSettle = 12;  // after the page opens, and after its music is started
constexpr int kBefore = 24;  // listened to before the focus goes
constexpr int kAway = 24;    // the focus is away
constexpr int kAfter = 48;   // listened to after it returns

// The content pages of the application folder, by name.
std::vector<std::string> contentPages() {
  std::vector<std::string> pages;
  for (const auto& entry : fs::directory_iterator(fs::path(LECTERN_APP_DIR) / "page"))
    if (entry.path().extension() == ".lmod") pages.push_back(entry.path().stem().string());
  std::sort(pages.begin(), pages.end());
  return pages;
}

// The loudness of each 10 ms of an interleaved stereo record.
std::vector<float> loudness(const std::vector<float>& samples, std::size_t from, std::size_t to) {
  const std::size_t per = rt::kSampleRate / 100 * rt::kOutputChannels;
  std::vector<float> out;
  for (std::size_t at = from * rt::kOutputChannels; at + per <= to * rt::kOutputChannels;
       at += per) {
    double sum = 0;
    for (std::size_t i = at; i < at + per; ++i) sum += samples[i] * samples[i];
    out.push_back(static_cast<float>(std::sqrt(sum / per)));
  }
  return out;
}

bool quiet(const std::vector<float>& levels) {
  return std::all_of(levels.begin(), levels.end(), [](float l) { return l < 0.002f; });
}

// Two stretches sound alike: each 10 ms as loud as the other's, give or take a little (a
// resumed sound may start a sample or so apart).
bool alike(const std::vector<float>& a, const std::vector<float>& b, std::string& where) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (std::abs(a[i] - b[i]) > 0.01f + 0.15f * std::max(a[i], b[i])) {
      where = "at " + std::to_string(i * 10) + " ms: " + std::to_string(a[i]) + " against " +
              std::to_string(b[i]);
      return false;
    }
  }
  return true;
}

// Controllers whose feedback the loss of focus cuts for good: their pages go quiet and stay so.
bool cutsOnFocusLoss(const std::string& controller) {
  for (const char* cls :
       {"Custom3", "Custom6", "Custom7", "Custom8", "Custom9", "Custom10", "Custom11"})
    if (controller == cls) return true;
  return false;
}

using Clips = std::map<std::shared_ptr<const rt::MovieClip>, int>;

// The clips under `root` that are playing, with their frames.
void playingClips(const std::shared_ptr<const rt::DisplayObject>& root, Clips& out) {
  if (auto clip = std::dynamic_pointer_cast<const rt::MovieClip>(root); clip && clip->isPlaying())
    out[clip] = clip->currentFrame();
  if (const auto* box = dynamic_cast<const rt::Container*>(root.get()))
    for (const auto& child : box->children()) playingClips(child, out);
}

// What one visit of a page heard and saw.
struct Visit {
  std::vector<float> samples;
  std::size_t lost = 0, returned = 0;  // the record's frames when the focus went and came back
  std::vector<std::string> clipFaults;
};

class FocusDesktopTest : public test::BookSessionTest {
 protected:
  FocusDesktopTest() : BookSessionTest(options()) {}
  static test::BookSessionOptions options() {
    test::BookSessionOptions o;
    o.documents = "focus_desktop_documents";
    o.timelineSounds = true;
    o.loadFrames = 3;
    return o;
  }

  void SetUp() override {
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "xmessage"})
      if (findProgram(tool).empty()) GTEST_SKIP() << tool << " is not installed";
    display_ = XvfbDisplay::start(1280, 720);
    ASSERT_TRUE(display_) << "Xvfb did not start";
    setenv("DISPLAY", display_->name().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_RENDER_DRIVER", "software", 1);
    scratch_ = fs::path(LECTERN_BUILD_DIR) / "focus_desktop";
    fs::create_directories(scratch_ / "home");
    desk_.emplace(display_->name(), scratch_, rt::ExactFit{800, 600, 1280, 720});
    openbox_ = startWindowManager(display_->name(), scratch_);
    ASSERT_TRUE(openbox_) << "openbox did not take the display";

    std::string error;
    window_ = rt::SdlWindow::open("lectern", error);
    ASSERT_TRUE(window_) << error;
    std::vector<std::uint8_t> white(
        static_cast<std::size_t>(window_->width()) * window_->height() * 4, 0xff);
    window_->present(white.data(), window_->width() * 4);
    ASSERT_TRUE(pollUntil([&] { return !(bookWindow_ = findWindow("^lectern$")).empty(); }, 10s));

    ChildProcess::Setup other;
    other.argv = {
        findProgram("xmessage"),         "-title", "another program", "-geometry", "+40+40",
        "Another program has the focus."};
    other.env = {{"DISPLAY", display_->name()}};
    other.stderrFile = "/dev/null";
    other_ = std::make_unique<ChildProcess>(other);
    ASSERT_TRUE(other_->started());
    ASSERT_TRUE(
        pollUntil([&] { return !(otherWindow_ = findWindow("^another program$")).empty(); }, 10s));
    // The book's window starts with the focus, as a program just started does.
    ASSERT_TRUE(giveFocus(bookWindow_, rt::WindowEvent::Kind::FocusGained));

    BookSessionTest::SetUp();
  }

  void TearDown() override {
    BookSessionTest::TearDown();
    other_.reset();
    window_.reset();
    openbox_.reset();
    display_.reset();
    unsetenv("DISPLAY");
    unsetenv("SDL_RENDER_DRIVER");
  }

  std::optional<std::string> xdo(const std::vector<std::string>& args) const {
    return desk_->xdo(args);
  }
  // The first visible window whose title matches, or "".
  std::string findWindow(const std::string& title) const {
    const auto ids = xdo({"search", "--onlyvisible", "--name", title});
    if (!ids || ids->empty()) return "";
    return ids->substr(0, ids->find('\n'));
  }
  // Activates `window` through the window manager and waits for the book's window to report
  // `expected`; every other event of the window is passed over.
  bool giveFocus(const std::string& window, rt::WindowEvent::Kind expected) {
    if (!xdo({"windowactivate", "--sync", window})) return false;
    for (auto end = std::chrono::steady_clock::now() + 10s;
         std::chrono::steady_clock::now() < end;) {
      rt::WindowEvent e;
      if (window_->nextEvent(50, e) && e.kind == expected) return true;
    }
    return false;
  }

  // Opens the content page 5-D-S-N the way its buttons lead there: chapter D, section S,
  // content N.
  void open(const std::string& name) {
    const std::string chapter = "dir" + name.substr(2, 1);
    const std::string section = "section" + name.substr(4, 1);
    const std::string content = "content" + name.substr(6);
    changePages({chapter.c_str(), section.c_str(), content.c_str()});
  }

  // One visit of the page: settled, then listened to; with `away`, the focus goes to the other
  // program's window for a while in the middle.
  Visit visit(const std::string& name, bool away) {
    Visit v;
    open(name);
    t.frames(kSettle);
    // Pages whose music waits for a press are started as a child would start them.
    for (const char* button : {"btn_play", "btn_Sound", "btn_sound"})
      if (page()->childByName(button)) t.clickNamed(button);
    t.frames(kSettle);
    auto& device = dynamic_cast<rt::NullAudioDevice&>(sounds.device());
    device.sync();
    device.clearCaptured();
    device.startCapture();
    t.frames(kBefore);
    device.sync();
    v.lost = device.captured().size() / rt::kOutputChannels;
    if (away) {
      Clips before, during, after;
      playingClips(page()->shared_from_this(), before);
      EXPECT_TRUE(giveFocus(otherWindow_, rt::WindowEvent::Kind::FocusLost)) << name;
      t.deactivate();
      t.frames(kAway);
      playingClips(page()->shared_from_this(), during);
      device.sync();
      v.returned = device.captured().size() / rt::kOutputChannels;
      EXPECT_TRUE(giveFocus(bookWindow_, rt::WindowEvent::Kind::FocusGained)) << name;
      t.activate();
      t.frames(1);
      playingClips(page()->shared_from_this(), after);
      // A clip that stood still while the focus was away goes on from its frame (one that its
      // parent's timeline has taken off the page meanwhile is gone for good).
      for (const auto& [clip, frame] : before) {
        if (!clip->stage() || during.count(clip) || clip->currentFrame() == frame + 1 + kAway)
          continue;
        const auto resumed = after.find(clip);
        if (resumed == after.end() || std::abs(resumed->second - frame) > 1)
          v.clipFaults.push_back(clip->name() + " stood at frame " + std::to_string(frame) +
                                 ", is now at " + std::to_string(clip->currentFrame()) +
                                 (resumed == after.end() ? " and stopped" : ""));
      }
      t.frames(kAfter - 1);
    } else {
      t.frames(kAfter);
    }
    device.sync();
    device.stopCapture();
    v.samples = device.captured();
    device.clearCaptured();
    changePages({"HomePage"});
    return v;
  }

  std::unique_ptr<XvfbDisplay> display_;
  fs::path scratch_;
  std::optional<Desktop> desk_;
  std::unique_ptr<ChildProcess> openbox_, other_;
  std::unique_ptr<rt::SdlWindow> window_;
  std::string bookWindow_, otherWindow_;
  LeakCheckPause leaks_;
};

TEST_F(FocusDesktopTest, PausedPagesGoQuietAndGoOnWhereTheyWere) {
  int paused = 0, heard = 0;
  for (const std::string& name : contentPages()) {
    open(name);
    const std::string controller = page() ? page()->controllerClass() : "";
    changePages({"HomePage"});
    if (!content::onPauseList(controller)) continue;
    ++paused;
    SCOPED_TRACE(name + " (" + controller + ")");
    t.logs().clear();
    const Visit alone = visit(name, false);
    const Visit left = visit(name, true);
    for (const std::string& line : t.logs().lines())
      EXPECT_NE(line.rfind("Error", 0), 0u) << name << ": " << line;
    for (const std::string& fault : left.clipFaults) ADD_FAILURE() << name << ": " << fault;

    const auto aloneBefore = loudness(alone.samples, 0, alone.lost);
    const auto leftBefore = loudness(left.samples, 0, left.lost);
    std::string where;
    ASSERT_TRUE(alike(aloneBefore, leftBefore, where))
        << name << ": the page does not sound the same on each visit, " << where;
    const bool sounding = !quiet(std::vector<float>(
        aloneBefore.end() - std::min<std::ptrdiff_t>(10, aloneBefore.size()), aloneBefore.end()));
    if (sounding) ++heard;
    // Quiet while away (the first 10 ms may still carry what was mixed before the loss).
    auto whileAway = loudness(left.samples, left.lost, left.returned);
    if (!whileAway.empty()) whileAway.erase(whileAway.begin());
    EXPECT_TRUE(quiet(whileAway)) << name << ": sound while the focus was away";
    if (cutsOnFocusLoss(controller)) continue;
    // After the return: what the page left alone played from the moment of the loss.
    const std::size_t after = left.samples.size() / rt::kOutputChannels - left.returned;
    const auto leftAfter = loudness(left.samples, left.returned, left.samples.size() / 2);
    const auto aloneAfter =
        loudness(alone.samples, alone.lost,
                 std::min(alone.samples.size() / rt::kOutputChannels, alone.lost + after));
    EXPECT_TRUE(alike(aloneAfter, leftAfter, where))
        << name << ": after the focus came back the page did not go on where it was, " << where;
  }
  EXPECT_GT(paused, 0) << "no page of a pause-list class in the book";
  EXPECT_GT(heard, 0) << "no paused page was sounding when the focus went";
}

}  // namespace
}  // namespace lectern::testing
