// SVG markup as librsvg would read it, but inflated in steps: compressed markup past the limit
// is given up at the limit, never inflated whole.
#include "runtime/graphics/svg_markup.h"

#include <gtest/gtest.h>

#include <string>

#include "support/gzipped.h"

namespace lectern::rt {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::gzipped;

Bytes bytesOf(const std::string& s) {
  return Bytes(s.begin(), s.end());
}

TEST(SvgMarkupTest, PlainOrInflatedUpToTheLimitAndNoFurther) {
  const Bytes svg = bytesOf("<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'/>");
  Bytes twoMembers = gzipped(bytesOf("<svg xmlns='http://www.w3.org/2000/svg' "));
  const Bytes rest = gzipped(bytesOf("width='8' height='8'/>"));
  twoMembers.insert(twoMembers.end(), rest.begin(), rest.end());
  Bytes truncated = gzipped(svg);
  truncated.resize(truncated.size() / 2);
  struct Case {
    const char* what;
    Bytes bytes;
    std::uint64_t limit;
    std::string why;  // empty: the markup is `svg`
  };
  const Case cases[] = {
      {"plain markup", svg, 1000, ""},
      {"compressed markup", gzipped(svg), 1000, ""},
      {"members one after another", twoMembers, 1000, ""},
      {"plain markup past the limit", svg, 10, "its markup is larger than 10 bytes"},
      // 1 GB of spaces would take seconds and the memory: the inflation stops at the limit.
      {"a bomb", gzipped(Bytes(64 << 20, ' ')), 1 << 20, "its markup is larger than 1048576 bytes"},
      {"damaged compressed data", truncated, 1000, "its compressed data is damaged"},
      {"compressed twice", gzipped(gzipped(svg)), 1000, "its markup is compressed twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string why;
    auto markup = svgMarkup(c.bytes, c.limit, why);
    EXPECT_EQ(why, c.why);
    EXPECT_EQ(markup.has_value(), c.why.empty());
    if (markup) {
      EXPECT_EQ(*markup, svg);
    }
  }
}

}  // namespace
}  // namespace lectern::rt
