// A clip's frames driven from code: gotos, labels, per-frame children, keys, frame scripts and
// frame actions. The tick-driven side is in timeline_test.cpp.
#include "runtime/display/movie_clip.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/core/log.h"
#include "runtime/core/loop.h"
#include "runtime/core/scope.h"
#include "timeline_fixture.h"

namespace lectern::rt {
namespace {

using testing::DefBuilder;

// Each test gets its own fixture, so the loop exists before the body makes a clip and is destroyed
// after the body's locals. No test body steps it: frames move here only through calls on the clip.
class MovieClipTest : public ::testing::Test {
 protected:
  Loop loop;
};

// A requested frame and the frame a five-frame clip should then show.
struct GotoCase {
  int request;
  int shown;
};

class FrameClampTest : public MovieClipTest, public ::testing::WithParamInterface<GotoCase> {};

// The move to frame 3 halfway gives the second half its worth. A new clip is already on frame 1,
// so a request of -3 would pass the first half even if the goto did nothing; from frame 3 it has
// to move back to 1. The play state follows the kind of goto, also when the request was clamped or
// names the frame already shown.
TEST_P(FrameClampTest, GotoClampsIntoTheFrames) {
  auto clip = DefBuilder(5).clip();
  clip->gotoAndStop(GetParam().request);
  EXPECT_EQ(clip->currentFrame(), GetParam().shown);
  EXPECT_FALSE(clip->isPlaying());
  clip->gotoAndStop(3);
  clip->gotoAndPlay(GetParam().request);
  EXPECT_EQ(clip->currentFrame(), GetParam().shown);
  EXPECT_TRUE(clip->isPlaying());
}

// Both edges are tried together with the value just past them: 0 gives 1 and 6 gives 5.
INSTANTIATE_TEST_SUITE_P(Requests, FrameClampTest,
                         ::testing::Values(GotoCase{-3, 1}, GotoCase{0, 1}, GotoCase{1, 1},
                                           GotoCase{3, 3}, GotoCase{5, 5}, GotoCase{6, 5},
                                           GotoCase{1000, 5}));

// Clamping works on the single frame as well: a request for 4 ends on 1, and the label is an empty
// string.
TEST_F(MovieClipTest, AClipWithoutATimelineHasOneFrame) {
  auto clip = make<MovieClip>();
  EXPECT_EQ(clip->totalFrames(), 1);
  clip->gotoAndStop(4);
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_EQ(clip->currentLabel(), "");
}

TEST_F(MovieClipTest, ANewClipShowsFrameOneAndPlays) {
  auto clip = DefBuilder(4).clip();
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_EQ(clip->totalFrames(), 4);
  EXPECT_TRUE(clip->isPlaying());
}

// Stepping past either end stays there, so next from 4 gives 4 and prev from 1 gives 1, but the
// clip stops even when the frame did not change.
TEST_F(MovieClipTest, NextAndPrevStepAndStopWithoutWrapping) {
  struct Case {
    int from;
    bool next;
    int to;
  };
  for (Case c : {Case{1, true, 2}, Case{3, true, 4}, Case{4, true, 4}, Case{4, false, 3},
                 Case{2, false, 1}, Case{1, false, 1}}) {
    auto clip = DefBuilder(4).clip();
    // Starting with gotoAndPlay makes the clip play first, so the stopped state checked below can
    // only come from the step.
    clip->gotoAndPlay(c.from);
    c.next ? clip->nextFrame() : clip->prevFrame();
    EXPECT_EQ(clip->currentFrame(), c.to) << "from " << c.from << (c.next ? " next" : " prev");
    EXPECT_FALSE(clip->isPlaying());
  }
}

TEST_F(MovieClipTest, LabelsNameTheirFrameAndTheFramesAfterIt) {
  DefBuilder b(6);
  // The labels are added out of frame order on purpose: the list read back below has to come out
  // by frame, with "intro" first. Frames 2 and 3 have no label of their own and report the one
  // from frame 1.
  b.label("loop", 4).label("intro", 1);
  auto clip = b.clip();
  const char* expected[] = {"intro", "intro", "intro", "loop", "loop", "loop"};
  for (int f = 1; f <= 6; ++f) {
    clip->gotoAndStop(f);
    EXPECT_EQ(clip->currentLabel(), expected[f - 1]) << "frame " << f;
  }
  auto labels = clip->labels();
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].name, "intro");
  EXPECT_EQ(labels[1].frame, 4);

