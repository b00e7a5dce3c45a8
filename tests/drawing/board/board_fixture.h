#pragma once
// A drawing-board page on the headless stage, placed as the shell places it: the page's art
// with every control the brush, the palette and the bucket use, a library with the board's two
// sounds, and helpers for what the tests look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/content_fixture.h"
#include "content/content_page.h"
#include "drawing/board/draw_board.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/shape.h"
#include "runtime/display/text_field.h"
#include "runtime/display/timeline_def.h"
#include "runtime/media/null_audio_device.h"
#include "runtime/media/sound_data.h"
#include "runtime/media/sound_system.h"
#include "runtime/module/library.h"
#include "runtime/module/loader.h"
#include "support/test_stage.h"

namespace lectern::drawing::board::testing {

inline std::shared_ptr<rt::MovieClip> clip(const std::string& name, double x = 0, double y = 0) {
  auto c = rt::make<rt::MovieClip>();
  c->setName(name);
  c->setPosition(x, y);
  return c;
}

// A clip painting a filled rectangle in its own space.
inline std::shared_ptr<rt::MovieClip> box(const std::string& name, double x, double y, double w,
                                          double h, std::uint32_t color = 0x808080) {
  auto c = clip(name, x, y);
  auto art = rt::make<rt::Shape>();
  art->graphics().beginFill(color);
  art->graphics().drawRect(0, 0, w, h);
  art->graphics().endFill();
  c->addChild(art);
  return c;
}

// The clip with `frames` empty frames, its children kept.
inline std::shared_ptr<rt::MovieClip> framed(const std::shared_ptr<rt::MovieClip>& art,
                                             int frames) {
  auto def = std::make_shared<rt::TimelineDef>();
  def->frameCount = frames;
  auto c = rt::make<rt::MovieClip>(def);
  c->setName(art->name());
  c->setPosition(art->x(), art->y());
  while (art->numChildren() > 0) c->addChild(art->childAt(0));
  c->gotoAndStop(1);
  return c;
}

inline std::shared_ptr<const rt::SoundData> tone(const std::string& name, double ms) {
  const auto frames = static_cast<std::size_t>(rt::kSampleRate * ms / 1000);
  return std::make_shared<rt::SoundData>(std::vector<float>(frames * 2, 0.25f), name);
}

// Which optional parts the page's art and library carry.
struct Art {
  bool brush = true;    // brushBtn, penCursor, brush_mc
  bool bucket = true;   // bucketBtn, bucketCursor
  bool shapes = true;   // shape_btn, shape_mc
  bool eraser = true;   // eraserBtn, eraserCursor
  bool palette = true;  // clrBoard
  bool buttons = true;  // btn_mouse, clearBtn, printBtn, btn_up, btn_down
  bool mag = true;      // btn_mag, mag, bigMc, touch1, touch3
  bool explain = true;  // sound_explain
  bool bgm = true;      // sound_bgm
  std::string loadItem = "content31";
  std::string kind = "DrawBoard";  // the activity kind
  bool cake = false;               // the colouring picture in the board
  // More children of the page, above the controls and under the cursors.
  std::vector<std::shared_ptr<rt::DisplayObject>> extra = {};
  bool hosted = true;  // loaded into the shell
  // Where the board stands on the page.
  double boardX = 0, boardY = 0, boardScale = 1;
};

// Layout: the board fills the stage's left part; the drawing area is (100, 100) to (500, 400);
// the tool buttons stand at x 600; the palette's boxes along y 530.
class BoardTest : public ::testing::Test {
 protected:
  test::TestStage t;
  rt::SoundSystem sounds{std::make_unique<rt::NullAudioDevice>(t.loop())};
  std::shared_ptr<content::testing::FakeShell> shell = rt::make<content::testing::FakeShell>();
  std::shared_ptr<rt::Loader> holder = rt::make<rt::Loader>();
  std::shared_ptr<rt::Library> library = std::make_shared<rt::Library>();
  std::shared_ptr<content::ContentPage> page;
  std::shared_ptr<rt::MovieClip> board, hitMc, penCursor, bucketCursor, panel, knob, track;
  std::shared_ptr<rt::MovieClip> shapeBtn, icon, picker, eraserCursor, bigMc, glass, cake;

