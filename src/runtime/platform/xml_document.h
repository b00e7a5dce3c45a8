#pragma once
// XML read with pugixml. A document type declaration is skipped, never acted on: no external
// entity is loaded and no declared entity is expanded (a reference to one stays as its literal
// text); only the predefined entities and character references are replaced. Line endings are
// normalised as XML requires (CR LF and lone CR become LF).
#include <pugixml.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/platform/outcome.h"

namespace lectern::rt {

struct XmlError {
  std::string message;  // pugixml's description, with the line and column
  std::size_t offset = 0;
  int line = 1;
  int column = 1;
};

class XmlDocument {
 public:
  explicit XmlDocument(std::unique_ptr<pugi::xml_document> doc) : doc_(std::move(doc)) {}

  // The document element (the root).
  pugi::xml_node root() const { return doc_->document_element(); }
  const pugi::xml_document& document() const { return *doc_; }

 private:
  std::unique_ptr<pugi::xml_document> doc_;
};

// Parses UTF-8 text. Text without a root element is an error too.
Outcome<XmlDocument, XmlError> parseXml(std::string_view utf8);

}  // namespace lectern::rt
