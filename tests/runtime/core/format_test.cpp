/*
 * Checks how numbers and truth values become text, how text and doubles become numbers, and how
 * UTF-8 text is cut by characters. Most tests run a table of inputs and expected results through
 * one function, with the odd cases beside the plain ones. The tests share no state beyond two
 * constants, so each can be read and changed alone.
 */
#include "runtime/core/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace lectern::rt {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

TEST(FormatNumber, ShortestRoundTripWithoutTrailingZero) {
  struct Case {
    double value;
    const char* text;
  };
  // The form changes at both ends of the scale: 1e20 is still written out in digits and 1e21 takes
  // an exponent, while 0.000001 stays plain and 1e-7 does not. Negative zero loses its sign.
  const Case cases[] = {
      {2, "2"},
      {-2, "-2"},
      {0, "0"},
      {-0.0, "0"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1.5, "1.5"},
      {-0.25, "-0.25"},
      {100, "100"},
      {123456789012, "123456789012"},
      {1e21, "1e+21"},
      {1.5e300, "1.5e+300"},
      {1e20, "100000000000000000000"},
      {0.000001, "0.000001"},
      {1e-7, "1e-7"},
      {1.25e-9, "1.25e-9"},
      {kNaN, "NaN"},
      {kInf, "Infinity"},
      {-kInf, "-Infinity"},
      {5e-324, "5e-324"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatNumber(c.value), c.text) << c.text;
}

TEST(FormatNumber, RoundTripsExactly) {
  // The literal 9007199254740993 is 2^53 + 1, which a double cannot hold; it is stored as
  // 9007199254740992, and that value must come back.
  for (double v : {0.1, 1.0 / 3, 2.0 / 3, 123.456, 9007199254740993.0, 1e-5, 4.35, 0.07})
    EXPECT_EQ(std::stod(formatNumber(v)), v) << formatNumber(v);
}

TEST(FormatFixed, RoundsHalvesAwayFromZeroOnTheExactValue) {
  struct Case {
    double value;
    int digits;
    const char* text;
  };
  // The value 2.5 tells this rule from rounding to even, which would give 2. A small negative
  // value keeps its sign even when its digits are all zero, and from 1e21 on the digit count is
  // ignored.
  const Case cases[] = {
      {1.5, 3, "1.500"},     {2.5, 0, "3"},
      {-2.5, 0, "-3"},       {0.125, 2, "0.13"},  // exactly representable: a true half
      {1.005, 2, "1.00"},                         // 1.00499999... in binary
      {0, 2, "0.00"},        {-0.0001, 2, "-0.00"},
      {99.995, 2, "100.00"},                    // 99.995000000000005 in binary
      {9.999, 2, "10.00"},   {123, -4, "123"},  // digits taken in 0..100
      {kNaN, 2, "NaN"},      {1e21, 2, "1e+21"},
      {kInf, 1, "Infinity"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(formatFixed(c.value, c.digits), c.text) << c.value << " with " << c.digits;
}

TEST(FormatBool, Words) {
  EXPECT_EQ(formatBool(true), "true");
  EXPECT_EQ(formatBool(false), "false");
}

TEST(ToInt, TruncatesAndMapsNonFiniteToZero) {
  struct Case {
    double value;
    std::int32_t result;
  };
  const Case cases[] = {
      {3.9, 3},
      {-3.9, -3},
      {0.5, 0},
      {kNaN, 0},
      {kInf, 0},
      {-kInf, 0},
      {2147483647.0, 2147483647},
      {2147483648.0, -2147483647 - 1},  // wraps into 32 bits
      {4294967296.0 + 5, 5},
      {-4294967296.0 - 5, -5},
      {1e300, 0},  // a multiple of 2^32
  };
  for (const auto& c : cases) EXPECT_EQ(toInt(c.value), c.result) << c.value;
  // Unsigned results wrap the same way: -1 + 2^32 = 4294967295.
  EXPECT_EQ(toUint(-1), 4294967295u);
  EXPECT_EQ(toUint(kNaN), 0u);
}

TEST(ParseNumber, WholeTextOrNaN) {
  EXPECT_EQ(parseNumber("  12.5 "), 12.5);
  // Empty text counts as zero, not as NaN, so callers cannot detect a missing number through
  // isnan.
  EXPECT_EQ(parseNumber(""), 0);
  EXPECT_EQ(parseNumber("-3"), -3);
  EXPECT_EQ(parseNumber("0x1F"), 31);
  EXPECT_TRUE(std::isnan(parseNumber("12px")));
  EXPECT_TRUE(std::isnan(parseNumber("--3")));
  EXPECT_TRUE(std::isnan(parseNumber("0xZ")));
  EXPECT_EQ(parseNumber("-Infinity"), -kInf);
}

TEST(Chars, SlicingCountsCharactersNotBytes) {
  const std::string text = "翻頁至content3";  // three CJK characters, then ASCII
  EXPECT_EQ(charCount(text), 11u);
  EXPECT_EQ(charAt(text, 1), "頁");
  EXPECT_EQ(charAt(text, 11), "");
  EXPECT_EQ(charAt(text, -1), "");
  EXPECT_EQ(sliceChars(text, 0, 3), "翻頁至");
  EXPECT_EQ(sliceChars(text, -1), "3");
  EXPECT_EQ(sliceChars(text, 3, 2), "");
  EXPECT_EQ(substrChars(text, 3, 7), "content");
  // A negative start counts from the end: 11 - 2 = 9, the "t" before the final "3".
  EXPECT_EQ(substrChars(text, -2, 1), "t");
  // Here reversed bounds are swapped, so 5 and 3 give characters 3 and 4, and a negative bound
  // becomes 0. sliceChars returns empty text for reversed bounds instead.
  EXPECT_EQ(substringChars(text, 5, 3), "co");
  EXPECT_EQ(substringChars(text, -4, 2), "翻頁");
  EXPECT_EQ(indexOfText(text, "content"), 3);
  EXPECT_EQ(indexOfText(text, "x"), -1);
  EXPECT_TRUE(startsWith("immage1234", "immage"));
  EXPECT_FALSE(startsWith("imm", "immage"));
}

TEST(Chars, InvalidBytesCountAsOneCharacterEach) {
  const std::string text = "a\xff\xe4\xb8";  // a stray byte and a cut-off sequence
  EXPECT_EQ(charCount(text), 4u);
  EXPECT_EQ(sliceChars(text, 0, 1), "a");
}

TEST(SplitText, BySeparatorAndByCharacter) {
  using V = std::vector<std::string>;
  EXPECT_EQ(splitText("a,b,,c", ","), (V{"a", "b", "", "c"}));
  // Empty text still yields one piece, so the result is not an empty list.
  EXPECT_EQ(splitText("", ","), (V{""}));
  EXPECT_EQ(splitText("a--b", "--"), (V{"a", "b"}));
  EXPECT_EQ(splitText("音樂1", ""), (V{"音", "樂", "1"}));
}

}  // namespace
}  // namespace lectern::rt
