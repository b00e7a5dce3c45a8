#include "shell/teaching_record.h"

#include <pugixml.hpp>

#include <cctype>

#include "runtime/platform/xml_text.h"

namespace lectern::shell {
namespace {

// Copied into a new string in one pass: replacing in place moves the rest of a long note
// once per match.
void replaceAll(std::string& s, std::string_view from, std::string_view to) {
  std::string out;
  size_t done = 0;
  for (size_t pos = 0; (pos = s.find(from, done)) != std::string::npos; done = pos + from.size()) {
    if (out.empty()) out.reserve(s.size() + s.size() / 8);
    out.append(s, done, pos - done);
    out += to;
  }
  if (done == 0) return;
  out.append(s, done);
  s = std::move(out);
}

// The record's codes, matched without regard to letter case, in one pass from the start. Taking
// them one code after the other over the whole text, as the first reader did, reads codes that
// the writer never wrote where two codes meet: "<aa>" is written as "%bb%aa%cc%", in which
// "%aa%" stands across the codes, and came back as "%bb" + line feed + "cc%".
std::string unescapeRecordText(std::string_view s) {
  auto codeAt = [&](std::size_t i) -> char {
    if (i + 4 > s.size() || s[i] != '%' || s[i + 3] != '%') return 0;
    const char a = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i + 1])));
    if (a != std::tolower(static_cast<unsigned char>(s[i + 2]))) return 0;
    return a == 'a' ? '\n' : a == 'b' ? '<' : a == 'c' ? '>' : 0;
  };
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    if (char c = codeAt(i)) {
      out += c;
      i += 4;
    } else {
      out += s[i++];
    }
  }
  return out;
}

std::string trimWhite(std::string_view s) {
  auto white = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  size_t b = 0, e = s.size();
  while (b < e && white(s[b])) ++b;
  while (e > b && white(s[e - 1])) --e;
  return std::string(s.substr(b, e - b));
}

std::string xmlEntities(std::string s, bool quotes) {
  replaceAll(s, "&", "&amp;");
  if (quotes) replaceAll(s, "\"", "&quot;");
  return s;
}

// The text content of an entry, its nested elements' text included, in document order. Walks
// the tree without recursion; false when elements nest deeper than kMostRecordNesting.
bool collectText(const pugi::xml_node& entry, std::string& out) {
  pugi::xml_node node = entry.first_child();
  std::size_t depth = 0;  // levels below the entry's own children
  while (node) {
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) out += node.value();
    if (node.type() == pugi::node_element && node.first_child()) {
      if (++depth > kMostRecordNesting) return false;
      node = node.first_child();
      continue;
    }
    while (!node.next_sibling()) {
      if (depth == 0) return true;
      node = node.parent();
      --depth;
    }
    node = node.next_sibling();
  }
  return true;
}

// Mends text that XML cannot carry, noting in `repaired` when it did.
std::string carriable(std::string_view text, bool& repaired) {
  bool changed = false;
  std::string out = rt::xmlCarriableText(text, &changed);
  repaired = repaired || changed;
  return out;
}

}  // namespace

std::string_view utf8Prefix(std::string_view text, std::size_t most) {
  if (text.size() <= most) return text;
  std::size_t end = most;
  // Back over continuation bytes to the start of the character that the cut would split.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

std::string recordListText(const std::vector<RecordRow>& rows) {
  std::string out;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i) out += ',';
    out += rows[i].name;
    out += ',';
    out += rows[i].text;
  }
  return out;
}

std::string escapeRecordText(std::string_view text) {
  std::string s(text);
  replaceAll(s, "\n", "%aa%");
  replaceAll(s, "<", "%bb%");
  replaceAll(s, ">", "%cc%");
  return s;
}

std::string buildRecordXml(const std::vector<RecordRow>& escapedRows) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n\n\t<!-- 教學紀錄 -->\n\t<recordText>\n";
  for (const RecordRow& row : escapedRows) {
    out += "\t\t<sub1 name=\"" + xmlEntities(rt::xmlCarriableText(row.name), true) + "\">" +
           xmlEntities(rt::xmlCarriableText(row.text), false) + "\n</sub1>\n";
  }
  out += "\t</recordText>";
  return out;
}

RecordParse parseRecordXml(std::string_view xml, std::vector<RecordRow>& rows) {
  RecordParse result;
  pugi::xml_document doc;
  // No DTD handling: only XML's predefined entities are expanded.
  unsigned options = pugi::parse_default & ~pugi::parse_doctype;
  pugi::xml_parse_result parsed =
      doc.load_buffer(xml.data(), xml.size(), options, pugi::encoding_utf8);
  if (!parsed) {
    result.problem = std::string("not XML: ") + parsed.description();
    return result;
  }
  pugi::xml_node root = doc.document_element();
  if (std::string_view(root.name()) != "recordText") {
    result.problem = "no recordText root";
    return result;
  }
  std::vector<RecordRow> read;
  for (const pugi::xml_node& sub : root.children("sub1")) {
    if (read.size() == kMostRecordEntries) {
      result.problem = "more than " + std::to_string(kMostRecordEntries) + " entries";
      return result;
    }
    std::string text;
    if (!collectText(sub, text)) {
      result.problem =
          "elements nested more than " + std::to_string(kMostRecordNesting) + " deep in an entry";
      return result;
    }
    std::string name =
        unescapeRecordText(carriable(sub.attribute("name").value(), result.repaired));
    if (name.size() > kMostNameBytes) {
      name.resize(utf8Prefix(name, kMostNameBytes).size());
      result.namesCut = true;
    }
    text = carriable(text, result.repaired);
    read.push_back({std::move(name), unescapeRecordText(trimWhite(text))});
  }
  rows = std::move(read);
  result.ok = true;
  return result;
}

}  // namespace lectern::shell
