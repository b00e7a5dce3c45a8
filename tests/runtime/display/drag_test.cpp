// Dragging: lock-centre or press offset, the limiting rectangle, one drag at a time, and the
// position being updated before move handlers run.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "runtime/display/container.h"
#include "runtime/display/stage.h"
#include "support/test_leaf.h"
#include "support/test_stage.h"

namespace lectern::rt {
namespace {

// Page's offset and scale make the two spaces differ on both axes: a stage point maps to ((x -
// 100) / 2, y - 50) in the parent's space. A drag that forgot to convert would miss every expected
// position below.
struct DragScene {
  test::TestStage t;
  std::shared_ptr<Container> page, piece, other;
  DragScene() {
    page = t.stage().addChild(make<Container>());
    page->setPosition(100, 50);
    page->setScaleX(2);  // the parent's space differs from the stage's
    piece = page->addChild(make<Container>());
    piece->addChild(test::rect(0, 0, 10, 10));
    piece->setPosition(20, 20);  // stage (140, 70)
    other = page->addChild(make<Container>());
    other->addChild(test::rect(0, 0, 10, 10));
    other->setPosition(100, 100);
  }
};

TEST(Drag, LockCentreOrKeepThePressOffset) {
  struct Case {
    bool lockCenter;
    Point press, moveTo, expected;  // stage points; expected in the parent's space
  };
  // Stage (200, 150) is (50, 100) for the parent, which is where a locked drag puts the piece. In
  // the second case the press at stage (144, 72) is (22, 22), 2 units from the piece on each axis,
  // so the same move ends at (48, 98).
  const Case cases[] = {
      {true, {144, 72}, {200, 150}, {50, 100}},
      {false, {144, 72}, {200, 150}, {48, 98}},  // pressed 2 units right of the origin
      {false, {140, 70}, {140, 70}, {20, 20}},
  };
  for (const auto& c : cases) {
    DragScene s;
    s.t.move(c.press.x, c.press.y);
    s.piece->startDrag(c.lockCenter);
    EXPECT_EQ(s.t.stage().dragged(), s.piece.get());
    s.t.move(c.moveTo.x, c.moveTo.y);
    EXPECT_DOUBLE_EQ(s.piece->x(), c.expected.x) << c.lockCenter;
    EXPECT_DOUBLE_EQ(s.piece->y(), c.expected.y) << c.lockCenter;
  }
}

TEST(Drag, TheLimitsHoldThePositionInTheParentsSpace) {
  struct Case {
    const char* what;
    Rect limits;
    Point moveTo;  // stage
    Point expected;
  };
  // Each target is converted first and then clamped: stage (200, 500) is (50, 450), and limits of
  // height 0 at y 40 turn that into (50, 40). A size of -50 from 100 spans 50 to 100, so (75, 75)
  // passes unchanged.
  const Case cases[] = {
      {"inside", {0, 0, 100, 100}, {160, 80}, {30, 30}},
      {"past the right and bottom", {0, 0, 100, 100}, {900, 900}, {100, 100}},
      {"past the left and top", {10, 10, 100, 100}, {0, 0}, {10, 10}},
      {"height 0 keeps it on a line", {0, 40, 200, 0}, {200, 500}, {50, 40}},
      {"width 0 keeps it on a line", {5, 0, 0, 300}, {200, 150}, {5, 100}},
      {"a negative size is measured the other way", {100, 100, -50, -50}, {0, 0}, {50, 50}},
      {"a negative size, inside", {100, 100, -50, -50}, {250, 125}, {75, 75}},
  };
  for (const auto& c : cases) {
    DragScene s;
    s.t.move(140, 70);
    s.piece->startDrag(true, c.limits);
    s.t.move(c.moveTo.x, c.moveTo.y);
    EXPECT_DOUBLE_EQ(s.piece->x(), c.expected.x) << c.what;
    EXPECT_DOUBLE_EQ(s.piece->y(), c.expected.y) << c.what;
  }
}

TEST(Drag, NonFiniteLimitsDoNotCrash) {
  DragScene s;
  // No position is asserted here; the test passes if both the start and the following move return.
  s.piece->startDrag(true, Rect{NAN, 0, INFINITY, -INFINITY});
  s.t.move(200, 200);
  SUCCEED();
}

TEST(Drag, StartingAppliesTheLimitsAtOnce) {
  DragScene s;
  s.t.move(0, 0);
  // The pointer does not move after this call. The kept offset alone would leave the piece at (20,
  // 20), so reaching (5, 5) shows that the start itself clamps.
  s.piece->startDrag(false, Rect{0, 0, 5, 5});
  EXPECT_EQ(s.piece->x(), 5);
  EXPECT_EQ(s.piece->y(), 5);
}

TEST(Drag, ThePositionIsUpdatedBeforeMoveHandlersRun) {
  DragScene s;
  double seenX = -1;
  // The -1 in seenX would remain if the handler never ran. Stage x 160 gives (160 - 100) / 2 = 30,
  // the value the handler must already see.
  s.t.stage().on(Event::kMouseMove, [&](Event&) { seenX = s.piece->x(); });
  s.t.move(140, 70);
  s.piece->startDrag(true);
  s.t.move(160, 70);
  EXPECT_EQ(seenX, 30);
}

TEST(Drag, OneAtATime) {
  DragScene s;
  s.t.move(140, 70);
  s.piece->startDrag(true);
  s.other->startDrag(true);  // ends the piece's drag
  EXPECT_EQ(s.t.stage().dragged(), s.other.get());
  s.piece->stopDrag();  // not the current drag: nothing changes
  EXPECT_EQ(s.t.stage().dragged(), s.other.get());
  // Stage x 300 is 100 for the parent. After stopDrag the pointer goes to 400, which would be 150,
  // and the object must stay at 100.
  s.t.move(300, 250);
  EXPECT_EQ(s.piece->x(), 20);
  EXPECT_EQ(s.other->x(), 100);
  s.other->stopDrag();
  EXPECT_EQ(s.t.stage().dragged(), nullptr);
  s.t.move(400, 250);
  EXPECT_EQ(s.other->x(), 100);
  s.piece->startDrag(true);
  s.t.stage().stopAnyDrag();
  EXPECT_EQ(s.t.stage().dragged(), nullptr);
}

TEST(Drag, EndsWhenTheObjectLeavesTheStage) {
  DragScene s;
  s.t.move(140, 70);
  s.piece->startDrag(true);
  // The scene still holds the piece, so its position can be read after removal. Had the drag gone
  // on, stage x 300 would have put it at 100 instead of 20.
  s.page->removeChild(s.piece);
  s.t.move(300, 300);
  EXPECT_EQ(s.t.stage().dragged(), nullptr);
  EXPECT_EQ(s.piece->x(), 20);
}

TEST(Drag, OffTheStageItIsLoggedAndNothingHappens) {
  test::TestStage t;
  auto loose = make<Container>();
  // The container was never added to a stage, so there is no pointer to follow; the call must
  // return normally and leave only a log entry.
  loose->startDrag(true);
  EXPECT_EQ(t.stage().dragged(), nullptr);
  EXPECT_TRUE(t.logs().containsSubstring("startDrag"));
}

}  // namespace
}  // namespace lectern::rt
