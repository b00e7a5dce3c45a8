#include "runtime/platform/xml_text.h"

#include <cstdint>

namespace lectern::rt {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The range that the second byte of a sequence may take after `lead`, and the sequence's
// length; length 0 for a byte that starts no sequence.
struct Lead {
  int length;
  unsigned char low, high;
};

Lead leadOf(unsigned char b) {
  if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
  if (b == 0xE0) return {3, 0xA0, 0xBF};
  if (b == 0xED) return {3, 0x80, 0x9F};  // no surrogates
  if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
  if (b == 0xF0) return {4, 0x90, 0xBF};
  if (b == 0xF4) return {4, 0x80, 0x8F};  // nothing past U+10FFFF
  if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
  return {0, 0, 0};
}

bool xmlChar(std::uint32_t c) {
  if (c < 0x20) return c == 0x9 || c == 0xA || c == 0xD;
  return c != 0xFFFE && c != 0xFFFF;
}

}  // namespace

std::string xmlCarriableText(std::string_view text, bool* changed) {
  std::string out;
  out.reserve(text.size());
  bool altered = false;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      if (xmlChar(b))
        out += static_cast<char>(b);
      else
        altered = true;
      ++i;
      continue;
    }
    const Lead lead = leadOf(b);
    std::size_t n = 1;  // bytes of the sequence that are well formed so far
    std::uint32_t c = b & (0x7F >> lead.length);
    for (; lead.length && n < static_cast<std::size_t>(lead.length) && i + n < text.size(); ++n) {
      const auto next = static_cast<unsigned char>(text[i + n]);
      const unsigned char low = n == 1 ? lead.low : 0x80, high = n == 1 ? lead.high : 0xBF;
      if (next < low || next > high) break;
      c = (c << 6) | (next & 0x3F);
    }
    if (lead.length && n == static_cast<std::size_t>(lead.length)) {
      if (xmlChar(c))
        out.append(text.substr(i, n));
      else
        altered = true;
    } else {
      out += kReplacement;
      altered = true;
    }
    i += n;
  }
  if (changed) *changed = altered;
  return out;
}

}  // namespace lectern::rt
