// OpActivity on a page of kind "opActivity": choosing the bucket or the eraser, their cursors on
// the pointer with the system pointer shown, colouring and un-colouring the pictures by frame,
// the read-aloud sounds, focus loss and leaving.
#include <gtest/gtest.h>

#include "exercises/exercise_fixture.h"
#include "exercises/op_activity.h"
#include "runtime/display/event.h"

namespace lectern::exercises {
namespace {

class OpActivityTest : public testing::ExerciseTest {
 protected:
  // The pictures have two frames, 1 plain and 2 coloured. The tool cursors are listed last and so
  // lie above the rest; since they ride on the pointer, presses have to pass through them to reach
  // a picture or a button.
  void showExercise() {
    std::vector<std::shared_ptr<rt::DisplayObject>> art;
    for (int n = 1; n <= 4; ++n)
      art.push_back(
          testing::clip("click" + std::to_string(n), 150.0 * n, 200, {{0, 0, 100, 100}}, 2));
    art.push_back(testing::clip("mc_read1", 100, 400, {{0, 0, 60, 40}}, 1));
    art.push_back(testing::clip("mc_read2", 200, 400, {{0, 0, 60, 40}}, 1));
    art.push_back(testing::clip("bucketBtn", 500, 500, {{0, 0, 60, 40}}, 1));
    art.push_back(testing::clip("eraserBtn", 600, 500, {{0, 0, 60, 40}}, 1));
    art.push_back(testing::clip("mc_bucket", 0, 0, {{-15, -15, 30, 30}}, 1));
    art.push_back(testing::clip("mc_eraser", 0, 0, {{-15, -15, 30, 30}}, 1));
    show("opActivity", std::move(art));
  }
  int frameOf(int n) { return at("click" + std::to_string(n)).currentFrame(); }
  OpActivity& op() { return controller<OpActivity>(); }
};

TEST_F(OpActivityTest, ToolsColourAndUncolourThePicturesByFrame) {
  showExercise();
  EXPECT_FALSE(at("mc_bucket").visible());
  EXPECT_FALSE(at("mc_eraser").visible());
  tap("click2");  // no tool yet
  EXPECT_EQ(frameOf(2), 1);
  // Press and release are separate here because the tool is chosen on the press: the status and
  // the cursor are checked before the button comes up.
  ASSERT_TRUE(t.pressNamed("bucketBtn"));
  const rt::Point p = t.centreOf(at("bucketBtn"));
  EXPECT_EQ(op().nowStatus(), "bucket");
  EXPECT_TRUE(at("mc_bucket").visible());
  EXPECT_DOUBLE_EQ(at("mc_bucket").x(), p.x);
  t.release(p.x, p.y);
  tap("click2");  // through the cursor
  EXPECT_EQ(frameOf(2), 2);
  // The bucket sets frame 2 and does not toggle, so a second press leaves the picture coloured.
  tap("click2");
  EXPECT_EQ(frameOf(2), 2);
  tap("click4");
  EXPECT_EQ(frameOf(4), 2);
  EXPECT_TRUE(t.stage().pointerVisible());

  tap("eraserBtn");
  EXPECT_EQ(op().nowStatus(), "eraser");
  EXPECT_FALSE(at("mc_bucket").visible());
  EXPECT_TRUE(at("mc_eraser").visible());
  EXPECT_EQ(t.stage().dragged(), &at("mc_eraser"));
  // The eraser affects just the pressed picture: click2 goes back to frame 1 while click4 keeps
  // its colour.
  tap("click2");
  EXPECT_EQ(frameOf(2), 1);
  EXPECT_EQ(frameOf(4), 2);
  EXPECT_EQ(frameOf(1), 1);
  EXPECT_TRUE(t.stage().pointerVisible());
}

TEST_F(OpActivityTest, ReadClipsPlayTheirSoundsOverlapping) {
  showExercise();
  tap("mc_read2");
  EXPECT_EQ(logCount("Error : 元件庫沒有 sound_4 元件,無法黏貼"), 1);
  // The sounds are added with the page already up, and the next presses find them, so the lookup
  // happens at each press. Every press opens its own channel: two from mc_read1 and one from
  // mc_read2 make three.
  addSounds({"sound_3", "sound_4"});
  tap("mc_read1");
  tap("mc_read1");
  tap("mc_read2");
  EXPECT_EQ(sounds.playingChannels(), 3);
  t.deactivate();  // not on the pause list
  EXPECT_EQ(sounds.playingChannels(), 3);
}

// A chosen tool stays the stage's dragged object with no button held, so removing the page has to
// end that drag itself. The read clip is held here to check its listeners afterwards.
TEST_F(OpActivityTest, LeavingWithAToolChosenEndsItsDrag) {
  showExercise();
  tap("bucketBtn");
  auto read = page->childByName("mc_read1");
  t.stage().removeChild(page.get());
  EXPECT_EQ(t.stage().dragged(), nullptr);
  EXPECT_TRUE(t.stage().pointerVisible());
  EXPECT_FALSE(read->hasListener(rt::Event::kMouseDown));
}

}  // namespace
}  // namespace lectern::exercises