  clip->gotoAndPlay(std::string_view("loop"));
  EXPECT_EQ(clip->currentFrame(), 4);
  EXPECT_TRUE(clip->isPlaying());
}

TEST_F(MovieClipTest, AnUnknownLabelIsLoggedAndChangesNothing) {
  LogCapture logged;
  auto clip = DefBuilder(6).label("end", 6).clip();
  // Frame 2 and stopped differ from what a new clip has and from what gotoAndPlay would leave, so
  // either kind of change would show.
  clip->gotoAndStop(2);
  clip->gotoAndPlay(std::string_view("missing"));
  EXPECT_EQ(clip->currentFrame(), 2);
  EXPECT_FALSE(clip->isPlaying());
  EXPECT_TRUE(logged.containsSubstring("missing"));
}

// --- Per-frame children ---

TEST_F(MovieClipTest, AFramesChildrenAreThereRightAfterTheGoto) {
  DefBuilder b(5);
  // The spans include both ends and overlap on frame 3. Frame 1 therefore has only "a", and frame
  // 4 only "b".
  b.place("a", 1, 3).place("b", 3, 5);
  auto clip = b.clip();
  EXPECT_NE(clip->childByName("a"), nullptr);
  EXPECT_EQ(clip->childByName("b"), nullptr);

  // Inside a handler, as page code does it: goto, then look the new frame's control up.
  std::shared_ptr<DisplayObject> seen;
  // The lookup happens while the event is still being dispatched, so the children must be swapped
  // inside the goto itself and not on a later tick.
  clip->on("show", [&](Event&) {
    clip->gotoAndStop(4);
    seen = clip->childByName("b");
  });
  clip->dispatchEvent("show");
  EXPECT_NE(seen, nullptr);
  EXPECT_EQ(clip->childByName("a"), nullptr);
}

// The identity of a placed child matters because code hangs listeners and state on it. Leaving the
// span detaches the object for good, and coming back builds another one without the old listeners.
TEST_F(MovieClipTest, APlacementIsOneObjectOverItsSpanAndANewOneOnReturn) {
  DefBuilder b(6);
  b.place("piece", 2, 4);
  auto clip = b.clip();
  EXPECT_EQ(clip->childByName("piece"), nullptr);

  clip->gotoAndStop(2);
  // Holding this reference keeps the first object alive after its removal, so the second cannot be
  // given the same address and the pointer comparison below means something.
  auto first = clip->childByName("piece");
  ASSERT_NE(first, nullptr);
  int heard = 0;
  first->on("poke", [&](Event&) { ++heard; });

  // Anywhere inside the span, by step or by jump, it stays the same object with its listener.
  for (int f : {3, 4, 2, 4}) {
    clip->gotoAndStop(f);
    EXPECT_EQ(clip->childByName("piece"), first) << "frame " << f;
  }
  clip->childByName("piece")->dispatchEvent("poke");
  EXPECT_EQ(heard, 1);

  clip->gotoAndStop(5);
  EXPECT_EQ(clip->childByName("piece"), nullptr);
  EXPECT_EQ(first->parent(), nullptr);

  clip->gotoAndStop(3);
  auto second = clip->childByName("piece");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  // One build on reaching frame 2 and one on the return to frame 3; the jumps within the span
  // added none.
  EXPECT_EQ(*b.built, 2);
}

// The order among timeline children is the order of the place calls, not the order in which they
// appear. Going back to frame 1 takes away "mid" alone, which leaves "back", "front" and the child
// that code added.
TEST_F(MovieClipTest, TimelineChildrenKeepTheirOrderAndCodesChildrenStayOnTop) {
  DefBuilder b(3);
  b.place("back", 1, 3).place("mid", 2, 3).place("front", 1, 3);
  auto clip = b.clip();
  auto added = clip->addChild(make<Container>());
  added->setName("added");

  clip->gotoAndStop(2);  // "mid" appears between its placement neighbours, below code's child
  std::vector<std::string> names;
  for (auto& c : clip->children()) names.push_back(c->name());
  EXPECT_EQ(names, (std::vector<std::string>{"back", "mid", "front", "added"}));

  clip->gotoAndStop(1);
  EXPECT_EQ(clip->childByName("added"), added);
  EXPECT_EQ(clip->numChildren(), 3);
}