  static constexpr double kExplainMs = 2000;
  static constexpr double kBgmMs = 3000;

  void show(const Art& art = {}) {
    if (art.explain) library->addSound("sound_explain", tone("sound_explain", kExplainMs));
    if (art.bgm) library->addSound("sound_bgm", tone("sound_bgm", kBgmMs));
    rt::ClassArgs args;
    args.options["form"] = "C";
    args.library = library;
    page = rt::make<content::ContentPage>(args);
    page->addChild(field("loadTxt", art.loadItem));
    page->addChild(field("attributeTxt", art.kind));

    board = clip("printContainer", art.boardX, art.boardY);
    board->setScaleX(art.boardScale);
    board->setScaleY(art.boardScale);
    board->addChild(box("paper", 0, 0, 560, 500, 0xFFFFFF));
    if (art.cake) {
      cake = framed(box("cake", 150, 150, 200, 150, 0xDDDDDD), 20);
      board->addChild(cake);
    }
    page->addChild(board);
    hitMc = box("hitMc", 100, 100, 400, 300);
    page->addChild(hitMc);
    if (art.brush) {
      page->addChild(box("brushBtn", 600, 100, 60, 40));
      panel = clip("brush_mc", 600, 420);
      track = box("mc_bSize", 0, 40, 100, 10);
      knob = box("btn_bSize", 1.5, 44.15, 8, 8);
      panel->addChild(track);
      panel->addChild(knob);
      page->addChild(panel);
    }
    if (art.bucket) page->addChild(box("bucketBtn", 600, 160, 60, 40));
    if (art.shapes) {
      shapeBtn = framed(box("shape_btn", 680, 100, 60, 40), 3);
      icon = framed(clip("shape"), 5);
      shapeBtn->addChild(icon);
      page->addChild(shapeBtn);
      picker = clip("shape_mc", 680, 150);
      const char* names[] = {"btn_star", "btn_circle", "btn_square", "btn_triangl", "btn_polygon"};
      for (int i = 0; i < 5; ++i) picker->addChild(framed(box(names[i], 0, i * 35.0, 30, 30), 2));
      page->addChild(picker);
    }
    if (art.eraser) page->addChild(box("eraserBtn", 700, 380, 60, 30));
    if (art.buttons) {
      page->addChild(box("btn_mouse", 600, 220, 60, 40));
      page->addChild(box("clearBtn", 600, 280, 60, 40));
      page->addChild(box("printBtn", 710, 430, 60, 30));
      page->addChild(box("btn_up", 600, 340, 30, 30));
      page->addChild(box("btn_down", 640, 340, 30, 30));
    }
    if (art.palette) {
      auto palette = clip("clrBoard", 0, 530);
      const char* names[] = {"cBox_2", "cBox_26",  "cBox_0",     "cBox_28",
                             "label",  "cBox_7_x", "cBox_2_a_5", "cBox_26_b_3"};
      for (int i = 0; i < 8; ++i) palette->addChild(box(names[i], i * 40.0, 0, 30, 30));
      page->addChild(palette);
    }
    if (art.mag) {
      page->addChild(box("touch3", 400, 300, 50, 50, 0xEEEEEE));
      page->addChild(box("touch1", 460, 300, 30, 30, 0xEEEEEE));
      page->addChild(box("btn_mag", 760, 100, 30, 30));
      bigMc = framed(clip("bigMc", 150, 150), 4);
      bigMc->addChild(box("view", 0, 0, 300, 200, 0xFFFFCC));
      bigMc->addChild(box("closeBtn", 270, 0, 30, 30));
      bigMc->addChild(box("nextBtn", 270, 170, 30, 30));
      bigMc->addChild(box("upBtn", 0, 170, 30, 30));
      page->addChild(bigMc);
      glass = box("mag", 300, 300, 0, 0);
      glass->addChild(box("lens", -30, -30, 60, 60, 0x99CCFF));
      page->addChild(glass);
    }
    for (const auto& c : art.extra) page->addChild(c);
    if (art.brush) {
      penCursor = cursor("penCursor", true);
      page->addChild(penCursor);
    }
    if (art.eraser) {
      eraserCursor = box("eraserCursor", 700, 50, 0, 0);
      eraserCursor->addChild(box("art", -10, -10, 20, 20, 0xAAAAAA));
      page->addChild(eraserCursor);
    }
    if (art.bucket) {
      bucketCursor = cursor("bucketCursor", false);
      page->addChild(bucketCursor);
    }
    if (art.hosted) {
      t.stage().addChild(shell);
      shell->addChild(holder);
      holder->addChild(page);
    } else {
      t.stage().addChild(page);
    }
  }

