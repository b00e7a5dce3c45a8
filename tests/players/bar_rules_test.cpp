// The bar's arithmetic at the values the players' texts give.
#include "players/bar_rules.h"

#include <gtest/gtest.h>

#include <cmath>

#include "players/swf_kind.h"

namespace lectern::players {
namespace {

TEST(BarRules, KnobRangesAreCutTowardZero) {
  struct Case {
    double knobX, fillWidth, shortBy;
    int min, max;
  };
  // The maximum builds on the minimum already cut: 323 + 283.4 - 10 = 596.4 gives 596, while 323.6
  // would give 597. Cutting goes toward zero, so -246.5 becomes -246, not -247.
  const Case cases[] = {{323.6, 283.4, 10, 323, 596},
                        {-246.5, 526.8, 0, -246, 280},
                        {300.6, 310, 10, 300, 600},
                        {100, 500, 0, 100, 600}};
  for (const Case& c : cases) {
    const KnobRange r = knobRange(c.knobX, c.fillWidth, c.shortBy);
    EXPECT_EQ(r.min, c.min) << c.knobX;
    EXPECT_EQ(r.max, c.max) << c.knobX;
  }
}

TEST(BarRules, FillFramesAndKnobPlaces) {
  struct Case {
    double frames, p;
    int frame;
  };
  // The frame is the whole part of frames * p, plus one: 30 * 0.5 gives 16. At p = 1 the result is
  // 101, one past the 100 frames.
  const Case cases[] = {
      {30, 1.0 / 100, 1}, {30, 0.5, 16}, {30, 99.0 / 100, 30}, {30, 0, 1}, {100, 1, 101}};
  for (const Case& c : cases) EXPECT_EQ(fillFrame(c.frames, c.p), c.frame) << c.p;
  const KnobRange r{300, 600};
  EXPECT_DOUBLE_EQ(knobX(r, 0.01), 303);
  EXPECT_DOUBLE_EQ(barFraction(r, 450), 0.5);
  // The fraction is not limited to 1; a pointer beyond the bar gives more, and seekTarget has to
  // bound it.
  EXPECT_DOUBLE_EQ(barFraction(r, 640), 340.0 / 300);
}

TEST(BarRules, VolumeKnobBothWays) {
  struct Case {
    double volume, knobY;
  };
  // Full volume is at -100 and silence at -28, so y = -28 - 72 * volume; 0.25 gives -46.
  for (const Case& c : {Case{1, -100}, Case{0.5, -64}, Case{0.25, -46}, Case{0, -28}})
    EXPECT_DOUBLE_EQ(volumeKnobY(c.volume), c.knobY) << c.volume;
  struct Pointer {
    double y;
    int knob;
    double volume;
  };
  // The pointer is limited to -100..-28 and cut to a whole number: -63.7 becomes -63, or 35/72.
  // For 1e300 the limit must come first, as converting it to int is undefined.
  for (const Pointer& c : {Pointer{-120, -100, 1}, Pointer{-10, -28, 0},
                           Pointer{-63.7, -63, 35.0 / 72}, Pointer{1e300, -28, 0}}) {
    EXPECT_EQ(volumeKnobFromPointer(c.y), c.knob) << c.y;
    EXPECT_DOUBLE_EQ(volumeOfKnob(c.knob), c.volume) << c.y;
  }
}

TEST(BarRules, SeekTargetsStayOnTheMovie) {
  struct Case {
    double f;
    int first, last, target;
  };
  // The target lies between first and last: 50 + 0.5 * 50 = 75. It never drops below 1, even when
  // first is 0 or the fraction is NaN.
  const Case cases[] = {
      {0.5, 0, 100, 50},  {0, 0, 100, 1},      {340.0 / 300, 0, 100, 100}, {-0.5, 0, 100, 1},
      {0.5, 50, 100, 75}, {1.5, 50, 100, 100}, {-1, 50, 100, 50},          {std::nan(""), 0, 10, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(seekTarget(c.f, c.first, c.last), c.target) << c.f;
}

TEST(BarRules, FullScreenFitOfTheFixedScreen) {
  struct Case {
    double w, h;
    bool uniform;
    double sx, sy, x, y;
  };
  // The screen is 800 by 600. A uniform fit of 640 by 400 scales by 1.25 to 800 by 500 and splits
  // the spare 100 into y = 50; otherwise each axis stretches alone.
  const Case cases[] = {{640, 400, true, 1.25, 1.25, 0, 50},
                        {640, 400, false, 1.25, 1.5, 0, 0},
                        {400, 300, false, 2, 2, 0, 0},
                        {1024, 768, false, 0.78125, 0.78125, 0, 0},
                        {800, 450, false, 1, 600.0 / 450, 0, 0}};
  for (const Case& c : cases) {
    const FullScreen f = fixedScreenFit(c.w, c.h, c.uniform);
    EXPECT_DOUBLE_EQ(f.scale.x, c.sx) << c.w;
    EXPECT_DOUBLE_EQ(f.scale.y, c.sy) << c.w;
    EXPECT_DOUBLE_EQ(f.x, c.x) << c.w;
    EXPECT_DOUBLE_EQ(f.y, c.y) << c.w;
  }
}

TEST(BarRules, KindOptions) {
  EXPECT_EQ(parseSwfKind(""), SwfKind::Sectioned);
  EXPECT_EQ(parseSwfKind("fixedScreen"), SwfKind::FixedScreen);
  EXPECT_EQ(parseSwfKind("stage"), SwfKind::Stage);
  EXPECT_EQ(parseSwfKind("stageAtLoad"), SwfKind::StageAtLoad);
  // Names match by exact case, and an unknown one gives nullopt instead of a default kind.
  EXPECT_EQ(parseSwfKind("Stage"), std::nullopt);
}

}  // namespace
}  // namespace lectern::players