// The removal is remembered only while the clip stays within frames 1 to 3. Frame 4 is outside the
// span, so returning from there to frame 1 builds the child afresh.
TEST_F(MovieClipTest, AChildThatCodeRemovedIsNotRebuiltWithinItsSpan) {
  DefBuilder b(4);
  b.place("piece", 1, 3);
  auto clip = b.clip();
  clip->removeChild(clip->childByName("piece"));
  clip->gotoAndStop(2);
  EXPECT_EQ(clip->childByName("piece"), nullptr);
  clip->gotoAndStop(4);
  clip->gotoAndStop(1);
  EXPECT_NE(clip->childByName("piece"), nullptr);
}

// --- Keys ---

PlacementKey key(int frame, std::optional<double> x, std::optional<double> alpha,
                 bool tween = false) {
  PlacementKey k;
  k.frame = frame;
  // An empty optional leaves the property unset, meaning that this key says nothing about it; that
  // is different from keying it to 0.
  k.props.x = x;
  k.props.alpha = alpha;
  k.tween = tween;
  return k;
}

// The tween flag on a key governs the stretch up to the next key. From frame 1 to 5 x goes from 0
// to 100, 25 a frame, so frame 2 shows 25. The key on 5 does not tween, so frame 7 still shows 100
// and frame 9 jumps to 20. That last key leaves alpha unset, which keeps it at 1.
TEST_F(MovieClipTest, KeysHoldAndTweenLinearlyToTheNextKey) {
  struct Case {
    int frame;
    double tweenedX, tweenedAlpha, heldX;
  };
  DefBuilder b(9);
  b.place("tweened", 1, 9, {key(1, 0, 0, true), key(5, 100, 1), key(9, 20, std::nullopt)});
  b.place("held", 1, 9, {key(1, 0, std::nullopt), key(5, 100, std::nullopt)});
  auto clip = b.clip();
  for (Case c : {Case{1, 0, 0, 0}, Case{2, 25, 0.25, 0}, Case{3, 50, 0.5, 0}, Case{4, 75, 0.75, 0},
                 Case{5, 100, 1, 100}, Case{7, 100, 1, 100}, Case{9, 20, 1, 100}}) {
    clip->gotoAndStop(c.frame);
    auto t = clip->childByName("tweened");
    EXPECT_DOUBLE_EQ(t->x(), c.tweenedX) << "frame " << c.frame;
    EXPECT_DOUBLE_EQ(t->alpha(), c.tweenedAlpha) << "frame " << c.frame;
    EXPECT_DOUBLE_EQ(clip->childByName("held")->x(), c.heldX) << "frame " << c.frame;
  }
}

// The start key sets no property at all, so the defaults stand in for it: scaleX runs from 1 to 3
// and rotation from 0 to 90. Frame 2 is halfway, giving 2 and 45.
TEST_F(MovieClipTest, ATweenFromAnUnsetFieldStartsAtItsDefault) {
  PlacementKey start{1, {}, true};
  PlacementKey end{3, {}, false};
  end.props.scaleX = 3;
  end.props.rotation = 90;
  auto clip = DefBuilder(3).place("grow", 1, 3, {start, end}).clip();
  clip->gotoAndStop(2);
  EXPECT_DOUBLE_EQ(clip->childByName("grow")->scaleX(), 2);
  EXPECT_DOUBLE_EQ(clip->childByName("grow")->rotation(), 45);
}

TEST_F(MovieClipTest, AValueTheTimelineDoesNotAnimateStaysAsCodeSetIt) {
  DefBuilder b(4);
  b.place("knob", 1, 4, {key(1, 10, 1), key(3, 10, 0.5)});
  auto clip = b.clip();
  auto knob = clip->childByName("knob");
  knob->setX(60);
  knob->setAlpha(0.8);
  clip->gotoAndStop(2);
  EXPECT_DOUBLE_EQ(knob->x(), 60);
  EXPECT_DOUBLE_EQ(knob->alpha(), 0.8);
  clip->gotoAndStop(3);  // alpha changes on this key; x does not
  EXPECT_DOUBLE_EQ(knob->x(), 60);
  EXPECT_DOUBLE_EQ(knob->alpha(), 0.5);
}

