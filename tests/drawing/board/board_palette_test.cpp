// The palette's entries, the colour a released-on box picks, and the brush-width scale.
#include <gtest/gtest.h>

#include <optional>

#include "drawing/board/palette.h"

namespace lectern::drawing::board {
namespace {

// Both ends of the range are checked from outside: 0 and -1 below it, 28 just past the last entry.
// Entry 2 is compared with kStartColor, so moving the start colour in the table breaks this test.
TEST(BoardPaletteTest, EntriesOneToTwentySevenAreColoursEntryZeroIsNone) {
  EXPECT_FALSE(paletteColor(0));
  EXPECT_FALSE(paletteColor(28));
  EXPECT_FALSE(paletteColor(-1));
  EXPECT_EQ(paletteColor(1), 0x804040u);
  EXPECT_EQ(paletteColor(2), kStartColor);
  EXPECT_EQ(paletteColor(11), 0x008740u);
  EXPECT_EQ(paletteColor(25), 0x0A0A0Au);
  EXPECT_EQ(paletteColor(27), 0x8000FFu);
}

TEST(BoardPaletteTest, ABoxNamePicksItsEntryAnyOtherIndexBlack) {
  struct Case {
    const char* name;
    std::optional<std::uint32_t> color;
  };
  // Black and nullopt mean different things. A name with the exact, case-sensitive prefix gives a
  // colour, falling back to black when its index is unusable, while any other name gives nullopt.
  // "cBox_02" falls back too, so a leading zero is not read as 2.
  const Case cases[] = {
      {"cBox_2", 0xFF0000},     {"cBox_26", 0xFFFFFF},  {"cBox_14", 0x00FFFF},
      {"cBox_7_big", 0x00FF00},  // parts after another "_" are not read
      {"cBox_0", 0x000000},     {"cBox_28", 0x000000},  {"cBox_02", 0x000000},
      {"cBox_+2", 0x000000},    {"cBox_x", 0x000000},   {"cBox_", 0x000000},
      {"cBox", 0x000000},       {"cBox_100", 0x000000}, {"cbox_2", std::nullopt},
      {"label", std::nullopt},  {"", std::nullopt},     {"xcBox_2", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(colorOfBoxName(c.name), c.color);
  }
}

TEST(BoardPaletteTest, KnobPositionsGiveWidthsCutTowardZero) {
  struct Case {
    double x;
    int width;
  };
  // 89.9 must give 27 while 90 gives 28, which rounding to nearest would not.
  const Case cases[] = {{1.5, 3},   {4.6, 4}, {45.5, 15}, {86.44, 27},
                        {89.9, 27}, {90, 28}, {0, 2},     {100, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(brushWidthFor(c.x), c.width);
  }
}

}  // namespace
}  // namespace lectern::drawing::board
