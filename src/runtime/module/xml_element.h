#pragma once
// Reading one element of module.xml: typed attribute access that reports malformed values with
// the element's line, and a final check that names every attribute nobody asked for.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "runtime/module/diagnostics.h"
#include "runtime/module/module_desc.h"
#include "runtime/module/values.h"

namespace lectern::rt::module {

// Line numbers of offsets into the source text.
class SourceLines {
 public:
  explicit SourceLines(std::string_view text);
  int lineOf(std::ptrdiff_t offset) const;  // from 1

 private:
  std::vector<std::size_t> starts_;
};

class Element {
 public:
  Element(pugi::xml_node node, const SourceLines& lines, Diagnostics& diags);

  pugi::xml_node node() const { return node_; }
  int line() const { return line_; }
  std::string_view tag() const { return node_.name(); }
  bool has(const char* name) const { return !node_.attribute(name).empty(); }

  // Each accessor marks the attribute as known; a malformed value is reported and gives none.
  std::optional<std::string> text(const char* name);
  std::optional<double> number(const char* name, double min, double max);
  std::optional<int> integer(const char* name, int min, int max);
  std::optional<std::vector<double>> numbers(const char* name, std::size_t count);
  std::optional<bool> flag(const char* name);
  std::optional<Rgb> color(const char* name);  // "none" is not a colour here
  std::optional<FrameSpan> span(const char* name);
  // One of `choices` (exact words); reports the list when it is none of them.
  std::optional<int> choice(const char* name, std::initializer_list<const char*> choices);

  // Reports a missing attribute that the element needs.
  void require(const char* name);
  void error(std::string message) { diags_.add(line_, std::move(message)); }
  // Reports every attribute that no accessor asked for.
  void finish();

 private:
  const char* mark(const char* name);
  void bad(const char* name, const char* value, const char* expected);

  pugi::xml_node node_;
  int line_;
  Diagnostics& diags_;
  std::vector<std::string> known_;
};

}  // namespace lectern::rt::module
