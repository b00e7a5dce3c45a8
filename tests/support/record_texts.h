#pragma once
// Teaching-record texts of extreme shapes, for the reader's tests and the whiteboard's.
#include <cstddef>
#include <string>

namespace lectern::test {

// One entry named "n" whose text "deep" lies `depth` elements deep.
inline std::string nestedRecord(std::size_t depth) {
  std::string open, close;
  for (std::size_t i = 0; i < depth; ++i) {
    open += "<a>";
    close += "</a>";
  }
  return "<recordText><sub1 name=\"n\">" + open + "deep" + close + "</sub1></recordText>";
}

// `count` entries, each named "t" with the note "n".
inline std::string recordOfEntries(std::size_t count) {
  std::string xml = "<recordText>";
  for (std::size_t i = 0; i < count; ++i) xml += "<sub1 name=\"t\">n</sub1>";
  return xml + "</recordText>";
}

}  // namespace lectern::test
