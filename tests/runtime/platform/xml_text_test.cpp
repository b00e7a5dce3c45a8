/*
 * Checks xmlCarriableText, which turns arbitrary bytes into text an XML file can hold: ill-formed
 * UTF-8 becomes U+FFFD, and characters XML excludes are dropped.
 */
#include "runtime/platform/xml_text.h"

#include <gtest/gtest.h>

namespace lectern::rt {
namespace {

TEST(XmlCarriableText, ReplacesIllFormedUtf8AndDropsWhatXmlExcludes) {
  const std::string r = "\xEF\xBF\xBD";  // U+FFFD
  struct Case {
    const char* name;
    std::string in, out;
  };
  // A sequence cut short gives one U+FFFD for all its bytes ("\xE4\xB8" gives one), but where the
  // second byte can't follow the first, each byte counts alone ("\xE0\x9F\xBF" gives three). Some
  // literals are split because a hex escape would swallow a following "b".
  const Case cases[] = {
      {"kept as it is", "筆記 tab\t lf\n cr\r \xF0\x9F\x98\x80 " + r,
       "筆記 tab\t lf\n cr\r \xF0\x9F\x98\x80 " + r},
      {"stray byte",
       "a\xFF"
       "b",
       "a" + r + "b"},
      {"lone continuation", "\x80", r},
      {"cut off at the end", "a\xE4\xB8", "a" + r},
      {"cut off before ascii",
       "\xE4\xB8"
       "x",
       r + "x"},
      {"bad second byte", "\xC3\x28", r + "("},
      {"overlong", "\xC0\xAF", r + r},
      {"overlong three bytes", "\xE0\x9F\xBF", r + r + r},
      {"overlong four bytes", "\xF0\x8F\xBF\xBF", r + r + r + r},
      {"lowest three and four bytes", "\xE0\xA0\x80\xF0\x90\x80\x80",
       "\xE0\xA0\x80\xF0\x90\x80\x80"},
      {"surrogate", "\xED\xA0\x80", r + r + r},
      {"past U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
      {"legacy double-byte text", "\xA4\xA4\xA4\xE5", r + r + r + r},
      {"controls",
       "a\x01\x08\x0B\x0C\x1F"
       "b",
       "ab"},
      {"nul", std::string("a\0b", 3), "ab"},
      {"noncharacters", "\xEF\xBF\xBE\xEF\xBF\xBFz", "z"},
  };
  for (const Case& c : cases) {
    bool changed = false;
    EXPECT_EQ(xmlCarriableText(c.in, &changed), c.out) << c.name;
    // The flag must tell a real change: a U+FFFD already in the input, as in the first row, does
    // not count as one.
    EXPECT_EQ(changed, c.in != c.out) << c.name;
  }
}

}  // namespace
}  // namespace lectern::rt
