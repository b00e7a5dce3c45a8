/*
 * Turns numbers into text and back, and cuts UTF-8 text by character positions instead of bytes.
 * Number formatting takes the shortest digits that read back as the same double and lays them out
 * as plain or exponent notation; the fixed form rounds the exact decimal expansion instead. The
 * text functions share one scheme: a table of character starts maps positions to bytes, positions
 * are clamped to it, and the bytes between two entries are copied. Nothing is kept between calls.
 */
#include "runtime/core/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace lectern::rt {
namespace {

// Shortest round-trip digits and decimal exponent: value = 0.d1d2d3... * 10^point.
void shortestDigits(double v, std::string& digits, int& point) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
  std::size_t e = s.find('e');
  digits.clear();
  for (char c : s.substr(0, e))
    if (c >= '0' && c <= '9') digits.push_back(c);
  int exp10 = 0;
  // from_chars takes a minus but not a plus, so the plus is stepped over.
  std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exp10);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  point = exp10 + 1;
}

// Byte length of the UTF-8 sequence starting at text[i] (1 for an invalid byte).
std::size_t seqLength(std::string_view text, std::size_t i) {
  auto c = static_cast<unsigned char>(text[i]);
  std::size_t n = c < 0x80           ? 1
                  : (c >> 5) == 0x6  ? 2
                  : (c >> 4) == 0xE  ? 3
                  : (c >> 3) == 0x1E ? 4
                                     : 1;
  // A sequence cut off by the end of the text counts as a single byte. The result is at least 1,
  // so loops that step by it always advance.
  if (i + n > text.size()) return 1;
  for (std::size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
  return n;
}

// Byte offsets of every character start, plus the end.
std::vector<std::size_t> charOffsets(std::string_view text) {
  std::vector<std::size_t> offs;
  offs.reserve(text.size() + 1);
  for (std::size_t i = 0; i < text.size(); i += seqLength(text, i)) offs.push_back(i);
  offs.push_back(text.size());
  return offs;
}

// A negative position counts from the end, and one still out of range stops at the nearer end:
// with count 5, -2 becomes 3 and -9 becomes 0.
long clampPos(long pos, long count) {
  if (pos < 0) pos += count;
  return std::clamp(pos, 0L, count);
}

// Both positions must lie in 0..count when b < e; callers clamp or check them first. An empty or
// reversed range gives an empty string.
std::string byChars(std::string_view text, const std::vector<std::size_t>& offs, long b, long e) {
  if (e <= b) return {};
  auto from = offs[static_cast<std::size_t>(b)];
  auto to = offs[static_cast<std::size_t>(e)];
  return std::string(text.substr(from, to - from));
}

}  // namespace

std::string formatNumber(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  // Negative zero compares equal too, so it loses its sign here.
  if (v == 0) return "0";
  std::string sign = v < 0 ? "-" : "";
  std::string d;
  int n = 0;
  shortestDigits(std::fabs(v), d, n);
  int k = static_cast<int>(d.size());
  std::string out = sign;
  // Whole numbers, padded with zeros up to the point: 1500 has digits "15" and n = 4, so two zeros
  // follow.
  if (k <= n && n <= 21) {
    out += d;
    out.append(static_cast<std::size_t>(n - k), '0');
  } else if (0 < n && n <= 21) {
    out += d.substr(0, static_cast<std::size_t>(n));
    out += '.';
    out += d.substr(static_cast<std::size_t>(n));
  } else if (-6 < n && n <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-n), '0');
    out += d;
  } else {
    out += d.substr(0, 1);
    if (k > 1) out += "." + d.substr(1);
    int e = n - 1;
    out += e < 0 ? "e-" : "e+";
    out += std::to_string(std::abs(e));
  }
  return out;
}

std::string formatInt(std::int64_t value) {
  return std::to_string(value);
}

std::string formatBool(bool value) {
  return value ? "true" : "false";
}

std::string formatFixed(double v, int digits) {
  digits = std::clamp(digits, 0, 100);
  if (std::isnan(v)) return "NaN";
  // Beyond this size the plain form is left to formatNumber; below it the integer part has at most
  // 21 digits, which keeps the expansion within buf.
  if (std::fabs(v) >= 1e21 || std::isinf(v)) return formatNumber(v);
  bool negative = v < 0;
  // The exact decimal expansion of the double (no double has more than 1074 fraction digits),
  // rounded here by hand so that halves go away from zero.
  char buf[1400];
  std::snprintf(buf, sizeof buf, "%.1080f", std::fabs(v));
  std::string s(buf);
  std::size_t dot = s.find('.');
  std::string intPart = s.substr(0, dot);
  std::string frac = s.substr(dot + 1);
  // The digits are exact, so the first one dropped decides alone. 1.005 to two places is stored
  // slightly below the half and gives "1.00".
  bool roundUp = frac[static_cast<std::size_t>(digits)] >= '5';
  std::string kept = intPart + frac.substr(0, static_cast<std::size_t>(digits));
  if (roundUp) {
    // Carries through trailing nines: 9.99 to one place keeps "99", turns to "00" and gains a
    // leading 1, which reads "10.0".
    int i = static_cast<int>(kept.size()) - 1;
    while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9')
      kept[static_cast<std::size_t>(i--)] = '0';
    if (i < 0)
      kept.insert(kept.begin(), '1');
    else
      ++kept[static_cast<std::size_t>(i)];
  }
  // Measured after rounding, since a carry may have lengthened the integer part.
  std::size_t intLen = kept.size() - static_cast<std::size_t>(digits);
  std::string out = negative ? "-" : "";
  out += kept.substr(0, intLen);
  if (digits > 0) out += "." + kept.substr(intLen);
  return out;
}

