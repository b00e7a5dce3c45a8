#pragma once
// The teaching record: the whiteboard's note tabs as rows of a name and a text, stored as one
// small XML file. The writer escapes line feeds and angle brackets with %aa%, %bb% and %cc%
// (on top of XML's own entities), and the reader undoes both.
#include <string>
#include <string_view>
#include <vector>

namespace lectern::shell {

struct RecordRow {
  std::string name;
  std::string text;
  bool operator==(const RecordRow&) const = default;
};

// The "$ARY:" log text: every row's name and text joined by commas, before any escape.
std::string recordListText(const std::vector<RecordRow>& rows);

// Escapes a name or text in place of the record's codes: line feed -> %aa%, then "<" -> %bb%,
// then ">" -> %cc%. Carriage returns stay.
std::string escapeRecordText(std::string_view text);

// The whole file text: declaration, blank line, comment, the root with one sub1 element a row.
// The rows must already be escaped; XML's own entities for & (and " in names) are added here.
std::string buildRecordXml(const std::vector<RecordRow>& escapedRows);

// Reads a record file's text. Returns false when the text is not a well-formed record.
// Names and texts come back unescaped, texts trimmed of white space at both ends.
bool parseRecordXml(std::string_view xml, std::vector<RecordRow>& rows);

}  // namespace lectern::shell
