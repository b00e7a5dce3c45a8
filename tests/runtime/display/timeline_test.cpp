// Clips driven by the stage's frame tick: advancing and wrapping, per-frame identity, frame code
// in the tick, the order inside one tick, and timeline sounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/loop.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"
#include "runtime/display/timeline_sound_sink.h"
#include "timeline_fixture.h"

namespace lectern::rt {
namespace {

using testing::DefBuilder;

// Ticks the stage directly, without a clock, so a test decides exactly how many frames pass. The
// loop is declared before the stage, so it is built first and destroyed last.
class TimelineTest : public ::testing::Test {
 protected:
  void ticks(int n) {
    for (int i = 0; i < n; ++i) stage->tick();
  }
  std::shared_ptr<MovieClip> onStage(std::shared_ptr<MovieClip> clip) {
    return stage->addChild(std::move(clip));
  }

  Loop loop;
  std::shared_ptr<Stage> stage = Stage::create(800, 600, 24);
};

struct PlayCase {
  const char* what;
  int frames;
  int startAt;  // 0: a fresh clip; else gotoAndPlay(startAt) before the first tick
  std::vector<int> framesAfterEachTick;
};

class PlayheadTest : public TimelineTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(PlayheadTest, OneFramePerTickWrappingAfterTheLast) {
  const PlayCase& c = GetParam();
  auto clip = onStage(DefBuilder(c.frames).clip());
  // Runs before the first tick, so the recorded frames start with the one after the goto. Sending
  // a four-frame clip to 9 stops at 4, and the next tick wraps to 1.
  if (c.startAt) clip->gotoAndPlay(c.startAt);
  std::vector<int> seen;
  for (std::size_t i = 0; i < c.framesAfterEachTick.size(); ++i) {
    stage->tick();
    seen.push_back(clip->currentFrame());
  }
  EXPECT_EQ(seen, c.framesAfterEachTick);
}

INSTANTIATE_TEST_SUITE_P(
    Clips, PlayheadTest,
    ::testing::Values(
        // The first tick gives a new clip its frame 1; it moves from the second.
        PlayCase{"fresh", 3, 0, {1, 2, 3, 1, 2, 3, 1}}, PlayCase{"one frame", 1, 0, {1, 1, 1}},
        // A goto already gave the frame its code: the next tick moves on.
        PlayCase{"sent to a frame", 4, 3, {4, 1, 2}}, PlayCase{"sent past the end", 4, 9, {1, 2}}),
    [](const auto& param) {
      std::string n = param.param.what;
      // GoogleTest allows only letters, digits and underscores in test names, so "one frame"
      // becomes "one_frame".
      for (auto& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST_F(TimelineTest, AStoppedOrOffStageClipStaysPut) {
  auto stopped = onStage(DefBuilder(3).clip());
  stopped->stop();
  auto off = DefBuilder(3).clip();
  ticks(4);
  EXPECT_EQ(stopped->currentFrame(), 1);
  EXPECT_EQ(off->currentFrame(), 1);

  // The ticks spent stopped already used up the clip's first tick, so one tick after play() moves
  // it to frame 2.
  stopped->play();
  ticks(1);
  EXPECT_EQ(stopped->currentFrame(), 2);
}

TEST_F(TimelineTest, APlacementKeepsItsObjectWhilePlayingAndIsBuiltAnewAfterLeaving) {
  DefBuilder b(4);
  b.place("piece", 1, 2).place("always", 1, 4);
  auto clip = onStage(b.clip());
  // Both children exist before any tick. Holding them here also keeps the old piece alive, so the
  // comparison below cannot be fooled by a new object at the same address.
  auto piece = clip->childByName("piece");
  auto always = clip->childByName("always");
  int pokes = 0;
  piece->on("poke", [&](Event&) { ++pokes; });

  ticks(2);  // frame 2
  ASSERT_EQ(clip->childByName("piece"), piece);
  clip->childByName("piece")->dispatchEvent("poke");
  EXPECT_EQ(pokes, 1);

  ticks(1);  // frame 3
  EXPECT_EQ(clip->childByName("piece"), nullptr);
  // Passes frame 4 and wraps to 1. The piece left at frame 3 and is built again, without the
  // listener that was added to the old one.
  ticks(2);  // wrapped to frame 1
  ASSERT_EQ(clip->currentFrame(), 1);
  EXPECT_NE(clip->childByName("piece"), nullptr);
  EXPECT_NE(clip->childByName("piece"), piece);
  // A placement over every frame survives the wrap.
  EXPECT_EQ(clip->childByName("always"), always);
}

TEST_F(TimelineTest, FrameScriptsRunOnEveryArrivalByPlay) {
  auto clip = onStage(DefBuilder(3).clip());
  std::vector<int> ran;
  clip->addFrameScript(1, [&] { ran.push_back(1); });
  clip->addFrameScript(3, [&] { ran.push_back(3); });
  ticks(7);  // frames 1 2 3 1 2 3 1
  EXPECT_EQ(ran, (std::vector<int>{1, 3, 1, 3, 1}));
}

TEST_F(TimelineTest, AOneFrameClipRunsItsFrameCodeOnce) {
  // A clip made without a definition has one frame. It never arrives there a second time, so later
  // ticks do not repeat the code.
  auto clip = onStage(make<MovieClip>());
  int ran = 0;
  clip->addFrameScript(1, [&] { ++ran; });
  ticks(3);
  EXPECT_EQ(ran, 1);
}

TEST_F(TimelineTest, AStopActionOnTheLastFrameHoldsThere) {
  auto clip = onStage(DefBuilder(3).action(3, testing::stopAction()).clip());
  // Three ticks reach frame 3, and the other three must not wrap it.
  ticks(6);
  EXPECT_EQ(clip->currentFrame(), 3);
  EXPECT_FALSE(clip->isPlaying());
}

TEST_F(TimelineTest, ADispatchActionReachesThePageWhenPlayedOnto) {
  auto page = stage->addChild(make<Container>());
  auto clip = page->addChild(DefBuilder(4).action(3, testing::dispatchAction("changeView")).clip());
  std::vector<int> heardOn;
  // The listener is on the parent, so the event has to bubble up from the clip. Frame 3 is reached
  // on ticks 3 and 7, which gives two entries.
  page->on("changeView", [&](Event&) { heardOn.push_back(clip->currentFrame()); });
  ticks(7);  // frames 1 2 3 4 1 2 3
  EXPECT_EQ(heardOn, (std::vector<int>{3, 3}));
}

TEST_F(TimelineTest, EnterFrameSeesTheNewFrameAndScriptsRunAfterIt) {
  auto clip = onStage(DefBuilder(3).place("b", 2, 3).clip());
  std::vector<std::string> order;
  // The listener checks both the frame number and the child, because the placements of the new
  // frame must be in place before enterFrame is sent.
  clip->on(Event::kEnterFrame, [&](Event&) {
    order.push_back("enter " + std::to_string(clip->currentFrame()) +
                    (clip->childByName("b") ? " with b" : ""));
  });
  clip->addFrameScript(2, [&] { order.push_back("script 2"); });
  ticks(2);
  EXPECT_EQ(order, (std::vector<std::string>{"enter 1", "enter 2 with b", "script 2"}));
}

TEST_F(TimelineTest, AGotoInEnterFrameRunsItsFrameAtOnceAndDropsTheTicksOwn) {
  auto clip = onStage(DefBuilder(5).clip());
  // Uses up the tick that only gives frame 1, so the next one really moves to frame 2 before the
  // listener sends the clip on.
  ticks(1);
  std::vector<std::string> order;
  clip->addFrameScript(2, [&] { order.push_back("script 2"); });
  clip->addFrameScript(4, [&] { order.push_back("script 4"); });
  ListenerId once = clip->on(Event::kEnterFrame, [&](Event&) {
    // Frame 4's script runs inside this call, hence "script 4" before "after goto". The script of
    // frame 2, still waiting for the script phase, is dropped.
    clip->gotoAndStop(4);
    order.push_back("after goto");
  });
  ticks(1);
  clip->off(once);
  // The clip is now stopped on 4 and the listener is gone, so this tick must not run that script
  // again.
  ticks(1);
  EXPECT_EQ(order, (std::vector<std::string>{"script 4", "after goto"}));
  EXPECT_EQ(clip->currentFrame(), 4);
}

TEST_F(TimelineTest, AClipBuiltByItsParentsFrameGetsItsFirstFrameInTheSameTick) {
  DefBuilder inner(3);
  inner.action(1, testing::dispatchAction("innerStarted"));
  // Written out by hand because place() creates plain containers, and this placement has to build
  // a clip with its own timeline.
  Placement p;
  p.name = "inner";
  p.firstFrame = p.lastFrame = 2;
  p.keys = {PlacementKey{2, {}, false}};
  // Holds the definition, not a finished clip, so each arrival on frame 2 makes a new one that
  // starts at its frame 1.
  p.create = [def = inner.def] { return make<MovieClip>(def); };
  DefBuilder outer(2);
  outer.def->placements.push_back(p);
  auto clip = onStage(outer.clip());
  std::vector<int> startedAt;
  // Listens on the outer clip, which the event reaches by bubbling, and records the outer frame at
  // that moment.
  clip->on("innerStarted", [&](Event&) { startedAt.push_back(clip->currentFrame()); });

  ticks(2);  // the parent arrives on frame 2 and builds "inner"
  EXPECT_EQ(startedAt, std::vector<int>{2});
  auto built = clip->childAs<MovieClip>("inner");
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->currentFrame(), 1);
  ticks(1);  // the parent wraps to 1 and "inner" goes; a new one comes with frame 2
  ticks(1);
  EXPECT_EQ(startedAt, (std::vector<int>{2, 2}));
}

TEST_F(TimelineTest, AClipTakenOffBeforeItsFrameCodeRunsItOnItsFirstTickBack) {
  auto clip = onStage(DefBuilder(3).clip());
  std::vector<int> ran;
  clip->addFrameScript(2, [&] { ran.push_back(2); });
  ticks(1);
  // enterFrame comes after the clip has advanced to 2 but before scripts run, so the frame's code
  // is left pending when the clip goes.
  ListenerId id = stage->on(Event::kEnterFrame, [&](Event&) { stage->removeChild(clip); });
  ticks(1);  // arrives on 2, then leaves the stage before the script phase
  stage->off(id);
  EXPECT_TRUE(ran.empty());
  stage->addChild(clip);
  // Runs the pending code without moving on, so the clip is still on frame 2 afterwards.
  ticks(1);
  EXPECT_EQ(ran, std::vector<int>{2});
  EXPECT_EQ(clip->currentFrame(), 2);
}

// --- Timeline sounds ---

struct RecordingSink : TimelineSoundSink {
  std::vector<std::string> heard;
  void soundAtFrame(const TimelineSoundCue& cue) override {
    // Milliseconds are truncated. At 24 fps, frame 3 is one frame into a sound that starts at 2:
    // 41.67 ms, written as 41.
    heard.push_back((cue.starts ? "start " : "at ") + std::to_string(cue.frame) + " " +
                    std::to_string(static_cast<int>(cue.positionSeconds * 1000)) + "ms");
  }
  void soundStopped(std::uint64_t, std::size_t) override { heard.push_back("stop"); }
};

class TimelineSoundTest : public TimelineTest {
 protected:
  void SetUp() override { setTimelineSoundSink(sink); }
  // The sink is set outside the fixture, so it has to be taken off or later tests would keep
  // reporting to it.
  void TearDown() override { setTimelineSoundSink(nullptr); }

  // The sound covers frames 2 to 4 of 6, which leaves silent frames on both sides, so its start
  // and its stop can both be seen.
  std::shared_ptr<MovieClip> clipWithSound() {
    DefBuilder b(6);
    TimelineSoundDef s;
    s.firstFrame = 2;
    s.lastFrame = 4;
    s.symbol = "music";
    b.def->sounds.push_back(s);
    return b.clip();
  }

  std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
};

TEST_F(TimelineSoundTest, HeardOverItsSpanWhilePlayingWithThePositionOfTheFrame) {
  auto clip = onStage(clipWithSound());
  // Frame 5 is the first one past the sound and sends the single "stop"; frames 1 and 6 send
  // nothing.
  ticks(6);  // frames 1..6
  EXPECT_EQ(sink->heard,
            (std::vector<std::string>{"start 2 0ms", "at 3 41ms", "at 4 83ms", "stop"}));
}

TEST_F(TimelineSoundTest, StopsWithTheClipAndWhenItLeavesTheStage) {
  auto clip = onStage(clipWithSound());
  ticks(2);
  clip->stop();
  // Playing again starts the sound at once for the current frame, before any tick, which gives the
  // second "start 2 0ms".
  clip->play();
  ticks(1);
  stage->removeChild(clip);
  // Frame 3 lies within the sound, but the clip has left the stage, so nothing may follow the
  // "stop" from its removal.
  clip->gotoAndPlay(3);  // off the stage: silent
  EXPECT_EQ(sink->heard,
            (std::vector<std::string>{"start 2 0ms", "stop", "start 2 0ms", "at 3 41ms", "stop"}));
}

}  // namespace
}  // namespace lectern::rt
