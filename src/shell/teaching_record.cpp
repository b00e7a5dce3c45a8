#include "shell/teaching_record.h"

#include <pugixml.hpp>

#include <cctype>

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

// Case-insensitive replacement of an ASCII code such as "%aa%" (which starts with a character
// that has no case): the text between its first characters is copied as it stands.
void replaceCodeAnyCase(std::string& s, std::string_view code, std::string_view to) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  for (size_t at; (at = s.find(code[0], i)) != std::string::npos;) {
    out.append(s, i, at - i);
    bool match = at + code.size() <= s.size();
    for (size_t k = 1; match && k < code.size(); ++k)
      match = std::tolower(static_cast<unsigned char>(s[at + k])) == code[k];
    if (match) {
      out += to;
      i = at + code.size();
    } else {
      out += s[at];
      i = at + 1;
    }
  }
  out.append(s, i);
  s = std::move(out);
}

std::string unescapeRecordText(std::string s) {
  replaceCodeAnyCase(s, "%aa%", "\n");
  replaceCodeAnyCase(s, "%bb%", "<");
  replaceCodeAnyCase(s, "%cc%", ">");
  return s;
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

void collectText(const pugi::xml_node& node, std::string& out) {
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
      out += child.value();
    else if (child.type() == pugi::node_element)
      collectText(child, out);
  }
}

}  // namespace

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
    out += "\t\t<sub1 name=\"" + xmlEntities(row.name, true) + "\">" +
           xmlEntities(row.text, false) + "\n</sub1>\n";
  }
  out += "\t</recordText>";
  return out;
}

bool parseRecordXml(std::string_view xml, std::vector<RecordRow>& rows) {
  pugi::xml_document doc;
  // No DTD handling: only XML's predefined entities are expanded.
  unsigned options = pugi::parse_default & ~pugi::parse_doctype;
  if (!doc.load_buffer(xml.data(), xml.size(), options, pugi::encoding_utf8)) return false;
  pugi::xml_node root = doc.document_element();
  if (std::string_view(root.name()) != "recordText") return false;
  rows.clear();
  for (const pugi::xml_node& sub : root.children("sub1")) {
    std::string text;
    collectText(sub, text);
    rows.push_back(
        {unescapeRecordText(sub.attribute("name").value()), unescapeRecordText(trimWhite(text))});
  }
  return true;
}

}  // namespace lectern::shell