TEST_F(MovieClipTest, APlacementsMaskNameSetsItsMask) {
  DefBuilder b(2);
  // The mask name belongs to the placement added just before it, here "picture". It refers to a
  // sibling that is placed later and is absent on frame 1, so the mask has to be looked up again
  // as the frame changes.
  b.place("picture", 1, 2).maskedBy("window").place("window", 2, 2);
  auto clip = b.clip();
  auto picture = clip->childByName("picture");
  EXPECT_EQ(picture->mask(), nullptr);  // the mask is not on frame 1
  clip->gotoAndStop(2);
  EXPECT_EQ(picture->mask(), clip->childByName("window"));
  clip->gotoAndStop(1);
  EXPECT_EQ(picture->mask(), nullptr);
}

// --- Frame scripts and actions on goto ---

TEST_F(MovieClipTest, AGotoRunsTheNewFramesScriptBeforeItReturns) {
  auto clip = DefBuilder(5).clip();
  std::vector<std::string> order;
  clip->addFrameScript(3, [&] { order.push_back("script 3"); });
  clip->gotoAndStop(3);
  order.push_back("after goto");
  clip->gotoAndStop(3);  // already there: no arrival
  // Leaving for frame 1 makes the next goto a real arrival, which is why the script runs a second
  // time.
  clip->gotoAndPlay(1);
  clip->gotoAndPlay(3);
  EXPECT_EQ(order, (std::vector<std::string>{"script 3", "after goto", "script 3"}));
}

// A frame holds one script: adding another replaces it and adding a null one removes it. The clip
// has to leave frame 2 and return to show that nothing runs there any more.
TEST_F(MovieClipTest, AFramesScriptCanReplaceAndRemove) {
  auto clip = DefBuilder(3).clip();
  std::vector<std::string> ran;
  clip->addFrameScript(2, [&] { ran.push_back("old"); });
  clip->addFrameScript(2, [&] { ran.push_back("new"); });
  clip->gotoAndStop(2);
  clip->addFrameScript(2, nullptr);
  EXPECT_FALSE(clip->hasFrameScript(2));
  clip->gotoAndStop(1);
  clip->gotoAndStop(2);
  EXPECT_EQ(ran, std::vector<std::string>{"new"});
}

TEST_F(MovieClipTest, AScriptCanReplaceOrEndItselfWhileRunning) {
  // A looping music clip: its last-frame script goes back to frame 1 and sets itself again.
  auto clip = DefBuilder(3).clip();
  // An owner whose scope can be ended while the owner itself still exists; ending it removes the
  // scripts that were added in its name.
  struct Module : Trackable {
    std::shared_ptr<Scope> scope = std::make_shared<Scope>();
    std::shared_ptr<Scope> listenerScope() const override { return scope; }
  } module;
  int passes = 0;
  // The function captures itself by reference and adds itself to frame 3 while it is running
  // there, so the clip must not destroy the running callable when its slot is replaced. Each
  // arrival on 3 counts one pass and leaves the clip on frame 1.
  std::function<void()> loopBack = [&] {
    ++passes;
    clip->addFrameScript(3, loopBack, &module);
    clip->gotoAndPlay(1);
  };
  clip->addFrameScript(3, loopBack, &module);
  clip->gotoAndStop(3);
  clip->gotoAndStop(2);
  clip->gotoAndStop(3);
  EXPECT_EQ(passes, 2);
  EXPECT_EQ(clip->currentFrame(), 1);

  // Ending the module from inside its own script (the page unloads itself).
  clip->addFrameScript(
      2, [&] { module.scope->end(); }, &module);
  // Frame 2's script ends the scope in the middle of its own call. The script on frame 3 goes with
  // it, as both were added with the same owner.
  clip->gotoAndStop(2);
  EXPECT_FALSE(clip->hasFrameScript(2));
  EXPECT_FALSE(clip->hasFrameScript(3));
}

TEST_F(MovieClipTest, AScriptsOwnerEndsIt) {
  auto clip = DefBuilder(3).clip();
  int ran = 0;
  {
    // This owner is destroyed at the closing brace, before the clip reaches frame 2, so the script
    // never runs. The second half gets the same result by ending a scope while its owner lives on.
    Trackable owner;
    clip->addFrameScript(
        2, [&] { ++ran; }, &owner);
  }
  clip->gotoAndStop(2);
  EXPECT_EQ(ran, 0);

  struct Module : Trackable {
    std::shared_ptr<Scope> scope = std::make_shared<Scope>();
    std::shared_ptr<Scope> listenerScope() const override { return scope; }
  } module;
  clip->addFrameScript(
      3, [&] { ++ran; }, &module);
  EXPECT_TRUE(clip->hasFrameScript(3));
  module.scope->end();
  EXPECT_FALSE(clip->hasFrameScript(3));
  clip->gotoAndStop(3);
  EXPECT_EQ(ran, 0);
}

