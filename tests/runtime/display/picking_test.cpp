// Which object takes the pointer: painted geometry, visibility, masks and the two pointer
// flags; and what the pointer events do with it (press, release, click, over/out, the stage).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/container.h"
#include "runtime/display/stage.h"
#include "support/test_leaf.h"
#include "support/test_stage.h"

namespace lectern::rt {
namespace {

using test::PressableLeaf;
using test::rect;
using Trace = std::vector<std::string>;

std::shared_ptr<Container> named(const std::string& name) {
  auto c = make<Container>();
  c->setName(name);
  return c;
}

// stage > page (bg 0..400 square)
//             > btn at (50,50): its art 0..100 square
//                 > inner at (10,10): its art 0..20 square
//             > label: a pressable leaf at 300..350 square
struct Scene {
  test::TestStage t;
  std::shared_ptr<Container> page, btn, inner;
  std::shared_ptr<PressableLeaf> label;
  Scene() {
    page = t.stage().addChild(named("page"));
    page->addChild(rect(0, 0, 400, 400))->setName("bg");
    btn = page->addChild(named("btn"));
    btn->setPosition(50, 50);
    btn->addChild(rect(0, 0, 100, 100));
    // The offsets add up, so inner's art covers 60 to 80 on the stage in both directions. That
    // makes (65,65) a point on inner, and (55,55) one on btn's own art beside it.
    inner = btn->addChild(named("inner"));
    inner->setPosition(10, 10);
    inner->addChild(rect(0, 0, 20, 20));
    label = page->addChild(make<PressableLeaf>(300, 300, 50, 50));
    label->setName("label");
  }
  // A point over nothing painted yields the stage itself, which is why the cases can expect the
  // name "stage" there.
  std::string at(double x, double y) { return t.stage().objectAt({x, y})->name(); }
};

// The two flags act separately. Clearing mouseEnabled lets an object's own art pass through to
// what lies behind, while clearing mouseChildren hands whatever its children would take to the
// object. With both cleared nothing in the subtree is hit.
TEST(Picking, PaintedGeometryAndBothFlags) {
  struct Case {
    const char* what;
    std::function<void(Scene&)> setup;
    Point at;
    const char* target;
  };
  const Case cases[] = {
      {"plain content goes to its container", [](Scene&) {}, {200, 200}, "page"},
      {"a child's own art", [](Scene&) {}, {55, 55}, "btn"},
      {"the top-most container", [](Scene&) {}, {65, 65}, "inner"},
      {"a leaf that takes the pointer", [](Scene&) {}, {320, 320}, "label"},
      {"nothing painted: the stage", [](Scene&) {}, {500, 500}, "stage"},
      {"children take none: the container takes theirs",
       [](Scene& s) { s.btn->setMouseChildren(false); },
       {65, 65},
       "btn"},
      {"not mouse-enabled: children still take it",
       [](Scene& s) { s.btn->setMouseEnabled(false); },
       {65, 65},
       "inner"},
      {"not mouse-enabled: its own art passes through",
       [](Scene& s) { s.btn->setMouseEnabled(false); },
       {55, 55},
       "page"},
      {"neither flag: the whole subtree passes through",
       [](Scene& s) {
         s.btn->setMouseEnabled(false);
         s.btn->setMouseChildren(false);
       },
       {65, 65},
       "page"},
      {"a page whose children take none",
       [](Scene& s) { s.page->setMouseChildren(false); },
       {320, 320},
       "page"},
      {"a page that takes none passes its art to the stage",
       [](Scene& s) { s.page->setMouseEnabled(false); },
       {200, 200},
       "stage"},
      {"... but its children still take theirs",
       [](Scene& s) { s.page->setMouseEnabled(false); },
       {65, 65},
       "inner"},
      {"a leaf that is not mouse-enabled passes through",
       [](Scene& s) { s.label->setMouseEnabled(false); },
       {320, 320},
       "page"},
      {"invisible objects are skipped",
       [](Scene& s) { s.inner->setVisible(false); },
       {65, 65},
       "btn"},
      {"outside the mask nothing of btn is hit",
       [](Scene& s) {
         // The mask covers 50 to 60 on the stage, btn's top left corner. The point (65,65) lies
         // outside it, so inner is cut off along with btn and the page's background takes the
         // pointer.
         auto m = s.page->addChild(rect(50, 50, 10, 10));
         s.btn->setMask(m);
       },
       {65, 65},
       "page"},
      {"inside the mask btn is hit",
       [](Scene& s) {
         auto m = s.page->addChild(rect(50, 50, 10, 10));
         s.btn->setMask(m);
       },
       {55, 55},
       "btn"},
      {"a mask itself is never hit",
       [](Scene& s) {
         // This mask is the top-most child at its place, and still the point falls through to the
         // background below it.
         auto m = s.page->addChild(rect(380, 380, 10, 10));
         m->setName("mask");
         s.inner->setMask(m);
       },
       {385, 385},
       "page"},
      {"transforms are followed",
       [](Scene& s) {
         // The point (250,60) maps back to about (66.7,10) within btn, inside its art. Inner is
         // stretched as well, to 80 to 140 across, and so does not cover the point.
         s.btn->setScaleX(3);  // btn's art now spans x 50..350
       },
       {250, 60},
       "btn"},
  };
  for (const auto& c : cases) {
    // The setups change flags, masks and scale, so every case starts from a new scene.
    Scene s;
    c.setup(s);
    EXPECT_EQ(s.at(c.at.x, c.at.y), c.target) << c.what;
  }
}

// Each event is recorded at its target and once more when it has bubbled to the stage, so the
// lines come in pairs. A click needs the press and the release on the same object; otherwise the
// pressed object gets releaseOutside, after the mouseUp that goes to the object now under the
// pointer.
TEST(PointerEvents, PressReleaseAndClickGoToWhatIsUnderThePointer) {
  Scene s;
  Trace trace;
  // Written as type, target, then the object whose listener is running, so "mouseUp inner@stage"
  // is inner's event heard on the stage.
  auto record = [&](Event& e) {
    trace.push_back(e.type() + " " + e.target()->name() + "@" + e.currentTarget()->name());
  };
  for (auto type : {Event::kMouseDown, Event::kMouseUp, Event::kClick, Event::kReleaseOutside}) {
    s.inner->on(type, record);
    s.label->on(type, record);
    s.t.stage().on(type, record);
  }
  s.t.press(65, 65);
  s.t.release(65, 65);
  EXPECT_EQ(trace, (Trace{"mouseDown inner@inner", "mouseDown inner@stage", "mouseUp inner@inner",
                          "mouseUp inner@stage", "click inner@inner", "click inner@stage"}));
  trace.clear();
  s.t.press(65, 65);
  s.t.release(320, 320);  // the release goes to what is under the pointer now
  EXPECT_EQ(trace, (Trace{"mouseDown inner@inner", "mouseDown inner@stage", "mouseUp label@label",
                          "mouseUp label@stage", "releaseOutside inner@inner",
                          "releaseOutside inner@stage"}));
  // A press whose release went to a dialog: it ends as if released elsewhere, and once.
  trace.clear();
  s.t.press(65, 65);
  s.t.stage().pointerCancel();
  // The second cancel finds no press to end and adds nothing to the trace. A cancel sends neither
  // a mouseUp nor a click.
  s.t.stage().pointerCancel();
  EXPECT_FALSE(s.t.stage().pointerDownNow());
  EXPECT_EQ(trace, (Trace{"mouseDown inner@inner", "mouseDown inner@stage",
                          "releaseOutside inner@inner", "releaseOutside inner@stage"}));
}

TEST(PointerEvents, EventsCarryStageAndLocalPoints) {
  Scene s;
  double localX = -1, localY = -1, stageX = -1;
  s.inner->on(Event::kMouseDown, [&](Event& e) {
    localX = e.localX();
    localY = e.localY();
    stageX = e.stageX;
  });
  // Inner's origin is at 50 + 10 = 60 in both directions, so the local point is (5,7). The unequal
  // coordinates would reveal a swap of x and y.
  s.t.press(65, 67);
  EXPECT_EQ(stageX, 65);
  EXPECT_EQ(localX, 5);
  EXPECT_EQ(localY, 7);
}

// Over and out go by the exact target, not by containment: moving from btn onto inner gives "out
// btn" although inner lies within btn.
TEST(PointerEvents, OverAndOutFollowTheTarget) {
  Scene s;
  Trace trace;
  for (auto* node :
       {static_cast<DisplayObject*>(s.btn.get()), static_cast<DisplayObject*>(s.inner.get())}) {
    node->on(Event::kMouseOver, [&trace, node](Event& e) {
      // Only an event aimed at this very node counts, so one that bubbles from inner is not also
      // written down for btn.
      if (e.target() == node) trace.push_back("over " + node->name());
    });
    node->on(Event::kMouseOut, [&trace, node](Event& e) {
      if (e.target() == node) trace.push_back("out " + node->name());
    });
  }
  s.t.move(55, 55);
  s.t.move(56, 56);  // same target: nothing
  s.t.move(65, 65);
  // This lands on the page, which has no listener here, so only "out inner" is recorded.
  s.t.move(200, 200);
  s.t.move(65, 65);
  s.t.leave();
  EXPECT_EQ(trace,
            (Trace{"over btn", "out btn", "over inner", "out inner", "over inner", "out inner"}));
}

TEST(PointerEvents, TheStageHearsEveryPointerEvent) {
  Scene s;
  Trace trace;
  for (auto type :
       {Event::kMouseMove, Event::kMouseDown, Event::kMouseUp, Event::kClick, Event::kMouseLeave})
    s.t.stage().on(type, [&](Event& e) { trace.push_back(e.type()); });
  // Nothing is painted at this point, so the stage is the target itself; the later move over inner
  // reaches it by bubbling.
  s.t.move(500, 500);
  s.t.click(500, 500);
  s.t.move(65, 65);
  s.t.leave();
  EXPECT_EQ(trace,
            (Trace{"mouseMove", "mouseDown", "mouseUp", "click", "mouseMove", "mouseLeave"}));
}

TEST(PointerEvents, HandCursorUnderThePointer) {
  Scene s;
  // The flag is set on btn alone. Over inner the cursor must be found through its ancestor, and
  // over the page it has to go away again.
  s.btn->setHandCursor(true);
  s.t.move(65, 65);  // inner, inside btn
  EXPECT_TRUE(s.t.stage().handCursorShown());
  s.t.move(200, 200);
  EXPECT_FALSE(s.t.stage().handCursorShown());
  s.t.move(55, 55);
  EXPECT_TRUE(s.t.stage().handCursorShown());
}

TEST(PointerEvents, PressNamedDescendantAtItsCentre) {
  Scene s;
  std::string heard;
  s.t.stage().on(Event::kMouseDown, [&](Event& e) { heard = e.target()->name(); });
  // The path leaves out btn, so "inner" is found at any depth below the page and not just among
  // its direct children.
  EXPECT_EQ(s.t.pressNamed("page.inner"), s.inner.get());
  EXPECT_EQ(heard, "inner");
  EXPECT_EQ(s.t.pressNamed("label"), s.label.get());
  EXPECT_EQ(heard, "label");
}

// Inner removes itself during its own event, yet btn and the stage must still hear that event, and
// inner must outlive the handler that removed it.
TEST(PointerEvents, ARemovedTargetStillHearsTheRestOfItsEvent) {
  Scene s;
  Trace trace;
  // The handler captures a raw pointer because a shared one would sit in inner's own listener and
  // keep it alive for good. With the scene's reference reset below, the tree is the last owner and
  // the weak pointer can tell when inner is freed.
  DisplayObject* inner = s.inner.get();
  s.inner->on(Event::kMouseDown, [&s, inner](Event&) { s.btn->removeChild(inner); });
  std::weak_ptr<Container> weakInner = s.inner;
  s.inner.reset();
  s.btn->on(Event::kMouseDown,
            [&](Event&) { trace.push_back(weakInner.expired() ? "freed" : "alive"); });
  s.t.stage().on(Event::kMouseDown, [&](Event&) { trace.push_back("stage"); });
  s.t.press(65, 65);
  EXPECT_EQ(trace, (Trace{"alive", "stage"}));
  EXPECT_TRUE(weakInner.expired());  // freed once the press had ended
}

}  // namespace
}  // namespace lectern::rt
