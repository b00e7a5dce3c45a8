// Custom10 on pages of kind "custom10": picking and judging pairs in the pointer mode, connector
// lines, the right and wrong feedback animations holding item presses off until they end,
// clear, both layouts, paging in the two-column layout, focus loss and leaving.
#include <gtest/gtest.h>

#include "exercises/custom10.h"
#include "exercises/exercise_fixture.h"
#include "runtime/display/event.h"

namespace lectern::exercises {
namespace {

// Builds a pairing page in either layout and taps its way through it, reading back the pick, item
// frames, connector lines and the feedback clip. Picks count only once btn_mouse has switched the
// pointer mode on, so tests tap it before picking. A right or wrong pair then starts the feedback,
// and endFeedback must run before the next item press counts. Frame 1 is a picked item and frame 2
// one at rest.
constexpr int kAniFrames = 6;

// A placement that lives on a single timeline frame and makes its own ani clip there, so each
// feedback frame gets a separate animation.
rt::Placement aniOn(int frame) {
  rt::Placement p;
  p.name = "ani";
  p.firstFrame = frame;
  p.lastFrame = frame;
  p.create = [] {
    auto c = testing::clip("ani", 0, 0, {{0, 0, 50, 50}}, kAniFrames);
    return c;
  };
  p.keys = {rt::PlacementKey{frame, {}, false}};
  return p;
}

// Frame 1 is the right feedback and frame 2 the wrong one. It is stopped on 1, as a playing clip
// would run on through both.
std::shared_ptr<rt::MovieClip> feedbackClip() {
  auto def = std::make_shared<rt::TimelineDef>();
  def->frameCount = 2;
  def->placements.push_back(aniOn(1));
  def->placements.push_back(aniOn(2));
  auto c = rt::make<rt::MovieClip>(def);
  c->setName("ansAni");
  c->setPosition(700, 100);
  c->gotoAndStop(1);
  return c;
}

class Custom10Test : public testing::ExerciseTest {
 protected:
  // Three columns, a to c, come with four rows; two columns, a and b, with three. Items sit at x
  // 100, 300 and 500, with the lines in the gaps.
  void showExercise(bool threeColumns, bool loadedByShell = false) {
    std::vector<std::shared_ptr<rt::DisplayObject>> art;
    const int rows = threeColumns ? 4 : 3;
    const std::string columns = threeColumns ? "abc" : "ab";
    for (int row = 1; row <= rows; ++row) {
      const std::string r = std::to_string(row);
      // line3 joins a3 and b3; the doubled number, line33, joins b3 and c3 and exists only with
      // three columns.
      art.push_back(testing::clip("line" + r, 150, 100.0 * row, {{0, 0, 100, 5}}, 1));
      if (threeColumns)
        art.push_back(testing::clip("line" + r + r, 350, 100.0 * row, {{0, 0, 100, 5}}, 1));
      for (std::size_t c = 0; c < columns.size(); ++c)
        art.push_back(testing::clip(std::string(1, columns[c]) + r, 100 + 200.0 * c,
                                    100.0 * row - 20, {{0, 0, 50, 40}}, 2));
    }
    art.push_back(testing::clip("btn_mouse", 20, 540, {{0, 0, 60, 40}}, 1));
    art.push_back(testing::clip("clearBtn", 100, 540, {{0, 0, 60, 40}}, 1));
    art.push_back(testing::clip("btn_down", 200, 540, {{0, 0, 60, 40}}, 1));
    art.push_back(feedbackClip());
    art.push_back(testing::clip("mouseCursor", 0, 0, {{-5, -5, 10, 10}}, 1));
    show("custom10", std::move(art), loadedByShell);
  }
  Custom10& c10() { return controller<Custom10>(); }
  bool lineShown(const std::string& name) { return at(name).visible(); }
  int frameOf(const std::string& item) { return at(item).currentFrame(); }
  bool feedbackShown() { return at("ansAni").visible(); }
  // Needs the pointer mode on and no feedback running, or the taps pick nothing.
  void pair(const char* first, const char* second) {
    tap(first);
    tap(second);
  }
  // 8 ticks, two more than the animation has frames.
  void endFeedback() { t.frames(kAniFrames + 2); }
};

TEST_F(Custom10Test, PairsAreJudgedByColumnAndRow) {
  struct Case {
    const char* first;
    const char* second;
    const char* line;  // the line shown, nullptr for none
    int feedback;      // 0 none, 1 right, 2 wrong
  };
  // Right means neighbouring columns in the same row, in either order: c4 then b4 shows line44. a2
  // with c2 is wrong because the columns aren't neighbours, a1 with b2 because the rows differ.
  // The same item twice, or two of one column, drops the pick with no feedback.
  const Case cases[] = {
      {"a2", "b2", "line2", 1},  {"b3", "a3", "line3", 1}, {"b1", "c1", "line11", 1},
      {"c4", "b4", "line44", 1}, {"a2", "c2", nullptr, 2}, {"c2", "a2", nullptr, 2},
      {"a1", "b2", nullptr, 2},  {"a1", "a1", nullptr, 0}, {"a1", "a3", nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.second);
    showExercise(true);
    EXPECT_TRUE(c10().threeColumns());
    tap("btn_mouse");
    tap(c.first);
    EXPECT_EQ(frameOf(c.first), 1);
    EXPECT_EQ(c10().pick(), &at(c.first));
    tap(c.second);
    EXPECT_EQ(c10().pick(), nullptr);
    EXPECT_EQ(frameOf(c.first), 2);
    EXPECT_EQ(frameOf(c.second), 2);  // never shows the picked frame
    EXPECT_EQ(logCount("! ! !"), 1);
    if (c.line) {
      EXPECT_TRUE(lineShown(c.line));
    }
    EXPECT_EQ(feedbackShown(), c.feedback != 0);
    if (c.feedback) {
      EXPECT_EQ(at("ansAni").currentFrame(), c.feedback);
    }
    t.stage().removeChild(page.get());
    t.logs().clear();
  }
}

TEST_F(Custom10Test, FeedbackHoldsItemPressesOffUntilItsAnimationEnds) {
  showExercise(true);
  tap("btn_mouse");
  pair("a1", "b1");
  ASSERT_TRUE(feedbackShown());
  auto ani = at("ansAni").childAs<rt::MovieClip>("ani");
  EXPECT_EQ(ani->currentFrame(), 2);
  EXPECT_TRUE(ani->isPlaying());
  tap("a2");  // ignored while the feedback runs
  EXPECT_EQ(c10().pick(), nullptr);
  EXPECT_EQ(frameOf("a2"), 2);
  tap("btn_mouse");  // still works
  EXPECT_FALSE(c10().isMouse());
  tap("btn_mouse");
  endFeedback();
  EXPECT_FALSE(feedbackShown());
  EXPECT_FALSE(ani->isPlaying());
  // The same pair again: the line is shown already, so only the pick drops.
  pair("b1", "a1");
  EXPECT_FALSE(feedbackShown());
  // One for each completed pair; the ignored a2 adds none.
  EXPECT_EQ(logCount("! ! !"), 2);
}

TEST_F(Custom10Test, PicksNeedThePointerModeAndSurviveItsToggle) {
  showExercise(true);
  tap("a1");
  EXPECT_EQ(c10().pick(), nullptr);
  EXPECT_EQ(frameOf("a1"), 2);
  // Press and release are split to show that the press alone switches the mode.
  ASSERT_TRUE(t.pressNamed("btn_mouse"));
  EXPECT_TRUE(at("mouseCursor").visible());
  EXPECT_FALSE(t.stage().pointerVisible());
  t.release(50, 560);
  tap("b2");
  tap("btn_mouse");
  EXPECT_FALSE(at("mouseCursor").visible());
  EXPECT_DOUBLE_EQ(at("mouseCursor").x(), 0);
  EXPECT_TRUE(t.stage().pointerVisible());
  EXPECT_EQ(c10().pick(), &at("b2"));
  // b2 is still picked after the mode went off and on, so c2 completes the pair.
  tap("btn_mouse");
  tap("c2");
  EXPECT_TRUE(lineShown("line22"));
}

TEST_F(Custom10Test, ClearHidesLinesAndDropsThePick) {
  showExercise(true);
  tap("btn_mouse");
  pair("a3", "b3");
  endFeedback();
  tap("c1");
  tap("clearBtn");
  EXPECT_FALSE(lineShown("line3"));
  EXPECT_EQ(frameOf("c1"), 2);
  EXPECT_EQ(c10().pick(), nullptr);
  EXPECT_TRUE(c10().isMouse());
  // No tap on btn_mouse first: clear leaves the mode on.
  tap("b1");
  EXPECT_EQ(c10().pick(), &at("b1"));
}

TEST_F(Custom10Test, TheTwoColumnLayoutHasHandCursorsAndPages) {
  showExercise(false, true);
  EXPECT_FALSE(c10().threeColumns());
  EXPECT_TRUE(at("a1").handCursor());
  tap("btn_mouse");
  pair("a3", "b3");
  EXPECT_TRUE(lineShown("line3"));
  // No endFeedback comes first: paging doesn't wait for the feedback animation.
  tap("btn_down");
  EXPECT_EQ(logCount("開啟content41頁面，種類為0"), 1);
  EXPECT_EQ(logCount("@changePage content41"), 1);
}

TEST_F(Custom10Test, TheThreeColumnLayoutDoesNotPage) {
  showExercise(true);
  EXPECT_FALSE(at("a1").handCursor());
  tap("btn_down");
  EXPECT_EQ(logCount("開啟content41頁面，種類為0"), 0);
}

TEST_F(Custom10Test, FocusLossStopsAllSoundsAndLeavingShowsThePointer) {
  addSounds({"sound_x"});
  showExercise(true);
  // Started by the test and not by the exercise, so this shows that losing focus stops such sounds
  // too.
  playLibrarySound(*page, "sound_x", MissingLine::Attach);
  tap("btn_mouse");
  t.deactivate();
  EXPECT_EQ(sounds.playingChannels(), 0);
  t.activate();
  auto item = page->childByName("a1");
  t.stage().removeChild(page.get());
  // The mode was on when the page left, so the pointer had been hidden until then.
  EXPECT_TRUE(t.stage().pointerVisible());
  EXPECT_EQ(t.stage().dragged(), nullptr);
  EXPECT_FALSE(item->hasListener(rt::Event::kMouseDown));
}

}  // namespace
}  // namespace lectern::exercises
