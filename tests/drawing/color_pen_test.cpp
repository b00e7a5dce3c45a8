// The freehand pen: strokes as "dmc" clips in the draw stage, drawn only while the touch point
// is over the drawing area, the bubbling "onBrushDown" while drawing, and the owner's switches.
#include "drawing/color_pen.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/movie_clip.h"
#include "runtime/display/shape.h"
#include "support/test_stage.h"

namespace lectern::drawing {
namespace {

using rt::MovieClip;
using rt::Point;

std::shared_ptr<MovieClip> clip(const std::string& name) {
  auto c = rt::make<MovieClip>();
  c->setName(name);
  return c;
}

// The painted rectangle is what gives a clip an extent; a clip fresh from clip() has nothing drawn
// in it.
void fillRect(rt::Graphics& g, double x, double y, double w, double h) {
  g.beginFill(0x00FF00);
  g.drawRect(x, y, w, h);
  g.endFill();
}

// stage > page > hitMc (area 100..300 square)
//              > printContainer at (10, 20)
//              > btn_brush (500..550 square)
//              > penCursor > _tagMc (a 2 by 2 square round the cursor's origin)
struct PenScene {
  test::TestStage t;
  std::shared_ptr<MovieClip> page = clip("page");
  std::shared_ptr<MovieClip> hitMc = clip("hitMc");
  std::shared_ptr<MovieClip> board = clip("printContainer");
  std::shared_ptr<MovieClip> brush = clip("btn_brush");
  std::shared_ptr<MovieClip> penCursor = clip("penCursor");
  int brushDowns = 0;

  // With withTag false the cursor clip gets no _tagMc child, which is the case where the pen has
  // no touch point to test against hitMc.
  explicit PenScene(bool withTag = true) {
    t.stage().addChild(page);
    fillRect(hitMc->graphics(), 100, 100, 200, 200);
    page->addChild(hitMc);
    board->setPosition(10, 20);
    page->addChild(board);
    fillRect(brush->graphics(), 500, 500, 50, 50);
    page->addChild(brush);
    if (withTag) {
      auto tag = rt::make<rt::Shape>();
      tag->setName("_tagMc");
      fillRect(tag->graphics(), -1, -1, 2, 2);
      penCursor->addChild(tag);
    }
    // The cursor starts well away from hitMc (100..300), so the touch point can only come to lie
    // over the area once the pen has moved the clip to the pointer.
    penCursor->setPosition(700, 400);
    // Added last, so the pen clip is the topmost child of the page; the page-as-draw-stage test
    // relies on this order when it checks child indices.
    page->addChild(penCursor);
    // The listener captures this, so a PenScene must stay where it was built and not be copied or
    // moved.
    page->on(std::string(ColorPen::kBrushDown), nullptr, "count",
             [this](rt::Event&) { ++brushDowns; });
  }

  // drawStage is a parameter so that a test can pass either the board or the page itself. The
  // style is colour, alpha, width, clip name, and the name has to be "dmc" because strokes() picks
  // clips by it.
  std::unique_ptr<ColorPen> pen(const std::shared_ptr<rt::Container>& drawStage) {
    auto p = std::make_unique<ColorPen>(penCursor, drawStage, hitMc);
    p->setDrawStyle(0xFF0000, 1, 3, "dmc");
    return p;
  }

