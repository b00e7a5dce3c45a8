/*
 * Opens photo pages that differ in their edition option and checks what each edition does with the
 * arrows, the overlay and the photo sound controls. A test fills in a PhotoPage, opens it through
 * the fixture, then turns photos with step and opens or closes the overlay with tap. Tests that
 * loop over editions unload the page and put a fresh loader under the shell before the next round,
 * so no viewer state carries over.
 */
#include <gtest/gtest.h>

#include "photo/photo_edition.h"
#include "photo/photo_fixture.h"

namespace lectern::photo::testing {
namespace {

using Editions = PhotoTest;

TEST(EditionNames, EveryEditionHasAName) {
  const std::pair<const char*, Edition> names[] = {
      {"", Edition::Full},
      {"full", Edition::Full},
      {"autoOnOverlay", Edition::FullAutoOnOverlayPages},
      {"untrackedSounds", Edition::FullUntrackedSounds},
      {"soundButton", Edition::SoundButton},
      {"plain", Edition::Plain},
      {"plainBothAfterOverlay", Edition::PlainBothAfterOverlay},
      {"plainFixedOnOverlay", Edition::PlainFixedOnOverlayPages},
      {"plainFixedOnOverlayOnePhoto", Edition::PlainFixedOnOverlayPagesOnePhotoRule},
      {"plainArrowsShown", Edition::PlainArrowsAlwaysShown},
  };
  // The empty name, which stands for a page without the option, gives the full edition. Any other
  // name has to match exactly, case included, so "Plain" gives no edition at all.
  for (const auto& [name, edition] : names) EXPECT_EQ(editionNamed(name), edition) << name;
  EXPECT_FALSE(editionNamed("Plain"));
}

// The fallback is made by the viewer, not by the name lookup, which gives nothing for an unknown
// name.
TEST_F(Editions, AnUnknownEditionIsLoggedAndRunsTheFullOne) {
  PhotoPage p;
  p.edition = "fancy";
  open(p);
  EXPECT_TRUE(t.logs().contains("photoEdition fancy unknown, full edition"));
  EXPECT_EQ(viewer().edition(), Edition::Full);
}

TEST_F(Editions, OnePhotoGalleryArrowsAtStart) {
  struct Case {
    const char* edition;
    bool left, right;
  };
  const Case cases[] = {
      {"plain", false, false},
      {"plainBothAfterOverlay", false, true},
      {"plainFixedOnOverlay", false, true},
      {"plainFixedOnOverlayOnePhoto", false, false},
      {"plainArrowsShown", true, true},
      {"full", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edition);
    PhotoPage p = PhotoPage{}.of(1);
    p.edition = c.edition;
    // 40 frames outlast the two that open advances and the two of step, so the narration can still
    // be playing when it is checked.
    p.photos[0].vocal(40);
    open(p);
    EXPECT_EQ(shown("btn_left"), c.left);
    EXPECT_EQ(shown("btn_right"), c.right);
    if (c.right) {
      // With one photo there is nowhere to turn: the press keeps photo 1 and its narration.
      step("btn_right");
      EXPECT_EQ(viewer().nowFrame(), 1);
      EXPECT_TRUE(clip("photoFrame.mc_vocal")->isPlaying());
    }
    // The next edition gets its own loader, as holder must point at the page that viewer and page
    // look into.
    leave();
    holder = rt::make<rt::Loader>();
    shell->addChild(holder);
  }
}

TEST_F(Editions, FixedArrowsOnOverlayPagesStayUntilTheOverlayCloses) {
  PhotoPage p;
  p.edition = "plainFixedOnOverlay";
  p.overlay = true;
  open(p);
  EXPECT_FALSE(shown("btn_left"));
  EXPECT_TRUE(shown("btn_right"));
  step("btn_right");
  step("btn_right");
  EXPECT_EQ(viewer().nowFrame(), 3);
  EXPECT_FALSE(shown("btn_left"));
  EXPECT_TRUE(shown("btn_right"));
  // Photo 3 is the last, so the arrow is still shown but the press does not turn.
  step("btn_right");
  EXPECT_EQ(viewer().nowFrame(), 3);
  tap("btn_ani");
  EXPECT_FALSE(shown("btn_left"));
  EXPECT_FALSE(shown("btn_right"));
  tap("btn_ani");
  EXPECT_EQ(viewer().nowFrame(), 1);
  // The arrows are checked before each press, on photos 1, 2 and 3 in turn; the last press then
  // goes back to photo 2. After the overlay has closed, both stay shown even at the ends.
  for (const char* arrow : {"btn_right", "btn_right", "btn_left"}) {
    SCOPED_TRACE(arrow);
    EXPECT_TRUE(shown("btn_left"));
    EXPECT_TRUE(shown("btn_right"));
    step(arrow);
  }
  EXPECT_EQ(viewer().nowFrame(), 2);
}

// The same editions on a page without the overlay: on the last of three photos the right arrow is
// hidden.
TEST_F(Editions, FixedArrowsEditionsSetThemByPositionWithoutTheOverlaySwitch) {
  for (const char* edition : {"plainFixedOnOverlay", "plainFixedOnOverlayOnePhoto"}) {
    SCOPED_TRACE(edition);
    PhotoPage p;
    p.edition = edition;
    open(p);
    step("btn_right");
    step("btn_right");
    EXPECT_TRUE(shown("btn_left"));
    EXPECT_FALSE(shown("btn_right"));
    leave();
    holder = rt::make<rt::Loader>();
    shell->addChild(holder);
  }
}

TEST_F(Editions, ArrowsAlwaysShownAreHiddenOnlyByTheOpenOverlay) {
  PhotoPage p = PhotoPage{}.of(2);
  p.edition = "plainArrowsShown";
  p.overlay = true;
  open(p);
  EXPECT_TRUE(shown("btn_left"));
  EXPECT_TRUE(shown("btn_right"));
  // Both ends are tried: left on photo 1 stays there, and the second right press stays on photo 2
  // of 2.
  step("btn_left");
  EXPECT_EQ(viewer().nowFrame(), 1);
  step("btn_right");
  step("btn_right");
  EXPECT_EQ(viewer().nowFrame(), 2);
  EXPECT_TRUE(shown("btn_left"));
  EXPECT_TRUE(shown("btn_right"));
  tap("btn_ani");
  EXPECT_FALSE(shown("btn_left"));
  EXPECT_FALSE(shown("btn_right"));
  tap("btn_ani");
  EXPECT_TRUE(shown("btn_left"));
  EXPECT_TRUE(shown("btn_right"));
}

TEST_F(Editions, BothArrowsAfterTheOverlayThenByPosition) {
  PhotoPage p;
  p.edition = "plainBothAfterOverlay";
  p.overlay = true;
  open(p);
  // The first tap opens the overlay and the second closes it, back on photo 1. Both arrows hold
  // only until a turn, after which the position decides again: both on photo 2, no right arrow on
  // photo 3.
  tap("btn_ani");
  tap("btn_ani");
  EXPECT_TRUE(shown("btn_left"));
  step("btn_left");
  EXPECT_EQ(viewer().nowFrame(), 1);
  step("btn_right");
  EXPECT_EQ(viewer().nowFrame(), 2);
  EXPECT_TRUE(shown("btn_left"));
  EXPECT_TRUE(shown("btn_right"));
  step("btn_right");
  EXPECT_FALSE(shown("btn_right"));
}

// The page has every photo sound control and three sounds in its library, yet none is loaded,
// hidden or played. The explanation sound is separate and still plays.
TEST_F(Editions, PlainEditionsLeaveThePhotoSoundControlsAlone) {
  PhotoPage p;
  p.edition = "plain";
  p.explain = true;
  p.btnSound = true;
  p.autoText = "auto";
  p.turnStop = true;
  p.photoSounds = {1, 2, 3};
  open(p);
  EXPECT_TRUE(viewer().explainPlaying());
  EXPECT_FALSE(t.logs().contains("loadImageSound"));
  EXPECT_TRUE(shown("btn_Sound"));
  EXPECT_TRUE(shown("autoText"));
  EXPECT_TRUE(shown("TurnStopText"));
  EXPECT_FALSE(viewer().isAuto());
  tap("btn_Sound");
  EXPECT_EQ(viewer().photoChannel(), nullptr);
  step("btn_right");
  EXPECT_EQ(viewer().photoChannel(), nullptr);
  EXPECT_EQ(viewer().photoSoundCount(), 0);
}

}  // namespace
}  // namespace lectern::photo::testing
