#pragma once
// An answer-and-draw page on the headless stage, placed as the shell places it, with art for
// every control (any of which a test can leave out), a library of stickers and sounds, and
// helpers to draw, read the page's children and read the controller's log lines.
//
// Layout (stage units): hitMc 100..700 x 50..450; the buttons in a column at x 720..780;
// the palette at the bottom left; penCursor and eraserCursor parked off the drawing area.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "answer_draw/ans_n_draw.h"
#include "content/content_fixture.h"
#include "content/content_page.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/shape.h"
#include "runtime/display/timeline_def.h"
#include "runtime/media/null_audio_device.h"
#include "runtime/media/sound_channel.h"
#include "runtime/media/sound_data.h"
#include "runtime/media/sound_system.h"
#include "runtime/module/library.h"
#include "support/test_stage.h"

namespace lectern::answer_draw::testing {

using Lines = std::vector<std::string>;

inline std::shared_ptr<const rt::SoundData> tone(const std::string& name, double ms) {
  const auto frames = static_cast<std::size_t>(rt::kSampleRate * ms / 1000);
  return std::make_shared<rt::SoundData>(std::vector<float>(frames * 2, 0.25f), name);
}

// A clip of `frames` frames named `name` at (x, y), painting a w by h box from its origin.
inline std::shared_ptr<rt::MovieClip> box(const std::string& name, double x, double y, double w,
                                          double h, int frames = 1,
                                          std::uint32_t colour = 0x336699) {
  auto def = std::make_shared<rt::TimelineDef>();
  def->frameCount = frames;
  auto clip = rt::make<rt::MovieClip>(def);
  clip->setName(name);
  clip->setPosition(x, y);
  rt::Graphics& g = clip->graphics();
  g.beginFill(colour);
  g.drawRect(0, 0, w, h);
  g.endFill();
  return clip;
}

class AnsDrawTest : public ::testing::Test {
 protected:
  test::TestStage t;
  rt::SoundSystem sounds{std::make_unique<rt::NullAudioDevice>(t.loop())};
  std::shared_ptr<rt::Library> library = std::make_shared<rt::Library>();
  std::shared_ptr<content::testing::FakeShell> shell = rt::make<content::testing::FakeShell>();
  std::shared_ptr<rt::Loader> holder = rt::make<rt::Loader>();
  std::shared_ptr<content::ContentPage> page;
  std::string attribute = "AnsNDraw";  // the page's activity kind
  int pageFrames = 1;                  // the page's own timeline

  static constexpr double kExplainMs = 2000, kReadMs = 3000, kGoodMs = 1000, kAnsMs = 800;
  static constexpr int kBgmFrames = 48;

  AnsDrawTest() {
    library->addClip("sticker01", [] {
      auto s = rt::make<rt::MovieClip>();
      rt::Graphics& g = s->graphics();
      g.beginFill(0xFFAA00);
      g.drawRect(-20, -20, 40, 40);
      g.endFill();
      return s;
    });
    library->addSound("sound_ans", tone("sound_ans", kAnsMs));
    library->addSound("sound_explain", tone("sound_explain", kExplainMs));
    library->addSound("sound_explain1", tone("sound_explain1", kReadMs));
    library->addSound("sound_good", tone("sound_good", kGoodMs));
  }

  void SetUp() override {
    t.stage().addChild(shell);
    shell->addChild(holder);
  }
  // The shell unloads the page that is shown: its controller ends with it.
  void TearDown() override {
    while (holder->numChildren() > 0) holder->removeChildAt(0);
    if (page && page->parent()) page->parent()->removeChild(page.get());
  }

  static std::shared_ptr<rt::MovieClip> penCursor() {
    auto pen = box("penCursor", -100, -100, 6, 6);
    auto mark = rt::make<rt::MovieClip>();
    mark->setName("clrMark");
    mark->setPosition(8, 8);
    pen->addChild(mark);
    auto tag = rt::make<rt::Shape>();
    tag->setName("_tagMc");
    rt::Graphics& g = tag->graphics();
    g.beginFill(0);
    g.drawRect(-1, -1, 2, 2);
    g.endFill();
    pen->addChild(tag);
    // A cursor sits on the pointer: it must let presses through to what lies under it.
    pen->setMouseEnabled(false);
    pen->setMouseChildren(false);
    return pen;
  }
  static std::shared_ptr<rt::MovieClip> eraserCursor() {
    auto c = box("eraserCursor", -100, -100, 10, 10);
    c->setMouseEnabled(false);
    return c;
  }
  static std::shared_ptr<rt::MovieClip> palette() {
    auto board = rt::make<rt::MovieClip>();
    board->setName("clrBoard");
    board->setPosition(10, 460);
    board->addChild(box("cBox_2", 0, 0, 30, 30, 1, 0xFF0000));
    board->addChild(box("cBox_11", 40, 0, 30, 30, 1, 0x00FF40));
    board->addChild(box("cBox_0", 80, 0, 30, 30, 1, 0xCCCCCC));
    return board;
  }

