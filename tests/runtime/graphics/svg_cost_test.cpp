// What an SVG will cost to draw, told from its markup: the passes its filters and masks make
// (multiplied out through references and style sheets), the reach of single filter steps, the
// pictures it embeds, and the markup whose cost cannot be told.
#include "runtime/graphics/svg_cost.h"

#include <gtest/gtest.h>

#include <string>

namespace lectern::rt {
namespace {

// Puts the body inside a root element that declares both the SVG and the xlink namespace, so a
// case may write either href or xlink:href. The head goes in front of the root because a DOCTYPE
// is only well formed there.
SvgCost measure(const std::string& body, const std::string& head = "") {
  const std::string svg = head +
                          "<svg xmlns='http://www.w3.org/2000/svg' "
                          "xmlns:xlink='http://www.w3.org/1999/xlink' width='80' height='60'>" +
                          body + "</svg>";
  return measureSvg({reinterpret_cast<const std::uint8_t*>(svg.data()), svg.size()});
}

// Three filter steps under the id s: the blur, the offset and the merge. The two feMergeNode
// children are inputs of the merge and add no pass, so one drawing through this filter costs 3,
// the unit behind many numbers below.
const std::string kShadow =
    "<filter id='s'><feGaussianBlur stdDeviation='2'/><feOffset dx='2'/><feMerge><feMergeNode/>"
    "<feMergeNode in='SourceGraphic'/></feMerge></filter>";

TEST(SvgCostTest, PassesOfFiltersAndMasksWhereverTheyAreDrawn) {
  struct Case {
    const char* what;
    std::string body;
    double passes;
  };
  const std::string uses10 = [] {
    std::string u;
    for (int i = 0; i < 10; ++i) u += "<use xlink:href='#g'/>";
    return u;
  }();
  // Most expected values are multiples of the shadow's 3 passes. Ten uses give 10 x 3 = 30. Each
  // masked shape pays 1 for the mask and 3 for the shadow inside it, so two give 8. The pattern is
  // painted three times, twice by the rect that both fills and strokes with it, which gives 9. The
  // child selector would match only two rects, yet 12 is expected, four times the shadow. The mask
  // and the pattern name the filter before it is defined, so references have to resolve forwards
  // too.
  const Case cases[] = {
      {"plain shapes", "<rect width='8' height='8'/><circle r='3' fill='red'/>", 0},
      {"a shadow of three steps", kShadow + "<rect width='8' height='8' filter='url(#s)'/>", 3},
      {"a definition alone", "<defs>" + kShadow + "<g id='g' filter='url(#s)'/></defs>", 0},
      {"ten uses of a shadowed group",
       "<defs>" + kShadow + "<g id='g' filter='url(#s)'><rect width='1' height='1'/></g></defs>" +
           uses10,
       30},
      {"a class rule of a style sheet",
       kShadow + "<style>.shadowed { filter: url(#s) }</style><rect class='a shadowed'/>"
                 "<rect class='other'/>",
       3},
      {"a rule we do not match ourselves counts for everything",
       kShadow + "<style>g > rect { filter: url(#s) }</style><g><rect/><rect/></g>", 12},
      {"filter functions", "<rect filter='blur(3px) saturate(2)'/>", 2},
      {"a mask and what it draws",
       "<mask id='m'><rect fill='white' filter='url(#s)'/></mask>" + kShadow +
           "<rect mask='url(#m)'/><rect style='mask: url(#m)'/>",
       8},
      {"a pattern draws its content once per paint",
       "<pattern id='p' width='4' height='4'><rect filter='url(#s)'/></pattern>" + kShadow +
           "<rect fill='url(#p)'/><rect stroke='url(#p)' fill='url(#p)'/>",
       9},
      {"a costly step weighs more",
       "<filter id='m'><feMorphology radius='4'/><feTurbulence numOctaves='6'/></filter>"
       "<rect filter='url(#m)'/>",
       15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SvgCost cost = measure(c.body);
    // An empty reason means the cost could be told. It is checked next to the number so that a
    // case which gave up is reported as that and not just as a wrong count.
    EXPECT_EQ(cost.unknown, "");
    EXPECT_DOUBLE_EQ(cost.passes, c.passes);
  }
}

TEST(SvgCostTest, ReferencesThatMultiplyEndInANumberNotAHang) {
  // Each group uses the one before it ten times: 10^12 passes, told at once.
  std::string body = kShadow + "<defs><rect id='g0' filter='url(#s)'/>";
  // Level 0 costs 3 passes and each level multiplies by ten: g1 costs 30, g2 costs 300 and g12
  // costs 3 x 10^12. The markup holds only about 120 uses, so a count that walked each drawn copy
  // would not finish, while one that works out each definition once does.
  for (int i = 1; i <= 12; ++i) {
    body += "<g id='g" + std::to_string(i) + "'>";
    for (int k = 0; k < 10; ++k) body += "<use xlink:href='#g" + std::to_string(i - 1) + "'/>";
    body += "</g>";
  }
  body += "</defs><use xlink:href='#g12'/>";
  EXPECT_GT(measure(body).passes, 1e12);
}

TEST(SvgCostTest, ReachOfFilterStepsAndEmbeddedPictures) {
  // Each limit takes the worst value found anywhere. The blur has two deviations, 3 and 700, but
  // the drop-shadow function on the rect reaches 800 and wins. Of the morphology's radii 2 and 9
  // the larger counts, and the kernel is the product of its order, 5 x 7 = 35.
  SvgCost cost = measure(
      "<filter id='f'><feGaussianBlur stdDeviation='3 700'/><feMorphology radius='2 9'/>"
      "<feTurbulence numOctaves='12'/><feConvolveMatrix order='5 7'/></filter>"
      "<rect filter='url(#f) drop-shadow(1px 1px 800px black)'/>"
      // A PNG header of 300 x 200 and a GIF's of 5 x 6, the PNG twice.
      "<image xlink:href='data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAASwAAADICAYAAA=='/>"
      "<image xlink:href='data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAASwAAADICAYAAA=='/>"
      "<image href='data:image/gif,GIF89a%05%00%06%00'/>");
  EXPECT_EQ(cost.unknown, "");
  EXPECT_DOUBLE_EQ(cost.largestBlur, 800);
  EXPECT_DOUBLE_EQ(cost.largestMorphology, 9);
  EXPECT_EQ(cost.mostOctaves, 12);
  EXPECT_EQ(cost.largestKernel, 35);
  // Three image elements but two entries: the PNG that is embedded twice is listed once. The
  // entries keep the order of the markup, PNG first. This is an ASSERT because the lines below
  // index the list.
  ASSERT_EQ(cost.embedded.size(), 2u);
  EXPECT_EQ(cost.embedded[0].width, 300u);
  EXPECT_EQ(cost.embedded[0].height, 200u);
  EXPECT_EQ(cost.embedded[1].width, 5u);
  EXPECT_EQ(cost.embedded[1].height, 6u);
}

TEST(SvgCostTest, MarkupWhoseCostCannotBeTold) {
  struct Case {
    const char* what;
    std::string head, body;
  };
  // Every group is closed again, so the markup is well formed and its depth of 300 is the only
  // thing that can make the cost unknown.
  std::string deep;
  for (int i = 0; i < 300; ++i) deep += "<g>";
  for (int i = 0; i < 300; ++i) deep += "</g>";
  // Each case must end in a reason instead of a number that is too low. In the marker case the
  // path does not even name the marker: a filter inside one is enough.
  const Case cases[] = {
      {"an entity holding markup", "<!DOCTYPE svg [<!ENTITY r \"<rect filter='url(#s)'/>\">]>",
       "&r;"},
      {"an entity holding a reference", "<!DOCTYPE svg [<!ENTITY f 'url(#s)'>]>",
       "<rect filter='&f;'/>"},
      {"an include", "", "<xi:include xmlns:xi='http://www.w3.org/2001/XInclude' href='x.svg'/>"},
      {"a use of another document", "", "<use xlink:href='data:image/svg+xml,x#a'/>"},
      {"a filter of another document", "", "<rect filter='url(other.svg#f)'/>"},
      {"an imported style sheet", "", "<style>@import url(data:text/css,x);</style>"},
      {"a filter inside a marker", "",
       kShadow + "<marker id='m'><rect filter='url(#s)'/></marker><path d='M0 0L9 9'/>"},
      {"a use of itself", "", "<g id='a'><use xlink:href='#a'/></g>"},
      {"an embedded picture of an unknown kind", "",
       "<image xlink:href='data:image/bmp;base64,Qk0AAAAA'/>"},
      {"nesting past any art", "", deep},
      {"markup that is no XML", "", "<rect"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the presence of a reason is checked, so its wording may change freely.
    EXPECT_NE(measure(c.body, c.head).unknown, "");
  }
  // Entities that only spell names, as some editors write them, are fine.
  EXPECT_EQ(
      measure("<rect/>", "<!DOCTYPE svg [<!ENTITY ns 'http://example.com/ns/1.0/'>]>").unknown, "");
}

TEST(SvgCostTest, DrawingWorkOfElementsTextAndPathsMultipliedThroughUses) {
  struct Case {
    const char* what;
    std::string body;
    double elements, glyphs, points;
  };
  // Counts are per drawing, not per definition. Each use of the group draws four elements (the
  // use, the group, the text and the path), so three uses and the root make 3 x 4 + 1 = 13, with 3
  // x 2 glyphs and 3 x 2 points. Glyphs are characters, not bytes: 8 + 3 + 1 = 12 with ü as one.
  // The path has three points, as 20,-3e2 continues the line command and z adds none, and the
  // polygon has two more.
  const Case cases[] = {
      // The document element counts as one.
      {"two shapes", "<rect width='8' height='8'/><circle r='3'/>", 3, 0, 0},
      {"text without its spaces, in any element of it",
       "<text>two words <tspan>and</tspan><a>ü</a></text>", 4, 12, 0},
      {"path data and point lists", "<path d='M0 0 L10 10.5 20,-3e2z'/><polygon points='1 2 3 4'/>",
       3, 0, 5},
      {"a used group, three times",
       "<defs><g id='g'><text>ab</text><path d='M0 0L1 1'/></g></defs><use xlink:href='#g'/>"
       "<use xlink:href='#g'/><use xlink:href='#g'/>",
       13, 6, 6},
      {"definitions alone draw nothing", "<defs><text>hidden</text></defs>", 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SvgCost cost = measure(c.body);
    EXPECT_EQ(cost.unknown, "");
    EXPECT_DOUBLE_EQ(cost.elements, c.elements);
    EXPECT_DOUBLE_EQ(cost.glyphs, c.glyphs);
    EXPECT_DOUBLE_EQ(cost.pathPoints, c.points);
  }
}

}  // namespace
}  // namespace lectern::rt