  DrawBoard& boardCtl() {
    auto* c = dynamic_cast<DrawBoard*>(page->controller());
    EXPECT_NE(c, nullptr);
    return *c;
  }

  void pressAndRelease(const char* name) {
    rt::DisplayObject* o = t.pressNamed(name);
    ASSERT_NE(o, nullptr) << name;
    const rt::Point c = t.centreOf(*o);
    t.release(c.x, c.y);
  }
  void releaseOn(const char* name) { ASSERT_NE(t.releaseNamed(name), nullptr) << name; }

  // A drag from a to b, released at b.
  void drag(rt::Point a, rt::Point b) {
    t.press(a.x, a.y);
    t.move((a.x + b.x) / 2, (a.y + b.y) / 2);
    t.move(b.x, b.y);
    t.release(b.x, b.y);
  }

  std::vector<std::shared_ptr<rt::DisplayObject>> strokes() const {
    std::vector<std::shared_ptr<rt::DisplayObject>> out;
    for (const auto& child : board->children())
      if (child->name() == "dmc") out.push_back(child);
    return out;
  }
  // Strokes that were drawn (at least one line).
  int drawnStrokes() const {
    int n = 0;
    for (const auto& s : strokes()) {
      const rt::Graphics* g = static_cast<const rt::MovieClip&>(*s).drawing();
      if (!g) continue;
      const auto& paths = g->paths();
      if (!paths.empty() && paths.front().commands.size() > 1) ++n;
    }
    return n;
  }
  static const rt::LineStyle& lineOf(const rt::DisplayObject& stroke) {
    return static_cast<const rt::MovieClip&>(stroke).drawing()->paths().front().line;
  }
  // The single fill of a cursor's colour mark, or nothing when it paints none.
  static std::optional<rt::GraphicsPath> markOf(const rt::MovieClip& cursor) {
    auto mark = cursor.childAs<rt::MovieClip>("clrMark");
    const rt::Graphics* g = mark ? mark->drawing() : nullptr;
    if (!g || g->paths().size() != 1) return std::nullopt;
    return g->paths().front();
  }
  int count(const std::string& line) {
    int n = 0;
    for (const auto& l : t.logs().lines()) n += l == line;
    return n;
  }

 private:
  static std::shared_ptr<rt::TextField> field(const char* name, std::string text) {
    auto f = rt::make<rt::TextField>();
    f->setName(name);
    f->setText(std::move(text));
    return f;
  }
  // A cursor whose art covers its registration point, with its colour mark (and the pen's touch
  // point).
  static std::shared_ptr<rt::MovieClip> cursor(const char* name, bool touchPoint) {
    auto c = box(name, 700, 50, 0, 0);
    c->addChild(box("art", -15, -15, 30, 30, 0x333333));
    c->addChild(clip("clrMark"));
    if (touchPoint) {
      auto tag = rt::make<rt::Shape>();
      tag->setName("_tagMc");
      tag->graphics().beginFill(0);
      tag->graphics().drawRect(-1, -1, 2, 2);
      tag->graphics().endFill();
      c->addChild(tag);
    }
    return c;
  }
};

}  // namespace lectern::drawing::board::testing