  // Each stroke as its start followed by the end of every line, in the draw stage's space.
  static std::vector<std::vector<Point>> strokes(const rt::Container& drawStage) {
    std::vector<std::vector<Point>> out;
    for (const auto& child : drawStage.children()) {
      // Other children are passed over, which matters when the draw stage is the page and also
      // holds hitMc, the board and the cursor. A stroke given another name is left out too.
      auto* stroke = dynamic_cast<MovieClip*>(child.get());
      if (!stroke || stroke->name() != "dmc") continue;
      const rt::Graphics& g = stroke->graphics();
      std::vector<Point> points;
      // The points are in the clip's own space; they equal the draw stage's space only because a
      // stroke clip has the identity matrix, which the style test checks.
      for (const rt::GraphicsPath& path : g.paths())
        for (const rt::PathCommand& cmd : path.commands) points.push_back(cmd.to);
      // A clip with a start but no line has no path commands, so its start is read from the pen
      // position. A press at (150, 150) with no move therefore still shows as {{140, 130}}.
      if (points.empty()) points.push_back(g.pen());
      out.push_back(points);
    }
    return out;
  }
};

// Coordinates are in stage units, as the pointer gives them, not in the draw stage's space.
struct Step {
  enum Kind { Press, Move, Release } kind;
  double x, y;
};

void run(test::TestStage& t, const std::vector<Step>& steps) {
  for (const Step& s : steps) {
    if (s.kind == Step::Press) t.press(s.x, s.y);
    if (s.kind == Step::Move) t.move(s.x, s.y);
    if (s.kind == Step::Release) t.release(s.x, s.y);
  }
}

using Strokes = std::vector<std::vector<Point>>;

// Each case plays a gesture on a fresh scene, then compares both the strokes left on the board and
// the number of events heard by the page.
TEST(ColorPenTest, DragsBecomeStrokesOnlyOverTheDrawingArea) {
  using K = Step::Kind;
  struct Case {
    const char* name;
    std::vector<Step> steps;
    Strokes want;  // in printContainer's space: stage point minus (10, 20)
    int brushDowns;
  };
  // brushDowns counts the moves made while pressed, whether or not they draw. In the leaving case,
  // x = 200 extends the first stroke, 350 ends it, 400 draws nothing, 250 starts a second at 250 -
  // 10 = 240 and 240 extends it to 230: two strokes, five events. In the case with a repeated
  // point, the repeat adds no line but is still counted, giving three.
  const Case cases[] = {
      {"press and release without a move: one empty stroke",
       {{K::Press, 150, 150}, {K::Release, 150, 150}},
       {{{140, 130}}},
       0},
      {"a drag inside; a move to the last point adds nothing",
       {{K::Press, 150, 150},
        {K::Move, 160, 150},
        {K::Move, 160, 150},
        {K::Move, 170, 160},
        {K::Release, 170, 160}},
       {{{140, 130}, {150, 130}, {160, 140}}},
       3},
      {"leaving the area ends the stroke; coming back starts another at the first point inside",
       {{K::Press, 150, 150},
        {K::Move, 200, 150},
        {K::Move, 350, 150},
        {K::Move, 400, 150},
        {K::Move, 250, 150},
        {K::Move, 240, 150},
        {K::Release, 240, 150}},
       {{{140, 130}, {190, 130}}, {{240, 130}, {230, 130}}},
       5},
      {"a press outside leaves an empty clip; the drag draws from where it enters",
       {{K::Press, 50, 50},
        {K::Move, 60, 50},
        {K::Move, 150, 150},
        {K::Move, 160, 150},
        {K::Release, 160, 150}},
       {{{40, 30}}, {{140, 130}, {150, 130}}},
       3},
      {"moves after the release draw nothing and send nothing",
       {{K::Press, 150, 150},
        {K::Move, 160, 150},
        {K::Release, 160, 150},
        {K::Move, 170, 150},
        {K::Move, 180, 150}},
       {{{140, 130}, {150, 130}}},
       1},
      {"a release with no press changes nothing",
       {{K::Release, 150, 150}, {K::Move, 160, 150}},
       {},
       0},
      {"two drags, two strokes",
       {{K::Press, 150, 150},
        {K::Move, 160, 150},
        {K::Release, 160, 150},
        {K::Press, 200, 200},
        {K::Move, 200, 210},
        {K::Release, 200, 210}},
       {{{140, 130}, {150, 130}}, {{190, 180}, {190, 190}}},
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene per case keeps strokes and counts from carrying over. It is declared before the
    // pen, so the pen is destroyed first.
    PenScene scene;
    auto pen = scene.pen(scene.board);
    run(scene.t, c.steps);
    EXPECT_EQ(PenScene::strokes(*scene.board), c.want);
    EXPECT_EQ(scene.brushDowns, c.brushDowns);
    EXPECT_FALSE(pen->isDrawing());
    pen->removePen();
  }
}

TEST(ColorPenTest, StrokeClipCarriesTheStyleSetBeforeItBegan) {
  PenScene scene;
  auto pen = scene.pen(scene.board);
  // Replaces the style that pen() set; no stroke has begun yet, so the first one takes this.
  pen->setDrawStyle(0x0000FF, 0.5, 7, "dmc");
  scene.t.press(150, 150);
  scene.t.move(160, 150);
  pen->setDrawStyle(0x00FF00, 1, 2, "other");  // reaches the next stroke only
  scene.t.move(170, 150);
  scene.t.release(170, 150);
  scene.t.press(200, 200);
  scene.t.move(210, 200);
  scene.t.release(210, 200);
  ASSERT_EQ(scene.board->numChildren(), 2);
  auto first = std::dynamic_pointer_cast<MovieClip>(scene.board->childAt(0));
  auto second = std::dynamic_pointer_cast<MovieClip>(scene.board->childAt(1));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->name(), "dmc");
  // A single path shows that the style change in mid-stroke neither restarted the line nor split
  // it: both moves went into the path begun with the old style.
  ASSERT_EQ(first->graphics().paths().size(), 1u);
  const rt::LineStyle& line = first->graphics().paths()[0].line;
  EXPECT_EQ(line.width, 7);
  EXPECT_EQ(line.color, 0x0000FFu);
  EXPECT_EQ(line.alpha, 0.5);
  EXPECT_EQ(line.caps, rt::LineCaps::Round);
  EXPECT_EQ(line.joints, rt::LineJoints::Round);
  EXPECT_EQ(first->graphics().paths()[0].kind, rt::GraphicsPath::Kind::Stroke);
  EXPECT_EQ(second->name(), "other");
  ASSERT_EQ(second->graphics().paths().size(), 1u);
  EXPECT_EQ(second->graphics().paths()[0].line.color, 0x00FF00u);
  EXPECT_EQ(second->graphics().paths()[0].line.width, 2);
  // The stroke clip sits at the draw stage's origin, unscaled.
  EXPECT_EQ(first->matrix(), rt::Matrix{});
  pen->removePen();
}

TEST(ColorPenTest, PenClipFollowsThePointerWhetherDrawingOrNot) {
  PenScene scene;
  auto pen = scene.pen(scene.board);
  // No button is down here. The page sits at the stage origin, so the clip's position in the page
  // equals the stage point.
  scene.t.move(42, 43);
  EXPECT_EQ(scene.penCursor->x(), 42);
  EXPECT_EQ(scene.penCursor->y(), 43);
  // Hidden by hand to show that a press makes the pen clip visible again.
  scene.penCursor->setVisible(false);
  scene.t.press(150, 150);
  EXPECT_TRUE(scene.penCursor->visible());
  EXPECT_TRUE(pen->isDrawing());
  scene.t.move(155, 156);
  EXPECT_EQ(scene.penCursor->x(), 155);
  EXPECT_EQ(scene.penCursor->y(), 156);
  scene.t.release(155, 156);
  pen->removePen();
}

TEST(ColorPenTest, ConstructionTracesAndAPenWithoutTouchPointNeverDraws) {
  const std::string hint =
      "請新增一個畫筆觸碰點 (判斷是否超出作畫區) 在畫筆下一層 - penMc._tagMc  (MovieClip)";
  for (bool withTag : {true, false}) {
    SCOPED_TRACE(withTag ? "with _tagMc" : "without _tagMc");
    PenScene scene(withTag);
    // Drops whatever building the scene logged, so that the exact comparison below sees only the
    // lines from the pen's construction.
    scene.t.logs().clear();
    auto pen = scene.pen(scene.board);
    std::vector<std::string> want{"creat new ColorPen"};
    // The hint is compared whole, so any change to its wording or spacing in the pen has to be
    // made here as well.
    if (!withTag) want.push_back(hint);
    EXPECT_EQ(scene.t.logs().lines(), want);
    run(scene.t, {{Step::Press, 150, 150}, {Step::Move, 160, 150}, {Step::Move, 170, 150}});
    // Both moves send the event even without a touch point: sending depends on the pen being down,
    // not on anything being drawn.
    EXPECT_EQ(scene.brushDowns, 2);
    scene.t.release(170, 150);
    if (withTag) {
      EXPECT_EQ(PenScene::strokes(*scene.board), (Strokes{{{140, 130}, {150, 130}, {160, 130}}}));
    } else {
      // The press starts an empty clip, the first move ends it; nothing is ever drawn.
      EXPECT_EQ(PenScene::strokes(*scene.board), (Strokes{{{140, 130}}}));
    }
    pen->removePen();
  }
}

TEST(ColorPenTest, BrushDownBubblesFromThePenClipsParent) {
  PenScene scene;
  std::vector<std::string> heard;
  // Listening on the stage, above the page, shows that the event travels upwards while its target
  // stays the page, the pen clip's parent.
  scene.t.stage().on(std::string(ColorPen::kBrushDown), nullptr, "stage", [&heard](rt::Event& e) {
    heard.push_back(e.target()->name() + (e.bubbles() ? " bubbles" : ""));
  });
  auto pen = scene.pen(scene.board);
  scene.t.press(150, 150);
  scene.t.move(350, 350);  // outside, without a current stroke: sent all the same
  scene.t.move(360, 350);
  scene.t.release(360, 350);
  // Two moves, two events; the press and the release send none.
  EXPECT_EQ(heard, (std::vector<std::string>{"page bubbles", "page bubbles"}));
  EXPECT_EQ(scene.brushDowns, 2);
  pen->removePen();
}

// Here the draw stage is also the pen clip's parent, so appending a stroke at the end would cover
// the cursor. Each stroke goes in below it instead, and two strokes push the cursor from index 3
// to 5.
TEST(ColorPenTest, OnAPageDrawStageStrokesLieDirectlyUnderThePenClip) {
  PenScene scene;
  auto pen = scene.pen(scene.page);
  run(scene.t, {{Step::Press, 150, 150},
                {Step::Move, 160, 150},
                {Step::Release, 160, 150},
                {Step::Press, 200, 200},
                {Step::Move, 210, 200},
                {Step::Release, 210, 200}});
  // hitMc, printContainer, btn_brush, then both strokes, then the pen clip on top.
  ASSERT_EQ(scene.page->numChildren(), 6);
  EXPECT_EQ(scene.page->childAt(3)->name(), "dmc");
  EXPECT_EQ(scene.page->childAt(4)->name(), "dmc");
  EXPECT_EQ(scene.page->childAt(5), scene.penCursor);
  // In the page's own space (the page sits at the stage origin).
  EXPECT_EQ(PenScene::strokes(*scene.page),
            (Strokes{{{150, 150}, {160, 150}}, {{200, 200}, {210, 200}}}));
  pen->removePen();
}

TEST(ColorPenTest, ThePressThatBuildsThePenAlsoStartsIt) {
  PenScene scene;
  std::unique_ptr<ColorPen> pen;
  // The pen is built while the press on the button is still being dispatched, and it must catch
  // that same press; otherwise the user would have to press again before drawing.
  scene.brush->on(rt::Event::kMouseDown, nullptr, "choose",
                  [&](rt::Event&) { pen = scene.pen(scene.board); });
  // The button lies outside hitMc, so this press leaves an empty clip at (525 - 10, 525 - 20) =
  // (515, 505), and the first move, still outside, ends it.
  scene.t.press(525, 525);
  ASSERT_TRUE(pen);
  EXPECT_TRUE(pen->isDrawing());
  // Held and dragged into the area: drawn from where the touch point enters it.
  run(scene.t, {{Step::Move, 400, 400}, {Step::Move, 250, 250}, {Step::Move, 240, 250}});
  scene.t.release(240, 250);
  EXPECT_EQ(PenScene::strokes(*scene.board), (Strokes{{{515, 505}}, {{240, 230}, {230, 230}}}));
  EXPECT_EQ(scene.brushDowns, 3);
  pen->removePen();
}

TEST(ColorPenTest, OwnerSwitches) {
  using K = Step::Kind;
  struct Case {
    const char* name;
    // Drives the whole case, including its own checks of state part way through; the strokes and
    // the event count are compared afterwards.
    std::function<void(PenScene&, ColorPen&)> act;
    Strokes want;
    int brushDowns;
  };
  const Case cases[] = {
      {"stopPen(true) lets the stroke run to the release, then presses start nothing",
       [](PenScene& s, ColorPen& pen) {
         run(s.t, {{K::Press, 150, 150}, {K::Move, 160, 150}});
         // Called with the button down: the move to 170 still draws and sends, and only the later
         // press is ignored, hence two events and not three.
         pen.stopPen(true);
         run(s.t, {{K::Move, 170, 150}, {K::Release, 170, 150}});
         run(s.t, {{K::Press, 200, 200}, {K::Move, 210, 200}, {K::Release, 210, 200}});
         EXPECT_FALSE(pen.isDrawing());
       },
       {{{140, 130}, {150, 130}, {160, 130}}},
       2},
      {"stopPen(false) lets presses start strokes again (twice registers once)",
       [](PenScene& s, ColorPen& pen) {
         pen.stopPen(true);
         pen.stopPen(false);
         // If the second call registered the press listener again, one press could start two
         // clips; the single expected stroke rules that out.
         pen.stopPen(false);
         run(s.t, {{K::Press, 150, 150}, {K::Move, 160, 150}, {K::Release, 160, 150}});
       },
       {{{140, 130}, {150, 130}}},
       1},
      {"isDrawing false keeps the stroke current: the next drag goes on from its last point",
       [](PenScene& s, ColorPen& pen) {
         run(s.t, {{K::Press, 150, 150}, {K::Move, 160, 150}});
         // From here the move to 170 neither draws nor sends, and the release does not let go of
         // the current stroke. The press at (200, 200) then starts no new clip, so the move to
         // (210, 200) adds a line from (150, 130) straight to (200, 180).
         pen.setIsDrawing(false);
         run(s.t, {{K::Move, 170, 150}, {K::Release, 170, 150}});
         EXPECT_FALSE(pen.isDrawing());
         run(s.t, {{K::Press, 200, 200}, {K::Move, 210, 200}, {K::Release, 210, 200}});
       },
       {{{140, 130}, {150, 130}, {200, 180}}},
       2},
      {"removePen: nothing more is drawn or sent, the drawn stroke and the state stay",
       [](PenScene& s, ColorPen& pen) {
         run(s.t, {{K::Press, 150, 150}, {K::Move, 160, 150}});
         pen.removePen();
         run(s.t, {{K::Move, 170, 150}, {K::Release, 170, 150}});
         // The release no longer reaches the pen, so its drawing state stays as it was when
         // removePen was called.
         EXPECT_TRUE(pen.isDrawing());
         run(s.t, {{K::Press, 200, 200}, {K::Move, 210, 200}, {K::Release, 210, 200}});
         // The pen clip stops following as well: it stays at the last move before the removal.
         EXPECT_EQ(s.penCursor->x(), 160);
       },
       {{{140, 130}, {150, 130}}},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PenScene scene;
    auto pen = scene.pen(scene.board);
    c.act(scene, *pen);
    EXPECT_EQ(PenScene::strokes(*scene.board), c.want);
    EXPECT_EQ(scene.brushDowns, c.brushDowns);
    // In the removePen case this is the second call, so removing a pen twice has to be harmless.
    pen->removePen();
  }
}

TEST(ColorPenTest, AHandlerThatDropsThePenEndsItsMoveSafely) {
  PenScene scene;
  auto pen = scene.pen(scene.board);
  // The handler destroys the pen while the pen's own move handling is still running, so the pen
  // must not touch its members once the event returns. Only the start point (140, 130) is
  // expected, because the event goes out before the line is added.
  scene.page->on(std::string(ColorPen::kBrushDown), nullptr, "drop", [&pen](rt::Event&) {
    pen->removePen();
    pen.reset();
  });
  scene.t.press(150, 150);
  scene.t.move(160, 150);
  // The handler would now call through a null pointer, so this move must not send the event again.
  scene.t.move(170, 150);
  scene.t.release(170, 150);
  EXPECT_FALSE(pen);
  EXPECT_EQ(PenScene::strokes(*scene.board), (Strokes{{{140, 130}}}));
}

TEST(ColorPenTest, APenClipOffTheStageIsLoggedAndInert) {
  PenScene scene;
  // Never added to the page, so it has no parent and no stage to take pointer events from.
  auto loose = clip("penCursor");
  ColorPen pen(loose, scene.board, scene.hitMc);
  EXPECT_TRUE(scene.t.logs().containsSubstring("is not on the stage"));
  // The point is inside hitMc, where a working pen would have started a stroke; the board must
  // stay empty.
  scene.t.press(150, 150);
  EXPECT_FALSE(pen.isDrawing());
  EXPECT_EQ(scene.board->numChildren(), 0);
}

}  // namespace
}  // namespace lectern::drawing
