// The shared exercise kit: prefix scans from the top of the page down, numbers in names, the
// missing-symbol lines, and the drop tests in page coordinates.
#include <gtest/gtest.h>

#include "exercises/exercise_fixture.h"
#include "exercises/exercise_kit.h"
#include "runtime/display/simple_button.h"

namespace lectern::exercises {
namespace {

// numberAfter hands back text, not a number, so "photo01" keeps its leading zero as "01". A name
// equal to the prefix and a name shorter than it both give an empty string, so the result alone
// does not tell these two cases apart. charAt counts from zero: index 3 of "hit12" is "1", and
// index 6, one past the end of "photo2", gives an empty string.
TEST(ExerciseKitTest, NumbersAndCharactersInNames) {
  EXPECT_EQ(numberAfter("move2", "move"), "2");
  EXPECT_EQ(numberAfter("photo01", "photo"), "01");
  EXPECT_EQ(numberAfter("hit", "hit"), "");
  EXPECT_EQ(numberAfter("hi", "hit"), "");
  EXPECT_EQ(charAt("hit12", 3), "1");
  EXPECT_EQ(charAt("photo2", 6), "");
}

TEST(ExerciseKitTest, MissingSymbolLines) {
  // The lines are compared whole, full-width punctuation included: the playback line ends in a
  // full stop and the attach line does not.
  EXPECT_EQ(missingSymbolLine("sound_ans", MissingLine::Attach),
            "Error : 元件庫沒有 sound_ans 元件,無法黏貼");
  EXPECT_EQ(missingSymbolLine("sound_right", MissingLine::Playback),
            "Error : 元件庫沒有 sound_right 元件,取消播放。");
}

class ExerciseKitPageTest : public testing::ExerciseTest {};

// The art is listed from the bottom up, so the expected names run backwards through it. The button
// and the shape share the leading "hit" but are not clips, "Hit3" differs in case, and "hitch" is
// taken because no digit has to follow.
TEST_F(ExerciseKitPageTest, ScansTakeClipsByLeadingCharactersTopmostFirst) {
  auto button = rt::make<rt::SimpleButton>(testing::filled({{0, 0, 9, 9}}), nullptr, nullptr,
                                           testing::filled({{0, 0, 9, 9}}));
  button->setName("hitButton");
  auto shape = testing::filled({{0, 0, 9, 9}});
  shape->setName("hitShape");
  show("",
       {testing::clip("hit2", 0, 0, {{0, 0, 9, 9}}), button, shape,
        testing::clip("hitch", 0, 0, {{0, 0, 9, 9}}), testing::clip("Hit3", 0, 0, {{0, 0, 9, 9}}),
        testing::clip("hit1", 0, 0, {{0, 0, 9, 9}})});
  std::vector<std::string> names;
  for (const auto& c : scanClips(*page, "hit")) names.push_back(c->name());
  EXPECT_EQ(names, (std::vector<std::string>{"hit1", "hitch", "hit2"}));
  EXPECT_TRUE(scanClips(*page, "photo").empty());
}

TEST_F(ExerciseKitPageTest, DropTestsInPageCoordinates) {
  auto target = testing::clip("target", 100, 100, {{0, 0, 50, 50}});
  auto piece = testing::clip("piece", 0, 0, {{-20, -20, 40, 40}});
  show("", {target, piece});
  page->setScaleX(0.5);  // the page's own space, not the stage's
  page->setScaleY(0.5);
  struct Case {
    double x, y;
    bool boxes, origin;
  };
  // The target covers 100 to 150 on both axes and the piece reaches 20 either side of its origin.
  // At (80, 80) the piece ends exactly at 100, and touching counts as meeting; at x 79 it ends at
  // 99 and misses. At (150, 150) the origin lies on the target's far corner and still counts as
  // inside.
  const Case cases[] = {{125, 125, true, true},  {90, 125, true, false}, {80, 80, true, false},
                        {79, 125, false, false}, {150, 150, true, true}, {300, 300, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    piece->setPosition(c.x, c.y);
    EXPECT_EQ(boxesMeet(*piece, *target, *page), c.boxes);
    EXPECT_EQ(originInBox(*piece, *target, *page), c.origin);
  }
}

}  // namespace
}  // namespace lectern::exercises
