/*
 * Checks the parsers that turn attribute text into numbers, lists, colours and frame spans. Text
 * that does not fit as a whole gives an empty optional, not a half-read value.
 */
#include "runtime/module/values.h"

#include <gtest/gtest.h>

#include <string>

namespace lectern::rt::module {
namespace {

TEST(ModuleValues, Numbers) {
  struct Case {
    const char* text;
    std::optional<double> want;
  };
  // An empty want means refused. Blanks around a number are fine, but trailing text is not, and
  // 1e999 is refused because it overflows a double.
  const Case cases[] = {
      {"12", 12},    {" -3.5 ", -3.5}, {"+4", 4},    {".25", 0.25}, {"-.5", -0.5},
      {"1e3", 1000}, {"", {}},         {"-", {}},    {"nan", {}},   {"inf", {}},
      {"-inf", {}},  {"1e999", {}},    {"0x10", {}}, {"12px", {}},  {"1 2", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(parseNumber(c.text), c.want) << c.text;
}

TEST(ModuleValues, IntegersAndLists) {
  EXPECT_EQ(parseInt("42"), 42);
  EXPECT_EQ(parseInt("4.5"), std::nullopt);
  EXPECT_EQ(parseInt("99999999999"), std::nullopt);
  EXPECT_EQ(parseNumbers("1 50,100\n 7"), (std::vector<double>{1, 50, 100, 7}));
  // A blank list counts as no value, not as an empty list.
  EXPECT_EQ(parseNumbers("  "), std::nullopt);
  EXPECT_EQ(parseNumbers("1 x 3"), std::nullopt);
  EXPECT_EQ(formatNumber(0.1), "0.1");
  EXPECT_EQ(formatNumber(12), "12");
}

TEST(ModuleValues, Colors) {
  EXPECT_EQ(parseColor("#fff"), (Rgb{0xffffff, 1}));
  EXPECT_EQ(parseColor("#4a90D9"), (Rgb{0x4a90d9, 1}));
  auto c = parseColor("#11223380");
  ASSERT_TRUE(c);
  // The last two of eight digits are alpha: 0x80 is 128 of 255.
  EXPECT_EQ(c->rgb, 0x112233u);
  EXPECT_NEAR(c->alpha, 128.0 / 255, 1e-12);
  for (const char* bad : {"", "#", "fff", "#ffff", "#ggg", "red", "#1234567"})
    EXPECT_FALSE(parseColor(bad)) << bad;
}

TEST(ModuleValues, FrameSpans) {
  struct Case {
    const char* text;
    bool ok;
    int first, last;
  };
  // An open span ends in kToEnd, since the text alone does not tell how long the clip is.
  const Case cases[] = {
      {"5", true, 5, 5},       {"5-12", true, 5, 12}, {"5-", true, 5, kToEnd},
      {" 2 - 3 ", true, 2, 3}, {"0", false, 0, 0},    {"5-4", false, 0, 0},
      {"-5", false, 0, 0},     {"a-b", false, 0, 0},  {"", false, 0, 0},
  };
  for (const auto& c : cases) {
    auto s = parseSpan(c.text);
    ASSERT_EQ(s.has_value(), c.ok) << c.text;
    if (!s) continue;
    EXPECT_EQ(s->first, c.first) << c.text;
    EXPECT_EQ(s->last, c.last) << c.text;
  }
}

}  // namespace
}  // namespace lectern::rt::module