  // Every control, bottom to top, except those named in `without`.
  static std::vector<std::shared_ptr<rt::DisplayObject>> art(
      const std::set<std::string>& without = {}) {
    std::vector<std::shared_ptr<rt::DisplayObject>> all = {
        box("bg", 0, 0, 800, 600, 1, 0xF4F0E0),  // the sheet's art: presses on it reach the page
        box("hitMc", 100, 50, 600, 400, 1, 0xFFFFFF),
        box("brushBtn", 720, 60, 60, 40),
        box("eraserBtn", 720, 110, 60, 40),
        box("clearBtn", 720, 160, 60, 40),
        box("btn_up", 720, 210, 60, 40),
        box("btn_down", 720, 260, 60, 40),
        box("photo01", 720, 310, 60, 40),
        box("photo02", 720, 360, 60, 40),
        box("btn_ans", 720, 410, 60, 40, 2),
        box("btn_vol", 720, 460, 60, 40),
        box("goodBtn", 720, 510, 60, 40),
        palette(),
        box("ans", 300, 200, 100, 50, 1, 0xCC0000),
        box("sound_bgm", 0, 0, 5, 5, kBgmFrames),
        penCursor(),
        eraserCursor(),
    };
    // The answer button's art stops on its first frame.
    for (auto& c : all)
      if (c->name() == "btn_ans") static_cast<rt::MovieClip&>(*c).stop();
    std::vector<std::shared_ptr<rt::DisplayObject>> out;
    for (auto& c : all)
      if (!without.count(c->name())) out.push_back(c);
    return out;
  }

  // Builds the page with the children (after its hidden fields) and shows it.
  void show(std::vector<std::shared_ptr<rt::DisplayObject>> children,
            const std::string& edition = "", const std::string& loadTxt = "content41") {
    rt::ClassArgs args;
    args.options["form"] = "C";
    if (!edition.empty()) args.options["edition"] = edition;
    args.library = library;
    auto timeline = std::make_shared<rt::TimelineDef>();
    timeline->frameCount = pageFrames;
    args.timeline = timeline;
    page = rt::make<content::ContentPage>(args);
    auto field = [](const char* name, const std::string& text) {
      auto f = rt::make<rt::TextField>();
      f->setName(name);
      f->setText(text);
      return f;
    };
    page->addChild(field("loadTxt", loadTxt));
    page->addChild(field("attributeTxt", attribute));
    for (auto& c : children) page->addChild(c);
    holder->addChild(page);
  }
  void showFull(const std::string& edition = "") { show(art(), edition); }

  AnsNDraw& controller() {
    auto* c = dynamic_cast<AnsNDraw*>(page->controller());
    EXPECT_NE(c, nullptr);
    return *c;
  }
  rt::DisplayObject& named(const std::string& name) {
    auto c = page->childByName(name);
    EXPECT_NE(c, nullptr) << name;
    return *c;
  }
  rt::MovieClip& clipNamed(const std::string& name) {
    auto* c = dynamic_cast<rt::MovieClip*>(&named(name));
    EXPECT_NE(c, nullptr) << name;
    return *c;
  }
  // A press and release on the named control.
  void tap(const std::string& name) {
    rt::DisplayObject* at = t.pressNamed(name);
    ASSERT_NE(at, nullptr) << name;
    const rt::Point c = t.centreOf(*at);
    t.release(c.x, c.y);
  }
  // A drag from one stage point to another through a point between.
  void drag(double x0, double y0, double x1, double y1) {
    t.move(x0, y0);
    t.press(x0, y0);
    t.move((x0 + x1) / 2, (y0 + y1) / 2);
    t.move(x1, y1);
    t.release(x1, y1);
  }

  std::vector<std::shared_ptr<rt::DisplayObject>> drawn() const {
    std::vector<std::shared_ptr<rt::DisplayObject>> out;
    for (const auto& c : page->children())
      if (c->name() == "dmc" || c->name().starts_with("immage")) out.push_back(c);
    return out;
  }
  int countNamed(std::string_view prefix) const {
    int n = 0;
    for (const auto& c : page->children()) n += c->name().starts_with(prefix) ? 1 : 0;
    return n;
  }
  // Strokes that hold at least one line.
  int strokesWithLines() const {
    int n = 0;
    for (const auto& c : page->children()) {
      auto* clip = dynamic_cast<rt::MovieClip*>(c.get());
      if (clip && clip->name() == "dmc" && clip->drawing() && !clip->drawing()->paths().empty() &&
          clip->width() > 1)
        ++n;
    }
    return n;
  }

  std::size_t mark() { return t.logs().lines().size(); }
  // The lines since `from`, without the overlap test's diagnostics.
  Lines linesSince(std::size_t from) {
    Lines out;
    const auto& all = t.logs().lines();
    for (std::size_t i = from; i < all.size(); ++i) {
      const std::string& l = all[i];
      if (l == "true" || l == "false" || l.find("] [object ") != std::string::npos) continue;
      out.push_back(l);
    }
    return out;
  }
};

}  // namespace lectern::answer_draw::testing
