/*
 * Builds a small photo page, opens it through the fixture and checks how the viewer moves between
 * photos. A test sets up a PhotoPage before open(), presses the arrows with step() or tap(), then
 * compares the viewer's own count with the timeline of the photo frame. The later tests cover
 * which clip inside a photo counts as current, what a turn does to it, and what is left of the
 * viewer after exit or on a page that lacks the gallery.
 */
#include <gtest/gtest.h>

#include "photo/photo_fixture.h"

namespace lectern::photo::testing {
namespace {

using Gallery = PhotoTest;

TEST_F(Gallery, StartsOnPhotoOneWithTheLeftArrowHidden) {
  open(PhotoPage{});
  EXPECT_TRUE(t.logs().contains("photoViewer"));
  EXPECT_EQ(viewer().nowFrame(), 1);
  EXPECT_EQ(viewer().maxFrame(), 3);
  EXPECT_EQ(frame().currentFrame(), 1);
  EXPECT_FALSE(frame().isPlaying());
  EXPECT_FALSE(shown("btn_left"));
  EXPECT_TRUE(shown("btn_right"));
  EXPECT_TRUE(viewer().galleryShown());
}

// The page has more than one photo, so the right arrow would be of use, yet start-up leaves it
// hidden as placed. Only the single-photo case below hides it by rule.
TEST_F(Gallery, RightArrowKeepsItsPlacedVisibilityWithSeveralPhotos) {
  PhotoPage p;
  p.rightHidden = true;
  open(p);
  EXPECT_FALSE(shown("btn_right"));
}

TEST_F(Gallery, OnePhotoHidesBothArrowsAndNoTurnHappens) {
  open(PhotoPage{}.of(1));
  EXPECT_FALSE(shown("btn_left"));
  EXPECT_FALSE(shown("btn_right"));
  viewer();  // the viewer runs
  EXPECT_EQ(frame().totalFrames(), 1);
}

TEST_F(Gallery, ArrowsFollowThePositionWithoutWrapping) {
  open(PhotoPage{});
  struct Step {
    const char* arrow;
    int frame;
    bool left, right;
  };
  // Rows build on each other: they walk 1, 2, 3, 2, 1, so reordering them breaks the expected
  // frames. Left is hidden only at 1 and right only at 3.
  const Step steps[] = {
      {"btn_right", 2, true, true},
      {"btn_right", 3, true, false},
      {"btn_left", 2, true, true},
      {"btn_left", 1, false, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.arrow) + " to " + std::to_string(s.frame));
    step(s.arrow);
    EXPECT_EQ(viewer().nowFrame(), s.frame);
    EXPECT_EQ(frame().currentFrame(), s.frame);
    EXPECT_EQ(shown("btn_left"), s.left);
    EXPECT_EQ(shown("btn_right"), s.right);
  }
}

TEST_F(Gallery, ARightPressOnTheLastPhotoChangesNothing) {
  PhotoPage p = PhotoPage{}.of(2);
  open(p);
  step("btn_right");
  ASSERT_EQ(viewer().nowFrame(), 2);
  // The arrow is hidden now; a press reaching it anyway is bounded.
  t.find("btn_right")->setVisible(true);
  // Hiding the arrow is not the only guard: without a bound in the viewer this press would ask for
  // photo 3 of 2.
  step("btn_right");
  EXPECT_EQ(viewer().nowFrame(), 2);
  EXPECT_EQ(frame().currentFrame(), 2);
}

TEST_F(Gallery, HoverShowsFrameTwoAndLeavingFrameOne) {
  open(PhotoPage{});
  rt::MovieClip& right = *clip("btn_right");
  const rt::Point c = t.centreOf(right);
  t.move(c.x, c.y);
  EXPECT_EQ(right.currentFrame(), 2);
  EXPECT_TRUE(right.handCursor());
  // The point must lie outside the arrow, or no roll-out happens and frame 2 stays.
  t.move(5, 5);
  EXPECT_EQ(right.currentFrame(), 1);
}

TEST_F(Gallery, APressDoesNotChangeTheArrowFrame) {
  open(PhotoPage{});
  rt::MovieClip& right = *clip("btn_right");
  const rt::Point c = t.centreOf(right);
  t.move(c.x, c.y);
  t.press(c.x, c.y);
  EXPECT_EQ(right.currentFrame(), 2);
  t.release(c.x, c.y);
}

// Clips added later lie higher, so "top" is current and "under" stays on frame 1. The exact frame
// is read straight after the press, before further frames let the playing clip move past 2.
TEST_F(Gallery, TopMostClipRestartsAtFrameTwoOnEveryShowing) {
  PhotoPage p;
  p.photos[0].clip("under").clip("top");
  p.photos[1].clip("other");
  open(p);
  EXPECT_EQ(viewer().currentClip()->name(), "top");
  EXPECT_TRUE(viewer().currentClip()->isPlaying());
  step("btn_right");
  EXPECT_EQ(viewer().currentClip()->name(), "other");
  tap("btn_left");
  rt::MovieClip* top = clip("photoFrame.top");
  ASSERT_TRUE(top);
  EXPECT_EQ(top->currentFrame(), 2);
  EXPECT_TRUE(top->isPlaying());
  EXPECT_EQ(clip("photoFrame.under")->currentFrame(), 1);
}

TEST_F(Gallery, APhotoWithoutClipsHasNoCurrentClip) {
  open(PhotoPage{});
  EXPECT_EQ(viewer().currentClip(), nullptr);
}

TEST_F(Gallery, ATurnStopsTheCurrentClipOfThePhotoLeft) {
  PhotoPage p;
  p.photos[0].clip("keep");
  p.photos[1].clip("keep");
  open(p);
  // Shared ownership keeps the clip readable after the turn. Both photos use the name "keep", so a
  // lookup by name afterwards could not tell whose clip it found.
  auto first = std::static_pointer_cast<rt::MovieClip>(viewer().currentClip()->shared_from_this());
  step("btn_right");
  EXPECT_FALSE(first->isPlaying());
}

TEST_F(Gallery, ExitUnhooksTheArrows) {
  open(PhotoPage{});
  PhotoViewer& v = viewer();
  rt::MovieClip& right = *clip("btn_right");
  // exit() is called while the page is still open, so the arrow can still be pressed and a hook
  // left behind would show as photo 2 or arrow frame 2.
  v.exit();
  tap("btn_right");
  EXPECT_EQ(v.nowFrame(), 1);
  EXPECT_EQ(right.currentFrame(), 1);
}

TEST_F(Gallery, LeavingThePageEndsTheViewer) {
  PhotoPage p;
  p.photos[0].vocal();
  open(p);
  leave();
  EXPECT_EQ(holder->content(), nullptr);
}

TEST_F(Gallery, APageWithoutTheGalleryLogsAndRuns) {
  holder->loadBytes(
      pack("<module class=\"ContentPage\"><options form=\"C\"/><shape rect=\"0 0 10 10\"/>"
           "<text name=\"loadTxt\">x.lmod</text><text name=\"attributeTxt\">PhotoViewer</text>"
           "</module>"));
  t.frames(2);
  EXPECT_TRUE(t.logs().contains("photoFrame, btn_left or btn_right missing"));
  // No expectation follows: pause, resume and exit only have to get through with no photo frame or
  // arrows to work on.
  t.deactivate();
  t.activate();
  viewer().exit();
}

}  // namespace
}  // namespace lectern::photo::testing
