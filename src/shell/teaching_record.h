#pragma once
// The teaching record: the whiteboard's note tabs as rows of a name and a text, stored as one
// small XML file. The writer escapes line feeds and angle brackets with %aa%, %bb% and %cc%
// (on top of XML's own entities), and the reader undoes both.
#include <cstddef>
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
// Text that is not well-formed UTF-8 or that XML cannot carry is mended on the way
// (rt::xmlCarriableText), so that the file always reads back as XML.
std::string buildRecordXml(const std::vector<RecordRow>& escapedRows);

// A record holds at most this many entries, and an entry's text at most this many levels of
// nested elements (the writer nests none). Past either the file is no record the board can
// show: a damaged or hostile file, which would otherwise cost the board without end. The board
// makes no more tabs than this, so that every record it writes reads back.
inline constexpr std::size_t kMostRecordEntries = 10000;
inline constexpr std::size_t kMostRecordNesting = 32;
// A tab's name is cut to this many bytes (at a character's start) when it is read: a label
// shows a few characters, and a damaged record's name of megabytes would hold the board up
// while it is laid out.
inline constexpr std::size_t kMostNameBytes = 1024;

// The first `most` bytes of UTF-8 text, shortened further to end before a character that would
// be cut.
std::string_view utf8Prefix(std::string_view text, std::size_t most);

struct RecordParse {
  bool ok = false;
  // Some text was not well-formed UTF-8 or held characters XML excludes: it was replaced by
  // U+FFFD or dropped, so the rows are not quite what the file holds.
  bool repaired = false;
  // Some name was longer than kMostNameBytes and was cut.
  bool namesCut = false;
  std::string problem;  // why the text is no record, when it is none
  explicit operator bool() const { return ok; }
};

// Reads a record file's text; rows are replaced only when it is a record. Names and texts come
// back unescaped, texts trimmed of white space at both ends.
RecordParse parseRecordXml(std::string_view xml, std::vector<RecordRow>& rows);

}  // namespace lectern::shell
