// Lifetime: what a module's code registers belongs to its owner scope and ends with it;
// objects taken out of the tree in a handler are freed only after the event has finished.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/container.h"
#include "runtime/display/stage.h"
#include "support/test_leaf.h"
#include "support/test_stage.h"

namespace lectern::rt {
namespace {

using Trace = std::vector<std::string>;

// Stands in for a module's page: it is both a display object and the owner of handlers, and it
// writes what it hears to a trace that must outlive it.
class Page : public Container {
 public:
  explicit Page(Trace& trace) : trace_(trace) {}
  void onStageDown(Event&) { trace_.push_back("stage down"); }
  void onFrame(Event&) { ++frames; }
  void onDeactivate(Event&) { trace_.push_back("deactivate"); }
  void onOwnButton(Event&) { trace_.push_back("own button"); }
  int frames = 0;

 private:
  Trace& trace_;
};

TEST(Scope, EndingTheModuleScopeCancelsEverythingItRegistered) {
  test::TestStage t;
  Trace trace;
  auto scope = std::make_shared<Scope>();
  auto page = make<Page>(trace);
  // Set before any handler is registered, so that registrations naming the page as owner are
  // entered in this scope.
  page->setOwnerScope(scope);
  t.stage().addChild(page);
  auto btn = page->addChild(make<Container>());
  btn->addChild(test::rect(0, 0, 50, 50));

  t.stage().on(Event::kMouseDown, page.get(), &Page::onStageDown);
  t.stage().on(Event::kDeactivate, page.get(), &Page::onDeactivate);
  t.stage().application().on(Event::kDeactivate, page.get(), &Page::onDeactivate);
  btn->on(Event::kMouseDown, page.get(), &Page::onOwnButton);  // same scope: leaves with the page
  page->on(Event::kEnterFrame, page.get(), &Page::onFrame);
  // The loop's callbacks have no owner object to lead to a scope, so the scope is passed directly.
  // Both would be due within the 1000 ms advanced below if ending the scope did not cancel them.
  t.loop().delay(
      100, [&] { trace.push_back("delay"); }, scope.get());
  t.loop().every(
      50, [&] { trace.push_back("timer"); }, scope.get());
  t.stage().addTickHook(
      Stage::TickPhase::Scripts, [&] { trace.push_back("hook"); }, scope.get());
  t.move(10, 10);
  btn->startDrag(true);  // the drag belongs to the page's scope

  // From here the scope's listeners on the stage and the application, its timers, its tick hook
  // and its drag are all gone, though the page is still on the stage and alive.
  scope->end();
  EXPECT_FALSE(t.stage().hasListener(Event::kMouseDown));
  EXPECT_FALSE(t.stage().hasListener(Event::kDeactivate));
  EXPECT_FALSE(t.stage().application().hasListener(Event::kDeactivate));
  EXPECT_EQ(t.stage().dragged(), nullptr);
  t.advance(1000);
  t.deactivate();
  t.press(10, 10);
  // Handlers on the page's own objects were not the scope's to end.
  EXPECT_EQ(trace, (Trace{"own button"}));
  // The frame handler sits on the page itself, so it keeps running after the scope's end.
  EXPECT_EQ(page->frames, 24);
  // Registering after the end takes no effect.
  t.stage().on(Event::kMouseDown, page.get(), &Page::onStageDown);
  EXPECT_FALSE(t.stage().hasListener(Event::kMouseDown));
}

TEST(Scope, RegistrationsThatEndedAloneLeaveTheScope) {
  test::TestStage t;
  Trace trace;
  auto scope = std::make_shared<Scope>();
  auto page = make<Page>(trace);
  page->setOwnerScope(scope);
  t.loop().delay(
      10, [] {}, scope.get());
  t.stage().on(Event::kMouseDown, page.get(), &Page::onStageDown);
  // One entry for the delay and one for the listener. Each drops out when it finishes or is
  // removed, so a scope that lives long does not pile up dead entries.
  EXPECT_EQ(scope->size(), 2u);
  t.advance(20);  // the delay ran
  t.stage().off(Event::kMouseDown, page.get(), &Page::onStageDown);
  EXPECT_EQ(scope->size(), 0u);
}

TEST(Scope, EndingAfterTheStageIsGoneIsSafe) {
  auto scope = std::make_shared<Scope>();
  Trace trace;
  auto page = make<Page>(trace);
  page->setOwnerScope(scope);
  {
    // The stage is declared in the inner block and is destroyed while the scope still lists a
    // listener, a tick hook and a drag on it.
    test::TestStage t;
    t.stage().on(Event::kMouseDown, page.get(), &Page::onStageDown);
    t.stage().addTickHook(
        Stage::TickPhase::Advance, [] {}, scope.get());
    t.stage().addChild(page);
    t.move(0, 0);
    page->startDrag(true);
  }
  // Must not reach into the destroyed stage for any of those entries; the test passes if the call
  // returns.
  scope->end();
  SUCCEED();
}

TEST(Freeing, ObjectsHeldElsewhereOutliveTheirStage) {
  std::shared_ptr<test::RectLeaf> leaf;
  {
    test::TestStage t;
    auto page = t.stage().addChild(make<Container>());
    leaf = page->addChild(test::rect(0, 0, 5, 5));
  }
  // The parent and the stage are gone by now, so the leaf's links to them must have been cleared,
  // or these calls would follow dangling pointers.
  EXPECT_EQ(leaf->stage(), nullptr);
  EXPECT_EQ(leaf->parent(), nullptr);
  leaf->setX(4);  // no stage to tell
  EXPECT_EQ(leaf->x(), 4);
}

TEST(Freeing, AnObjectRemovedInAHandlerLivesUntilTheEventHasEnded) {
  test::TestStage t;
  Trace trace;
  auto page = t.stage().addChild(make<Container>());
  auto btn = page->addChild(make<Container>());
  btn->addChild(test::rect(0, 0, 50, 50));
  // Weak pointers let the test watch both objects without keeping them alive. The handlers capture
  // the shared pointers by reference, so the resets below drop the test's own references.
  std::weak_ptr<Container> weakPage = page, weakBtn = btn;
  Container* rawPage = page.get();
  // The button's handler takes the whole page off the stage and drops the last reference.
  btn->on(Event::kMouseDown, [&](Event&) {
    t.stage().removeChild(rawPage);
    page.reset();
    btn.reset();
  });
  rawPage->on(Event::kMouseDown, [&](Event& e) {
    trace.push_back(std::string("page hears it, target ") +
                    (e.target() == weakBtn.lock().get() ? "intact" : "gone"));
  });
  t.stage().on(Event::kMouseDown, [&](Event&) {
    trace.push_back(weakPage.expired() ? "stage: page freed" : "stage: page alive");
  });
  // The page and the stage still hear the press although the page was removed while the button
  // handled it, so the delivery itself has to hold the objects on its path.
  t.press(10, 10);
  EXPECT_EQ(trace, (Trace{"page hears it, target intact", "stage: page alive"}));
  // The delivery held the last references, so both objects are gone as soon as the press returns,
  // not at some later time.
  EXPECT_TRUE(weakPage.expired());
  EXPECT_TRUE(weakBtn.expired());
}

TEST(Freeing, AnObjectRemovedInAFrameIsFreedAfterTheTick) {
  test::TestStage t;
  auto clip = t.stage().addChild(make<Container>());
  std::weak_ptr<Container> weak = clip;
  bool aliveInScripts = false;
  // The clip gives up its place in the tree and the test's reference while its own handler is
  // running, so something in the tick must keep it alive.
  clip->on(Event::kEnterFrame, [&](Event& e) {
    t.stage().removeChild(e.currentTarget());
    clip.reset();
  });
  // Records whether the clip still exists in the Scripts phase. The flag starts as false, so a
  // hook that never ran would fail the test too.
  t.stage().addTickHook(Stage::TickPhase::Scripts, [&] { aliveInScripts = !weak.expired(); });
  t.frames(1);
  EXPECT_TRUE(aliveInScripts);
  EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace lectern::rt
