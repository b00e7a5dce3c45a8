/*
 * Parsing yields either an owned pugixml tree or an error whose byte offset has been turned into a
 * line and column.
 */
#include "runtime/platform/xml_document.h"

#include <algorithm>

namespace lectern::rt {
namespace {

// What pugixml reads. parse_doctype is left out so that the declaration is skipped.
constexpr unsigned kParseOptions =
    pugi::parse_cdata | pugi::parse_escapes | pugi::parse_wconv_attribute | pugi::parse_eol;

XmlError makeError(std::string_view text, const pugi::xml_parse_result& result) {
  XmlError error;
  // Clamped at both ends so that the loop below never indexes outside the text.
  error.offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(result.offset, 0));
  error.offset = std::min(error.offset, text.size());
  for (std::size_t i = 0; i < error.offset; ++i) {
    if (text[i] == '\n') {
      ++error.line;
      error.column = 1;
    } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      ++error.column;  // count characters, not UTF-8 continuation bytes
    }
  }
  error.message = std::string(result.description()) + " at line " + std::to_string(error.line) +
                  ", column " + std::to_string(error.column);
  return error;
}

}  // namespace

Outcome<XmlDocument, XmlError> parseXml(std::string_view utf8) {
  // On the heap, so that moving the result hands over a pointer and node handles stay valid.
  auto doc = std::make_unique<pugi::xml_document>();
  pugi::xml_parse_result result =
      doc->load_buffer(utf8.data(), utf8.size(), kParseOptions, pugi::encoding_utf8);
  if (!result) return makeError(utf8, result);
  if (!doc->document_element()) {
    pugi::xml_parse_result none;
    none.status = pugi::status_no_document_element;
    none.offset = static_cast<std::ptrdiff_t>(utf8.size());
    return makeError(utf8, none);
  }
  return XmlDocument(std::move(doc));
}

}  // namespace lectern::rt
