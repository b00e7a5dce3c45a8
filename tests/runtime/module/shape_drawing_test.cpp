/*
 * Draws shapes written as module XML into a Graphics and checks the bounds, styles and hit tests
 * that result. The helper drawFirst joins the parser to drawShape, so a failure here may come from
 * either. Paths and bounds gather in the Graphics, which is why each case starts with a new one.
 */
#include "runtime/module/shape_drawing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "runtime/display/graphics.h"
#include "runtime/module/module_parser.h"

namespace lectern::rt {
namespace {

// The first shape of a one-shape module, drawn.
void drawFirst(const std::string& shapeXml, Graphics& g) {
  module::ModuleDesc d;
  module::Diagnostics diags;
  // This ASSERT leaves only drawFirst; the calling test goes on with an empty Graphics.
  ASSERT_TRUE(module::parseModuleXml("<module>" + shapeXml + "</module>", d, diags))
      << diags.format("m").front();
  drawShape(std::get<module::ShapeDesc>(d.root.timeline.objects.at(0).body), g);
}

TEST(ShapeDrawing, FiguresKeepTheirBounds) {
  struct Case {
    const char* xml;
    Box box;
  };
  // Bounds follow the curve, not its control points: the cubic with controls at -40 peaks at 0.75
  // * -40 = -30. A stroke of width 4 adds 2 on each side and past both ends.
  const Case cases[] = {
      {"<shape rect='10 20 30 40'/>", {10, 20, 40, 60}},
      {"<shape rect='0 0 100 50' radius='12'/>", {0, 0, 100, 50}},
      {"<shape circle='50 50 10'/>", {40, 40, 60, 60}},
      {"<shape ellipse='0 0 20 10'/>", {-20, -10, 20, 10}},
      // A full circle of arcs comes through cubics as quadratics: its extremes stay put.
      {"<shape d='M-10 0 A10 10 0 0 1 10 0 A10 10 0 0 1 -10 0 Z'/>", {-10, -10, 10, 10}},
      {"<shape d='M0 0 C0 -40 100 -40 100 0 Z'/>", {0, -30, 100, 0}},
      {"<shape fill='none' stroke='#000' strokeWidth='4' d='M0 0 L100 0'/>", {-2, -2, 102, 2}},
  };
  for (const auto& c : cases) {
    Graphics g;
    drawFirst(c.xml, g);
    const Box& b = g.bounds();
    EXPECT_NEAR(b.minX, c.box.minX, 0.05) << c.xml;
    EXPECT_NEAR(b.minY, c.box.minY, 0.05) << c.xml;
    EXPECT_NEAR(b.maxX, c.box.maxX, 0.05) << c.xml;
    EXPECT_NEAR(b.maxY, c.box.maxY, 0.05) << c.xml;
  }
}

TEST(ShapeDrawing, EachPartHasItsOwnStyle) {
  Graphics g;
  drawFirst(
      "<shape fill='#ff0000' stroke='#00ff0080' strokeWidth='3' caps='square' joints='miter' "
      "rect='0 0 10 10'><draw fill='none' circle='50 50 5'/></shape>",
      g);
  // The inner draw element replaces only the fill and takes over the stroke of its shape.
  ASSERT_EQ(g.paths().size(), 3u);  // the rect's fill and stroke, the circle's stroke
  EXPECT_EQ(g.paths()[0].kind, GraphicsPath::Kind::Fill);
  EXPECT_EQ(g.paths()[0].fill.color, 0xff0000u);
  const auto& line = g.paths()[1].line;
  EXPECT_EQ(line.color, 0x00ff00u);
  EXPECT_NEAR(line.alpha, 128.0 / 255, 1e-9);
  EXPECT_EQ(line.width, 3);
  EXPECT_EQ(line.caps, LineCaps::Square);
  EXPECT_EQ(line.joints, LineJoints::Miter);
  EXPECT_EQ(g.paths()[2].kind, GraphicsPath::Kind::Stroke);
  EXPECT_TRUE(g.hitTest({5, 5}));
  EXPECT_FALSE(g.hitTest({50, 50}));  // the circle is not filled
}

}  // namespace
}  // namespace lectern::rt
