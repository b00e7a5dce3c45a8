/*
 * Turns attribute text into typed values, independent of the locale. A value is accepted only when
 * the whole text fits its form; otherwise the result is empty and no message is made, which is
 * left to the caller. Lists are split here and handed piece by piece to parseNumber, and spans
 * take their two ends from parseInt, so the rules for single numbers hold there too.
 */
#include "runtime/module/values.h"

#include <charconv>
#include <cmath>

namespace lectern::rt::module {
namespace {

std::string_view trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<double> parseNumber(std::string_view s) {
  s = trim(s);
  // from_chars does not accept a leading plus sign.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  // from_chars also takes "inf" and "nan"; a number must start like one.
  char c = s.front() == '-' && s.size() > 1 ? s[1] : s.front();
  if (!(c >= '0' && c <= '9') && c != '.') return std::nullopt;
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The end check refuses trailing text such as "12px"; the error code covers values out of range,
  // such as "1e999".
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string formatNumber(double v) {
  // The shortest form of a double takes at most 24 characters, as in "-1.7976931348623157e+308",
  // so the buffer suffices.
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

std::optional<int> parseInt(std::string_view s) {
  s = trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // "1.5" is refused because reading stops at the point, and a number too large for int sets the
  // error code.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<std::vector<double>> parseNumbers(std::string_view s) {
  std::vector<double> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() &&
           (s[i] == ' ' || s[i] == ',' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r'))
      ++i;
    std::size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != ',' && s[j] != '\t' && s[j] != '\n' &&
           s[j] != '\r')
      ++j;
    // Reached when only separators were left, as after the comma in "1, 2,".
    if (j == i) break;
    auto v = parseNumber(s.substr(i, j - i));
    if (!v) return std::nullopt;
    out.push_back(*v);
    i = j;
  }
  if (out.empty()) return std::nullopt;
  return out;
}

std::optional<bool> parseBool(std::string_view s) {
  s = trim(s);
  if (s == "true") return true;
  if (s == "false") return false;
  return std::nullopt;
}

std::optional<Rgb> parseColor(std::string_view s) {
  s = trim(s);
  if (s.empty() || s.front() != '#') return std::nullopt;
  s.remove_prefix(1);
  std::uint32_t digits[8] = {};
  if (s.size() != 3 && s.size() != 6 && s.size() != 8) return std::nullopt;
  for (std::size_t i = 0; i < s.size(); ++i) {
    int d = hexDigit(s[i]);
    if (d < 0) return std::nullopt;
    digits[i] = static_cast<std::uint32_t>(d);
  }
  Rgb c;
  if (s.size() == 3) {
    // Times 17 doubles a hex digit: 8 becomes 136, which is 0x88, so "#f80" equals "#ff8800".
    c.rgb = (digits[0] * 17) << 16 | (digits[1] * 17) << 8 | (digits[2] * 17);
    return c;
  }
  for (int i = 0; i < 6; ++i) c.rgb = c.rgb << 4 | digits[i];
  // "80" gives 128 / 255, about 0.502. The shorter forms keep the default alpha of Rgb.
  if (s.size() == 8) c.alpha = static_cast<double>(digits[6] << 4 | digits[7]) / 255.0;
  return c;
}

std::optional<FrameSpan> parseSpan(std::string_view s) {
  s = trim(s);
  auto dash = s.find('-');
  FrameSpan span;
  // Without a dash, substr takes the whole text. With a leading dash, as in "-5", the first part
  // is empty and the span is refused.
  auto first = parseInt(s.substr(0, dash));
  if (!first || *first < 1) return std::nullopt;
  span.first = *first;
  if (dash == std::string_view::npos) {
    span.last = span.first;
    return span;
  }
  auto rest = trim(s.substr(dash + 1));
  // `last` keeps its default kToEnd, which finishTimeline later replaces with the frame count.
  if (rest.empty()) return span;  // to the end
  auto last = parseInt(rest);
  // "5-5" is valid, while "5-3" is refused; so is "5-12-3", since "12-3" is no whole number.
  if (!last || *last < span.first) return std::nullopt;
  span.last = *last;
  return span;
}

}  // namespace lectern::rt::module
