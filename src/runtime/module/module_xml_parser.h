#pragma once
// The reader of module.xml behind parseModuleXml (internal to the module layer). One pass over
// the document: module_parser.cpp reads the module, its library and its timelines,
// placed_parser.cpp the objects placed on them.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "runtime/module/diagnostics.h"
#include "runtime/module/module_desc.h"
#include "runtime/module/xml_element.h"

namespace lectern::rt::module {

// Where a timeline's children stand decides what they may be.
enum class Role { Root, Clip, Look };

// An instance name, linkage name or family: no blanks or control characters, at most 200 bytes.
bool isName(std::string_view s);

class ModuleXmlParser {
 public:
  ModuleXmlParser(const SourceLines& lines, Diagnostics& diags, ModuleDesc& out)
      : lines_(lines), diags_(diags), m_(out) {}

  void module(pugi::xml_node node);

 private:
  // module_parser.cpp
  std::string className(Element& e, const std::string& c);
  bool count(Element& e);
  // Every child element of `node` that belongs to a timeline, in stacking order.
  void timeline(pugi::xml_node node, TimelineDesc& tl, Role role, int depth);
  static bool isAction(std::string_view tag);
  void soundSpan(Element& e, TimelineDesc& tl);
  void label(Element& e, TimelineDesc& tl);
  void action(Element& e, TimelineDesc& tl);
  void library(Element& lib);
  void options(Element& e);
  void prop(Element& e);

  // placed_parser.cpp
  // The transform attributes shared by placed elements and their keys.
  void props(Element& e, PlacementProps& p);
  bool tween(Element& e);
  void object(Element& e, ObjectDesc& o, Role role, int depth);
  void keys(Element& parent, ObjectDesc& o, Role role);
  // Reports child elements other than `allowed` (and text, unless `text`).
  void onlyChildren(Element& e, std::initializer_list<std::string_view> allowed, bool text);
  ShapeDesc shape(Element& e);
  TextDesc text(Element& e);
  PictureRef picture(Element& e, bool inLibrary);
  std::string media(Element& e, const std::string& src, bool picture);
  ButtonDesc button(Element& e, int depth);
  ClipRef clip(Element& e, int depth);
  // Parses `node`'s children as the timeline of a new inline clip; returns its index.
  int inlineClip(pugi::xml_node node, Role role, int depth, std::optional<int> length,
                 ClipSymbol sym = {});

  const SourceLines& lines_;
  Diagnostics& diags_;
  ModuleDesc& m_;
  int elements_ = 0;
  bool seenOptions_ = false;
};

}  // namespace lectern::rt::module
