/*
 * Gives typed access to the attributes of one XML node. Each accessor fetches its raw text through
 * mark(), which also records the name, hands it to a parser from values, and reports a malformed
 * value through bad(). finish() compares the node's attributes with the recorded names, so it must
 * come after all accessors. An empty result stands for both an absent and a malformed attribute;
 * only the latter has been reported.
 */
#include "runtime/module/xml_element.h"

#include <algorithm>

namespace lectern::rt::module {

SourceLines::SourceLines(std::string_view text) {
  // Holds the offset at which each line starts, in rising order: "ab\ncd" gives 0 and 3.
  starts_.push_back(0);
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') starts_.push_back(i + 1);
}

int SourceLines::lineOf(std::ptrdiff_t offset) const {
  // pugixml gives a negative offset when it has none for a node; 0 then stands for no line.
  if (offset < 0) return 0;
  auto it = std::upper_bound(starts_.begin(), starts_.end(), static_cast<std::size_t>(offset));
  return static_cast<int>(it - starts_.begin());
}

// The offset counts into the parsed text, so `lines` must be built from that same text. Only
// `diags` is kept by reference and must outlive the element.
Element::Element(pugi::xml_node node, const SourceLines& lines, Diagnostics& diags)
    : node_(node), line_(lines.lineOf(node.offset_debug())), diags_(diags) {}

const char* Element::mark(const char* name) {
  // Recorded even when the attribute is absent. A null result means absent, while an attribute
  // with an empty value gives "".
  known_.emplace_back(name);
  auto a = node_.attribute(name);
  return a.empty() ? nullptr : a.value();
}

void Element::bad(const char* name, const char* value, const char* expected) {
  error("<" + std::string(tag()) + "> " + name + "=\"" + value + "\": expected " + expected);
}

std::optional<std::string> Element::text(const char* name) {
  const char* v = mark(name);
  if (!v) return std::nullopt;
  return std::string(v);
}

std::optional<double> Element::number(const char* name, double min, double max) {
  const char* v = mark(name);
  if (!v) return std::nullopt;
  auto n = parseNumber(v);
  // Both limits are inclusive.
  if (!n || *n < min || *n > max) {
    std::string range = "a number from " + formatNumber(min) + " to " + formatNumber(max);
    bad(name, v, range.c_str());
    return std::nullopt;
  }
  return n;
}

std::optional<int> Element::integer(const char* name, int min, int max) {
  const char* v = mark(name);
  if (!v) return std::nullopt;
  auto n = parseInt(v);
  if (!n || *n < min || *n > max) {
    std::string range = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    bad(name, v, range.c_str());
    return std::nullopt;
  }
  return n;
}

std::optional<std::vector<double>> Element::numbers(const char* name, std::size_t count) {
  const char* v = mark(name);
  if (!v) return std::nullopt;
  auto n = parseNumbers(v);
  // A count of 0 accepts a list of any length.
  if (!n || (count > 0 && n->size() != count)) {
    std::string what = count > 0 ? std::to_string(count) + " numbers" : "a list of numbers";
    bad(name, v, what.c_str());
    return std::nullopt;
  }
  return n;
}

std::optional<bool> Element::flag(const char* name) {
  const char* v = mark(name);
  if (!v) return std::nullopt;
  auto b = parseBool(v);
  if (!b) bad(name, v, "true or false");
  return b;
}

std::optional<Rgb> Element::color(const char* name) {
  const char* v = mark(name);
  if (!v) return std::nullopt;
  auto c = parseColor(v);
  if (!c) bad(name, v, "a colour #rgb, #rrggbb or #rrggbbaa");
  return c;
}

std::optional<FrameSpan> Element::span(const char* name) {
  const char* v = mark(name);
  if (!v) return std::nullopt;
  auto s = parseSpan(v);
  if (!s) bad(name, v, "frames N, N-M or N- (from 1)");
  return s;
}

std::optional<int> Element::choice(const char* name, std::initializer_list<const char*> choices) {
  const char* v = mark(name);
  if (!v) return std::nullopt;
  int i = 0;
  std::string list;
  for (const char* c : choices) {
    // The result is the position in the list, which callers may cast to an enum, so the order of
    // the words matters.
    if (std::string_view(v) == c) return i;
    list += (i ? ", " : "") + std::string(c);
    ++i;
  }
  bad(name, v, ("one of " + list).c_str());
  return std::nullopt;
}

void Element::require(const char* name) {
  // Tests presence only and does not mark the name; an accessor must still read the attribute
  // before finish().
  if (!has(name)) error("<" + std::string(tag()) + "> needs " + name + "=\"...\"");
}

void Element::finish() {
  for (auto a : node_.attributes()) {
    if (std::find(known_.begin(), known_.end(), a.name()) == known_.end())
      error("<" + std::string(tag()) + "> has no attribute " + a.name());
  }
}

}  // namespace lectern::rt::module