// Takes the same 32 bits as signed: 4294967295 becomes -1.
std::int32_t toInt(double v) {
  return static_cast<std::int32_t>(toUint(v));
}

// Wraps modulo 2^32 after dropping the fraction, so -1.5 becomes 4294967295. NaN and infinities
// give 0. Reducing first keeps the final cast in range.
std::uint32_t toUint(double v) {
  if (!std::isfinite(v)) return 0;
  double t = std::trunc(v);
  double m = std::fmod(t, 4294967296.0);  // exact for doubles
  if (m < 0) m += 4294967296.0;
  return static_cast<std::uint32_t>(m);
}

// Blank text is 0, and trailing characters that are no part of the number make it NaN. Hexadecimal
// is taken only without a sign.
double parseNumber(std::string_view text) {
  auto blank = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
  };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  if (text.empty()) return 0;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    double r = 0;
    for (char c : text.substr(2)) {
      int d = c >= '0' && c <= '9'   ? c - '0'
              : c >= 'a' && c <= 'f' ? c - 'a' + 10
              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                     : -1;
      if (d < 0) return std::nan("");
      r = r * 16 + d;
    }
    return r;
  }
  std::string_view body = text;
  bool negative = false;
  if (body[0] == '+' || body[0] == '-') {
    negative = body[0] == '-';
    body.remove_prefix(1);
  }
  if (body == "Infinity") return negative ? -INFINITY : INFINITY;
  double r = 0;
  auto res = std::from_chars(body.data(), body.data() + body.size(), r);
  // A sign was already removed, and from_chars would accept another minus, so "+-5" is turned down
  // here. The error test comes first: for a lone sign, body is empty and body[0] must not be read.
  if (res.ec != std::errc() || res.ptr != body.data() + body.size() || body[0] == '-' ||
      body[0] == '+')
    return std::nan("");
  return negative ? -r : r;
}

std::size_t charCount(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); i += seqLength(text, i)) ++n;
  return n;
}

std::string charAt(std::string_view text, long index) {
  auto offs = charOffsets(text);
  long count = static_cast<long>(offs.size()) - 1;
  if (index < 0 || index >= count) return {};
  return byChars(text, offs, index, index + 1);
}

// Negative positions count from the end: "hello" from -3 to -1 gives "ll".
std::string sliceChars(std::string_view text, long begin, long end) {
  auto offs = charOffsets(text);
  long count = static_cast<long>(offs.size()) - 1;
  return byChars(text, offs, clampPos(begin, count), clampPos(end, count));
}

std::string substrChars(std::string_view text, long start, long length) {
  auto offs = charOffsets(text);
  long count = static_cast<long>(offs.size()) - 1;
  long b = clampPos(start, count);
  // The length is capped at count before the addition, so a huge length cannot overflow.
  long e = length <= 0 ? b : std::min(count, b + std::min(length, count));
  return byChars(text, offs, b, e);
}

// Negative positions become 0 here instead of counting from the end, and reversed bounds are
// swapped.
std::string substringChars(std::string_view text, long a, long b) {
  auto offs = charOffsets(text);
  long count = static_cast<long>(offs.size()) - 1;
  a = std::clamp(a, 0L, count);
  b = std::clamp(b, 0L, count);
  if (a > b) std::swap(a, b);
  return byChars(text, offs, a, b);
}

// An empty separator splits into characters, and empty text then gives no parts. Otherwise there
// is one part more than separators found: "a,b," on "," ends with an empty part.
std::vector<std::string> splitText(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  if (separator.empty()) {
    for (std::size_t i = 0; i < text.size();) {
      std::size_t n = seqLength(text, i);
      parts.emplace_back(text.substr(i, n));
      i += n;
    }
    return parts;
  }
  std::size_t start = 0;
  for (std::size_t pos; (pos = text.find(separator, start)) != std::string_view::npos;) {
    parts.emplace_back(text.substr(start, pos - start));
    start = pos + separator.size();
  }
  parts.emplace_back(text.substr(start));
  return parts;
}

long indexOfText(std::string_view text, std::string_view needle, long from) {
  auto offs = charOffsets(text);
  long count = static_cast<long>(offs.size()) - 1;
  from = std::clamp(from, 0L, count);
  std::size_t pos = text.find(needle, offs[static_cast<std::size_t>(from)]);
  if (pos == std::string_view::npos) return -1;
  // The match is a byte offset; its place in the sorted table is the character index.
  return static_cast<long>(std::lower_bound(offs.begin(), offs.end(), pos) - offs.begin());
}

bool startsWith(std::string_view text, std::string_view prefix) {
  // substr stops at the end of the text, so a prefix longer than the text compares unequal.
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace lectern::rt
