// The teaching record's reader on any bytes, then its writer on the rows it read. The reader
// must not fall over (however deep, long or damaged the file); what it gives must be text that
// XML can carry; and what the writer makes of that must read back, unmended, as as many rows.
// Rows without a "%" must come back as they were (but for what XML itself changes: a carriage
// return in a note reads back as a line feed, a tab or carriage return in a name as a space);
// with one they need not, since the record's %aa%, %bb% and %cc% codes are read back in any
// letter case and one after the other, so text that holds such a code is not kept as it is.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/platform/xml_text.h"
#include "shell/teaching_record.h"

namespace {

using lectern::shell::RecordRow;

void fail(const char* what) {
  std::fprintf(stderr, "record fuzz: %s\n", what);
  std::abort();
}

std::string xmlReadBack(std::string s, char tabAndReturnTo, bool tabs) {
  for (char& c : s)
    if (c == '\r' || (tabs && c == '\t')) c = tabAndReturnTo;
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lectern;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<RecordRow> rows;
  shell::RecordParse parse = shell::parseRecordXml(text, rows);
  if (!parse) {
    if (parse.problem.empty()) fail("a refused record without a reason");
    return 0;
  }
  if (rows.size() > shell::kMostRecordEntries) fail("more entries than a record may hold");
  for (const RecordRow& row : rows)
    if (rt::xmlCarriableText(row.name) != row.name || rt::xmlCarriableText(row.text) != row.text)
      fail("read text that XML cannot carry");

  std::vector<RecordRow> escaped = rows;
  for (RecordRow& row : escaped) {
    row.name = shell::escapeRecordText(row.name);
    row.text = shell::escapeRecordText(row.text);
  }
  std::vector<RecordRow> again;
  shell::RecordParse back = shell::parseRecordXml(shell::buildRecordXml(escaped), again);
  if (!back) fail(("the written record does not read back: " + back.problem).c_str());
  if (back.repaired) fail("the written record needed mending");
  if (again.size() != rows.size()) fail("the written record has another number of entries");
  auto codeFree = [](const std::string& s) { return s.find('%') == std::string::npos; };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (codeFree(rows[i].name) && again[i].name != xmlReadBack(rows[i].name, ' ', true))
      fail("a name changed");
    if (codeFree(rows[i].text) && again[i].text != xmlReadBack(rows[i].text, '\n', false))
      fail("a note changed");
  }
  return 0;
}
