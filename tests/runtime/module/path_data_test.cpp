/*
 * Checks that parsePathData turns SVG path text into a flat list of commands with absolute
 * coordinates, and that malformed text is refused with the character position. Valid text goes
 * through parse, which fails the test on an error; the last test calls the parser itself.
 */
#include "runtime/module/path_data.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lectern::rt::module {
namespace {

using Op = PathCommand::Op;

std::vector<PathCommand> parse(const char* d) {
  std::vector<PathCommand> out;
  std::string error;
  EXPECT_TRUE(parsePathData(d, out, error)) << d << ": " << error;
  return out;
}

TEST(PathData, RelativeAndShorthandCommandsBecomeAbsolute) {
  // The pen goes 10,10 to 15,10, 20,10, 20,15, 0,15 and 0,0. H and V keep the other coordinate.
  auto p = parse("m10 10 l5 0 h5 v5 H0 V0 z");
  ASSERT_EQ(p.size(), 7u);
  EXPECT_EQ(p[0].op, Op::Move);
  EXPECT_EQ(p[1].x, 15);
  EXPECT_EQ(p[2].x, 20);
  EXPECT_EQ(p[3].y, 15);
  EXPECT_EQ(p[4].x, 0);
  EXPECT_EQ(p[4].y, 15);
  EXPECT_EQ(p[5].y, 0);
  EXPECT_EQ(p[6].op, Op::Close);
}

TEST(PathData, ExtraPairsAfterMoveAreLines) {
  auto p = parse("M0 0 10 0 10 10");
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[1].op, Op::Line);
  EXPECT_EQ(p[2].op, Op::Line);
  EXPECT_EQ(p[2].y, 10);
}

TEST(PathData, NumbersRunTogether) {
  // A minus sign or a second dot starts a new number.
  auto p = parse("M10-5L.5.5");
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].y, -5);
  EXPECT_EQ(p[1].x, 0.5);
  EXPECT_EQ(p[1].y, 0.5);
}

TEST(PathData, SmoothCurvesReflectTheLastControl) {
  auto p = parse("M0 0 C0 10 10 10 10 0 S20 -10 20 0 Q25 10 30 0 T40 0");
  ASSERT_EQ(p.size(), 5u);
  EXPECT_EQ(p[2].op, Op::Cubic);
  // S mirrors the control 10,10 about 10,0, giving 10,-10; T below mirrors 25,10 about 30,0,
  // giving 35,-10.
  EXPECT_EQ(p[2].x1, 10);
  EXPECT_EQ(p[2].y1, -10);
  EXPECT_EQ(p[4].op, Op::Quad);
  EXPECT_EQ(p[4].x1, 35);
  EXPECT_EQ(p[4].y1, -10);
}

TEST(PathData, ArcsEndExactlyOnTheirEndPoint) {
  // Arc flags are single digits, so 0010 reads as 0, 0 and 10.
  auto p = parse("M0 0 A10 10 0 1 1 20 0 a5 5 0 0010 0");
  ASSERT_GE(p.size(), 3u);
  EXPECT_EQ(p.back().op, Op::Cubic);
  EXPECT_EQ(p.back().x, 30);
  EXPECT_EQ(p.back().y, 0);
  for (const auto& c : p) EXPECT_TRUE(std::isfinite(c.x1) && std::isfinite(c.y1));
  // A half circle of radius 10 from (0,0) to (20,0) bulges 10 units away from the chord.
  double minY = 0, maxY = 0;
  // Only end points are compared, so the arc must be split at its farthest point.
  for (const auto& c : p) minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
  EXPECT_NEAR(std::max(-minY, maxY), 10, 1e-9);
}

TEST(PathData, DegenerateArcsAreLines) {
  auto p = parse("M0 0 A0 5 0 0 1 10 0 A5 5 0 0 1 10 0");
  ASSERT_EQ(p.size(), 2u);  // zero radius: a line; same end point: nothing
  EXPECT_EQ(p[1].op, Op::Line);
}

TEST(PathData, MalformedDataIsRejected) {
  for (const char* d : {"", "L0 0", "10 10", "M0", "M0 0 X1 1", "M0 0 Z 5", "M0 0 L1 nan",
                        "M0 0 A1 1 0 2 0 1 1", "M0 0 L1e999 0"}) {
    std::vector<PathCommand> out;
    std::string error;
    EXPECT_FALSE(parsePathData(d, out, error)) << d;
    EXPECT_NE(error.find("at character"), std::string::npos) << d;
  }
}

}  // namespace
}  // namespace lectern::rt::module
