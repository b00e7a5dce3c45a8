/*
 * Builds the version label by parsing the XML text and joining the pieces of text directly inside
 * one element, and gives the path of the file that holds it.
 */
#include "shell/version_label.h"

#include <pugixml.hpp>

namespace lectern::shell {

std::optional<std::string> versionLabel(std::string_view xmlText) {
  pugi::xml_document doc;
  if (!doc.load_buffer(xmlText.data(), xmlText.size(), pugi::parse_default)) return std::nullopt;
  pugi::xml_node root = doc.document_element();
  if (!root) return std::nullopt;
  std::string label = "版本號:";
  if (pugi::xml_node version = root.child("version")) {
    // Text in nested elements is left out. Without a `version` child the bare prefix is returned.
    for (pugi::xml_node part : version.children())
      if (part.type() == pugi::node_pcdata || part.type() == pugi::node_cdata)
        label += part.value();
  }
  return label;
}

std::filesystem::path versionFile(const std::filesystem::path& applicationFolder) {
  return applicationFolder / "version.xml";
}

}  // namespace lectern::shell