// The inner goto changes the frame at once, so script 4 already reads frame 1, but script 1 waits
// until script 4 has returned and sees depth 0. The outer call asked for play, yet the inner
// gotoAndStop came later and its stopped state stands.
TEST_F(MovieClipTest, AGotoInsideAScriptRunsTheNextFrameAfterItNotWithinIt) {
  // The last-frame script of a music clip sends it back to frame 1, whose script reads state.
  auto clip = DefBuilder(4).clip();
  std::vector<std::string> order;
  int depth = 0;
  clip->addFrameScript(4, [&] {
    ++depth;
    order.push_back("4 in");
    clip->gotoAndStop(1);
    order.push_back("4 out, frame " + std::to_string(clip->currentFrame()));
    --depth;
  });
  clip->addFrameScript(1, [&] { order.push_back("1 at depth " + std::to_string(depth)); });
  clip->gotoAndPlay(4);
  EXPECT_EQ(order, (std::vector<std::string>{"4 in", "4 out, frame 1", "1 at depth 0"}));
  EXPECT_FALSE(clip->isPlaying());
}

// Each script sends the clip to the other frame, so without a limit the first goto would never
// return. Only the return and the logged message are checked, not the frame the clip ends on.
TEST_F(MovieClipTest, FrameCodeThatNeverSettlesIsCutOffAndLogged) {
  LogCapture logged;
  auto clip = DefBuilder(2).clip();
  clip->addFrameScript(1, [&] { clip->gotoAndStop(2); });
  clip->addFrameScript(2, [&] { clip->gotoAndStop(1); });
  clip->gotoAndStop(2);
  EXPECT_TRUE(logged.containsSubstring("keeps changing the frame"));
}

// The exception must not reach the caller, where it would fail this test. The new frame's child is
// in place despite it.
TEST_F(MovieClipTest, AThrowingScriptIsLoggedAndTheGotoCompletes) {
  LogCapture logged;
  auto clip = DefBuilder(3).place("a", 3, 3).clip();
  clip->addFrameScript(3, [] { throw std::runtime_error("boom"); });
  clip->gotoAndStop(3);
  EXPECT_NE(clip->childByName("a"), nullptr);
  EXPECT_TRUE(logged.containsSubstring("boom"));
}

// On frame 2 the stop action comes first, so the script finds the clip stopped although the goto
// asked for play. On frame 3 the goto action leaves the frame at once: neither the dispatch after
// it nor script 3 runs, and the clip ends playing on 5 although the caller asked for a stop.
TEST_F(MovieClipTest, ActionsRunBeforeTheScriptAndAGotoActionSkipsTheRest) {
  DefBuilder b(5);
  b.action(2, testing::stopAction());
  b.action(3, testing::gotoAndPlayAction(5)).action(3, testing::dispatchAction("skipped"));
  auto clip = b.clip();
  std::vector<std::string> order;
  clip->addFrameScript(2, [&] { order.push_back(clip->isPlaying() ? "2 playing" : "2 stopped"); });
  clip->addFrameScript(3, [&] { order.push_back("3"); });
  clip->addFrameScript(5, [&] { order.push_back("5"); });
  clip->on("skipped", [&](Event&) { order.push_back("skipped"); });

  clip->gotoAndPlay(2);
  clip->gotoAndStop(3);
  EXPECT_EQ(order, (std::vector<std::string>{"2 stopped", "5"}));
  EXPECT_EQ(clip->currentFrame(), 5);
  EXPECT_TRUE(clip->isPlaying());
}

// The listener sits on the parent, yet the event's target is the clip whose frame holds the
// action.
TEST_F(MovieClipTest, ADispatchActionBubblesFromTheClip) {
  auto page = make<Container>();
  auto clip = page->addChild(DefBuilder(3).action(2, testing::dispatchAction("changeView")).clip());
  DisplayObject* target = nullptr;
  int heard = 0;
  page->on("changeView", [&](Event& e) {
    ++heard;
    target = e.target();
  });
  clip->gotoAndStop(2);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(target, clip.get());
}

}  // namespace
}  // namespace lectern::rt
