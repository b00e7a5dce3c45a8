// Event registration and delivery: identity of listeners, order, bubbling with each node's
// list read on arrival, the stage events of a subtree, broadcasts and throwing handlers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/core/log.h"
#include "runtime/display/container.h"
#include "runtime/display/stage.h"
#include "support/test_leaf.h"
#include "support/test_stage.h"

namespace lectern::rt {
namespace {

using Trace = std::vector<std::string>;

// A listener owner with member handlers, as book classes are.
class Listener : public Container {
 public:
  // Only a reference to the trace is kept, so a test has to declare its trace before the listeners
  // that write to it.
  explicit Listener(Trace& trace, std::string tag = "L") : trace_(trace), tag_(std::move(tag)) {}
  void onEvent(Event& e) { trace_.push_back(tag_ + ":" + e.type()); }
  void onOther(Event& e) { trace_.push_back(tag_ + ".other:" + e.type()); }

 private:
  Trace& trace_;
  std::string tag_;
};

std::shared_ptr<Container> named(const std::string& name) {
  auto c = make<Container>();
  c->setName(name);
  return c;
}

TEST(Listeners, SameIdentityRegistersOnce) {
  Trace trace;
  auto target = named("target");
  auto a = make<Listener>(trace, "a");
  auto b = make<Listener>(trace, "b");
  // A registration is identified by event type, owner and handler together. Changing any one of
  // them makes a new entry, and entries run in the order they were added, which gives the
  // three-part trace below.
  target->on("ping", a.get(), &Listener::onEvent);
  target->on("ping", a.get(), &Listener::onEvent);  // the same: nothing changes
  target->on("ping", a.get(), &Listener::onOther);  // another handler
  target->on("ping", b.get(), &Listener::onEvent);  // another owner
  target->on("pong", a.get(), &Listener::onEvent);  // another type
  target->dispatchEvent("ping");
  EXPECT_EQ(trace, (Trace{"a:ping", "a.other:ping", "b:ping"}));

  trace.clear();
  // Removal matches on the same three parts, so taking out onEvent leaves the same owner's onOther
  // in place, and emptying "ping" leaves "pong" alone.
  target->off("ping", a.get(), &Listener::onEvent);
  EXPECT_TRUE(target->hasListener("ping", a.get(), &Listener::onOther));
  EXPECT_FALSE(target->hasListener("ping", a.get(), &Listener::onEvent));
  target->dispatchEvent("ping");
  EXPECT_EQ(trace, (Trace{"a.other:ping", "b:ping"}));
  target->off("ping", a.get(), &Listener::onOther);
  target->off("ping", b.get(), &Listener::onEvent);
  EXPECT_FALSE(target->hasListener("ping"));
  EXPECT_TRUE(target->hasListener("pong"));
}

TEST(Listeners, ExplicitKeysAndOneOffs) {
  Trace trace;
  auto target = named("target");
  auto owner = make<Listener>(trace);
  target->on("ping", owner.get(), "k", [&](Event&) { trace.push_back("k"); });
  // The first function registered under an owner and key stays: the trace holds "k" and never
  // "k2". A caller who wants to swap the function has to call off first.
  target->on("ping", owner.get(), "k", [&](Event&) { trace.push_back("k2"); });  // same key
  // A lambda without an owner or key cannot be named again later, so the returned id is the handle
  // used to remove it.
  ListenerId one = target->on("ping", [&](Event&) { trace.push_back("one"); });
  target->on("ping", [&](Event&) { trace.push_back("two"); });
  target->dispatchEvent("ping");
  target->off(one);
  target->off("ping", owner.get(), "k");
  target->dispatchEvent("ping");
  // The first dispatch yields "k", "one" and "two". With the id and the key removed, the second
  // adds just "two".
  EXPECT_EQ(trace, (Trace{"k", "one", "two", "two"}));
}

TEST(Listeners, OwnerGoneMeansNeverCalled) {
  Trace trace;
  auto target = named("target");
  {
    // The target gets a raw pointer and does not keep the owner alive. When this block ends the
    // owner is destroyed, and its registration must be neither called nor reported by hasListener.
    auto owner = make<Listener>(trace);
    target->on("ping", owner.get(), &Listener::onEvent);
  }
  target->dispatchEvent("ping");
  EXPECT_TRUE(trace.empty());
  EXPECT_FALSE(target->hasListener("ping"));
}

TEST(Listeners, ListOfTheCurrentNodeIsReadOnArrival) {
  Trace trace;
  auto target = named("target");
  auto owner = make<Listener>(trace);
  // Declared before the first handler because that lambda captures it by reference; the real id is
  // stored once the second registration returns, before any dispatch.
  ListenerId second = 0;
  target->on("ping", [&](Event&) {
    trace.push_back("first");
    target->off(second);                                  // removed before it runs: it does not
    target->on("ping", owner.get(), &Listener::onEvent);  // added meanwhile: next time
  });
  second = target->on("ping", [&](Event&) { trace.push_back("second"); });
  target->dispatchEvent("ping");
  EXPECT_EQ(trace, (Trace{"first"}));
  trace.clear();
  // The first handler runs again and repeats both calls. Removing an id that is already gone does
  // nothing, and re-registering the same owner and handler adds no second entry, so "L:ping"
  // appears once.
  target->dispatchEvent("ping");
  EXPECT_EQ(trace, (Trace{"first", "L:ping"}));
}

TEST(Bubbling, TargetThenEachAncestorUpToTheStage) {
  test::TestStage t;
  Trace trace;
  auto page = t.stage().addChild(named("page"));
  auto btn = page->addChild(named("btn"));
  // Writes the node now being visited and then the node where the event began, so one trace shows
  // both the order of the walk and that the target stays the same throughout.
  auto record = [&](Event& e) {
    trace.push_back(e.currentTarget()->name() + "<" + e.target()->name());
  };
  // The casts give the list one element type; the stage and the shared pointers' containers would
  // not otherwise deduce to a common one.
  for (DisplayObject* node :
       {static_cast<DisplayObject*>(&t.stage()), static_cast<DisplayObject*>(page.get()),
        static_cast<DisplayObject*>(btn.get())})
    node->on("changeView", record);
  btn->dispatchEvent("changeView", true);
  EXPECT_EQ(trace, (Trace{"btn<btn", "page<btn", "stage<btn"}));

  trace.clear();
  btn->dispatchEvent("changeView", false);  // does not bubble
  EXPECT_EQ(trace, (Trace{"btn<btn"}));

  trace.clear();
  // Stopping takes effect after the page, so the stage's entry is missing from the trace while the
  // page's is still there.
  page->on("changeView", [](Event& e) { e.stopPropagation(); });
  btn->dispatchEvent("changeView", true);
  EXPECT_EQ(trace, (Trace{"btn<btn", "page<btn"}));  // page's listeners all run, no further
}

// A handler that a child's press handler adds on the page (or the stage) hears that same
// press; one that it removes there does not run for it.
TEST(Bubbling, PressDeliveryReadsEachNodeOnArrival) {
  test::TestStage t;
  Trace trace;
  auto page = t.stage().addChild(make<Listener>(trace, "page"));
  page->setName("page");
  auto btn = page->addChild(named("btn"));
  // Gives the button an area that the press at (10, 10) can land on.
  btn->addChild(test::rect(0, 0, 50, 50));
  ListenerId doomed = page->on(Event::kMouseDown, [&](Event&) { trace.push_back("doomed"); });
  // Changes made here are to nodes the event has not reached yet, so they count for this same
  // press. That differs from a handler added to the node being visited, which waits for the next
  // event.
  btn->on(Event::kMouseDown, [&](Event&) {
    trace.push_back("btn");
    page->on(Event::kMouseDown, page.get(), &Listener::onEvent);
    page->on(Event::kMouseDown, page.get(), &Listener::onEvent);  // twice: still once
    t.stage().on(Event::kMouseDown, [&](Event&) { trace.push_back("stage"); });
    page->off(doomed);
  });
  t.press(10, 10);
  EXPECT_EQ(trace, (Trace{"btn", "page:mouseDown", "stage"}));
}

TEST(StageEvents, AddedAndRemovedAreSynchronousToTheWholeSubtree) {
  test::TestStage t;
  Trace trace;
  auto page = named("page");
  auto holder = page->addChild(named("holder"));
  auto deep = holder->addChild(named("deep"));
  for (auto* node :
       {static_cast<DisplayObject*>(page.get()), static_cast<DisplayObject*>(holder.get()),
        static_cast<DisplayObject*>(deep.get())}) {
    // The target check drops events that arrive on behalf of another object, so each node reports
    // only its own adding.
    node->on(Event::kAdded, [&trace, node](Event& e) {
      if (e.target() == node) trace.push_back("added " + node->name());
    });
    // The suffix would break the exact trace comparison, so this also checks that a node can
    // already reach its stage when it hears the event.
    node->on(Event::kAddedToStage, [&trace, &t, node](Event&) {
      trace.push_back("onStage " + node->name() + (node->stage() == &t.stage() ? "" : " NOSTAGE"));
    });
    node->on(Event::kRemovedFromStage, [&trace, &t, node](Event&) {
      // Still attached: the stage and the whole parent chain are intact.
      bool attached = node->stage() == &t.stage() && &node->root() == &t.stage();
      trace.push_back("offStage " + node->name() + (attached ? "" : " DETACHED"));
    });
    node->on(Event::kRemoved, [&trace, node](Event& e) {
      if (e.target() == node) trace.push_back("removed " + node->name());
    });
  }
  t.stage().addChild(page);
  // The marker comes last in the expected trace, which shows that every event was delivered before
  // addChild returned.
  trace.push_back("returned");
  EXPECT_EQ(trace,
            (Trace{"added page", "onStage page", "onStage holder", "onStage deep", "returned"}));
  trace.clear();
  t.stage().removeChild(page);
  trace.push_back("returned");
  // The removed object hears "removed" first, then the stage event goes from parent to children.
  // The nodes are detached only afterwards, which is why the stage is null in the check that
  // follows.
  EXPECT_EQ(trace, (Trace{"removed page", "offStage page", "offStage holder", "offStage deep",
                          "returned"}));
  EXPECT_EQ(deep->stage(), nullptr);

  // Off the stage, adding hears only "added".
  trace.clear();
  auto spare = named("spare");
  holder->addChild(spare);
  holder->removeChild(spare);
  EXPECT_EQ(trace, (Trace{}));
}

TEST(StageEvents, ReAddingToTheSameParentSendsNothing) {
  test::TestStage t;
  Trace trace;
  auto a = t.stage().addChild(named("a"));
  t.stage().addChild(named("b"));
  a->on(Event::kRemovedFromStage, [&](Event&) { trace.push_back("off"); });
  a->on(Event::kAddedToStage, [&](Event&) { trace.push_back("on"); });
  // Adding a child again to the parent it already has only moves it to the end of the list, from
  // index 0 to 1. Code that sets itself up in added-to-stage therefore does not run twice.
  t.stage().addChild(a);
  EXPECT_EQ(t.stage().childAt(1), a);
  EXPECT_TRUE(trace.empty());
}

TEST(StageEvents, HandlersMayChangeTheTreeMidway) {
  test::TestStage t;
  auto page = named("page");
  auto first = page->addChild(named("first"));
  auto second = page->addChild(named("second"));
  int secondHeard = 0;
  // The page's children are visited in order, so this handler runs before the second child's turn.
  // The walk has to cope with a child list that shrinks while it is being used.
  first->on(Event::kAddedToStage, [&](Event&) { page->removeChild(second); });
  second->on(Event::kAddedToStage, [&](Event&) { ++secondHeard; });
  t.stage().addChild(page);
  EXPECT_EQ(secondHeard, 0);  // taken off before its turn
  EXPECT_EQ(page->numChildren(), 1);

  // A removed-from-stage handler that moves the object elsewhere wins.
  auto other = t.stage().addChild(named("other"));
  // The handler gives the object a new parent while removeChild is still at work. The rest of that
  // call must not clear the new parent or leave the object in the page's list.
  first->on(Event::kRemovedFromStage, [&](Event&) { other->addChild(first); });
  page->removeChild(first);
  EXPECT_EQ(first->parent(), other.get());
  EXPECT_EQ(page->numChildren(), 0);
}

TEST(Broadcast, EnterFrameReachesEveryListenerOnceWithoutBubbling) {
  test::TestStage t;
  Trace trace;
  auto page = t.stage().addChild(named("page"));
  auto child = page->addChild(named("child"));
  auto offStage = named("offStage");
  auto record = [&](Event& e) { trace.push_back(e.currentTarget()->name()); };
  page->on(Event::kEnterFrame, record);
  child->on(Event::kEnterFrame, record);
  offStage->on(Event::kEnterFrame, record);
  t.frames(1);
  // The frame event needs no place in the tree, so the object off the stage hears it too. If it
  // bubbled, the page would appear a second time on behalf of its child.
  EXPECT_EQ(trace, (Trace{"page", "child", "offStage"}));
  trace.clear();
  // These listeners were registered without an owner, and passing null removes them. Two more
  // frames then give two names each, four entries in all.
  child->offAll(nullptr);
  t.frames(2);
  EXPECT_EQ(trace, (Trace{"page", "offStage", "page", "offStage"}));
}

TEST(Broadcast, ActivateAndDeactivateOnChangesOnly) {
  test::TestStage t;
  Trace trace;
  auto page = t.stage().addChild(named("page"));
  page->on(Event::kDeactivate, [&](Event&) { trace.push_back("off"); });
  page->on(Event::kActivate, [&](Event&) { trace.push_back("on"); });
  t.stage().on(Event::kDeactivate, [&](Event&) { trace.push_back("stage off"); });
  t.stage().application().on(Event::kActivate, [&](Event&) { trace.push_back("app on"); });
  t.deactivate();
  // The second call changes no state, so it adds nothing: one "off" and one "stage off" are
  // expected, not two of each.
  t.deactivate();
  t.activate();
  EXPECT_EQ(trace, (Trace{"off", "stage off", "on", "app on"}));
}

TEST(Handlers, AThrowingHandlerIsLoggedAndTheRestRun) {
  test::TestStage t;
  Trace trace;
  auto page = t.stage().addChild(named("page"));
  auto btn = page->addChild(named("btn"));
  // The exception must not escape dispatchEvent. The button's next handler and the page's handler
  // still run, and the exception's text ends up in the log.
  btn->on("go", [](Event&) { throw std::runtime_error("broken handler"); });
  btn->on("go", [&](Event&) { trace.push_back("btn"); });
  page->on("go", [&](Event&) { trace.push_back("page"); });
  btn->dispatchEvent("go", true);
  EXPECT_EQ(trace, (Trace{"btn", "page"}));
  EXPECT_TRUE(t.logs().containsSubstring("broken handler"));

  // In a frame, the loop goes on too.
  int frames = 0;
  // An int is thrown on purpose: it does not derive from std::exception, so a catch for that type
  // alone would let it through. The counter reaches 3 only if neither the frame nor the loop
  // stops.
  page->on(Event::kEnterFrame, [](Event&) { throw 7; });
  page->on(Event::kEnterFrame, [&](Event&) { ++frames; });
  t.frames(3);
  EXPECT_EQ(frames, 3);
}

}  // namespace
}  // namespace lectern::rt
