/*
 * Reads the objects placed on a timeline: frames and transform, then a shape, text, picture,
 * button or clip, then the later keys. object() picks the body reader by tag. Buttons and inline
 * clips go through inlineClip() back to timeline(), so the readers recurse, with `depth` as the
 * bound; finished clips collect in m_.inlineClips and are referred to by index. Errors are
 * reported and reading mostly goes on, so that one pass can report several.
 */
#include <algorithm>
#include <string>

#include "runtime/module/module_parser.h"
#include "runtime/module/module_xml_parser.h"
#include "runtime/module/shape_parser.h"
#include "runtime/module/timeline_finish.h"

namespace lectern::rt::module {
namespace {

constexpr double kCoord = 1e6;

std::string lower(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

bool hasExtension(std::string_view path, std::initializer_list<const char*> exts) {
  std::string l = lower(path);
  for (const char* e : exts) {
    std::string_view ext(e);
    if (l.size() > ext.size() && l.compare(l.size() - ext.size(), ext.size(), ext) == 0)
      return true;
  }
  return false;
}

}  // namespace

// The transform attributes shared by placed elements and their keys.
void ModuleXmlParser::props(Element& e, PlacementProps& p) {
  p.x = e.number("x", -kCoord, kCoord);
  p.y = e.number("y", -kCoord, kCoord);
  auto scale = e.number("scale", -1e4, 1e4);
  p.scaleX = e.number("scaleX", -1e4, 1e4);
  p.scaleY = e.number("scaleY", -1e4, 1e4);
  // scale is shorthand for both axes; given with scaleX or scaleY it is reported, and then wins.
  if (scale) {
    if (p.scaleX || p.scaleY) e.error("give scale or scaleX/scaleY, not both");
    p.scaleX = p.scaleY = scale;
  }
  p.rotation = e.number("rotation", -36000, 36000);
  p.alpha = e.number("alpha", 0, 1);
  p.visible = e.flag("visible");
  auto mul = e.numbers("colorMultiply", 4);
  auto add = e.numbers("colorOffset", 4);
  // With only one of the two given, the other half keeps ColorTransform's defaults; with neither,
  // p.color is not touched.
  if (mul || add) {
    ColorTransform c;
    if (mul) {
      for (double v : *mul)
        if (v < -100 || v > 100) e.error("colorMultiply: numbers from -100 to 100");
      c.redMultiplier = (*mul)[0], c.greenMultiplier = (*mul)[1];
      c.blueMultiplier = (*mul)[2], c.alphaMultiplier = (*mul)[3];
    }
    if (add) {
      for (double v : *add)
        if (v < -510 || v > 510) e.error("colorOffset: numbers from -510 to 510");
      c.redOffset = (*add)[0], c.greenOffset = (*add)[1];
      c.blueOffset = (*add)[2], c.alphaOffset = (*add)[3];
    }
    p.color = c;
  }
}

bool ModuleXmlParser::tween(Element& e) {
  // choice() yields the index in the list, so 1 is "linear"; a missing attribute counts as "none".
  return e.choice("tween", {"none", "linear"}).value_or(0) == 1;
}

// The object's own attributes become a key at firstFrame, pushed ahead of the ones keys() appends,
// so that the starting state comes before the later changes.
void ModuleXmlParser::object(Element& e, ObjectDesc& o, Role role, int depth) {
  o.line = e.line();
  if (auto n = e.text("name")) {
    if (!isName(*n)) e.error("name=\"" + *n + "\": a name without blanks");
    o.name = *n;
  }
  if (role == Role::Look) {
    o.lastFrame = 1;
  } else if (auto s = e.span("frames")) {
    o.firstFrame = s->first;
    o.lastFrame = s->last;
  }
  // kToEnd is a marker, not a frame number, so it is kept out of the limit check.
  if (o.lastFrame != kToEnd && o.lastFrame > kMaxFrames) e.error("frames beyond the limit");
  if (auto m = e.text("mask")) o.mask = *m;
  PlacementKey first;
  first.frame = o.firstFrame;
  props(e, first.props);
  first.tween = tween(e);
  o.keys.push_back(first);

  std::string_view tag = e.tag();
  if (tag == "shape") {
    o.body = shape(e);
  } else if (tag == "text") {
    o.body = text(e);
  } else if (tag == "picture") {
    o.body = picture(e, false);
  } else if (tag == "button") {
    o.body = button(e, depth);
  } else {
    // Any tag not named above is read as a clip, so a new kind of object needs its branch before
    // this one.
    o.body = clip(e, depth);
  }
  e.finish();
  keys(e, o, role);
}

void ModuleXmlParser::keys(Element& parent, ObjectDesc& o, Role role) {
  for (auto k : parent.node().children("key")) {
    Element e(k, lines_, diags_);
    if (!count(e)) return;
    if (role == Role::Look) {
      e.error("<key> needs a timeline; button looks have one frame");
      continue;
    }
    PlacementKey key;
    e.require("frame");
    if (auto f = e.integer("frame", 1, kMaxFrames)) key.frame = *f;
    props(e, key.props);
    key.tween = tween(e);
    e.finish();
    // object() has already made the key for this frame from the element's attributes.
    if (key.frame == o.firstFrame)
      e.error("a key on the first frame: give these values on the element itself");
    o.keys.push_back(key);
  }
}

// Child elements of a leaf element: only keys (and, for shapes, parts).
void ModuleXmlParser::onlyChildren(Element& e, std::initializer_list<std::string_view> allowed,
                                   bool text) {
  for (auto c : e.node().children()) {
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
      if (!text) Element(c, lines_, diags_).error("text belongs in a <text> element");
      continue;
    }
    if (c.type() != pugi::node_element) continue;
    if (std::find(allowed.begin(), allowed.end(), std::string_view(c.name())) == allowed.end())
      Element(c, lines_, diags_)
          .error("<" + std::string(c.name()) + "> is not allowed in <" + std::string(e.tag()) +
                 ">");
  }
}

ShapeDesc ModuleXmlParser::shape(Element& e) {
  ShapeDesc s;
  ShapeStyle style;
  readShapeStyle(e, style);
  ShapePart own;
  // The shape's own geometry, if any, comes first in s.parts, then each draw element in document
  // order.
  if (readShapeGeometry(e, style, own)) s.parts.push_back(std::move(own));
  onlyChildren(e, {"draw", "key"}, false);
  for (auto d : e.node().children("draw")) {
    Element de(d, lines_, diags_);
    if (!count(de)) break;
    // A copy: each part starts from the shape's style, and what it changes does not reach the next
    // part.
    ShapeStyle partStyle = style;
    readShapeStyle(de, partStyle);
    ShapePart part;
    if (readShapeGeometry(de, partStyle, part))
      s.parts.push_back(std::move(part));
    else
      de.error("<draw> needs one of rect, ellipse, circle or d");
    de.finish();
    onlyChildren(de, {}, false);
  }
  if (s.parts.empty()) e.error("<shape> draws nothing: give rect, ellipse, circle or d");
  return s;
}

TextDesc ModuleXmlParser::text(Element& e) {
  TextDesc t;
  // Text split by keys or comments is joined: ab, a key, then cd gives "abcd".
  for (auto c : e.node().children())
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) t.text += c.value();
  onlyChildren(e, {"key"}, true);
  if (auto f = e.text("font")) t.font = *f;
  if (auto v = e.number("size", 1, 1000)) t.size = *v;
  if (auto c = e.color("color")) t.color = *c;
  // The index is cast straight to TextAlign, so this list must keep the order of its enumerators.
  if (auto a = e.choice("align", {"left", "center", "right"})) t.align = static_cast<TextAlign>(*a);
  t.bold = e.flag("bold").value_or(false);
  t.italic = e.flag("italic").value_or(false);
  t.multiline = e.flag("multiline").value_or(false);
  t.input = e.flag("input").value_or(false);
  if (auto v = e.number("width", 0, kCoord)) t.width = *v;
  if (auto v = e.number("height", 0, kCoord)) t.height = *v;
  return t;
}

PictureRef ModuleXmlParser::picture(Element& e, bool inLibrary) {
  PictureRef p;
  if (auto s = e.text("symbol")) p.symbol = *s;
  if (auto s = e.text("src")) p.src = media(e, *s, true);
  // Equal means both empty or both given; exactly one must be set.
  if (p.symbol.empty() == p.src.empty())
    e.error(inLibrary ? "<picture> needs src=\"...\""
                      : "<picture> needs either symbol=\"...\" or src=\"...\"");
  onlyChildren(e, {"key"}, false);
  return p;
}

std::string ModuleXmlParser::media(Element& e, const std::string& src, bool picture) {
  if (!isSafeMediaPath(src)) {
    e.error("src=\"" + src + "\": a relative path inside the module folder");
  } else if (picture && !hasExtension(src, {".png", ".svg"})) {
    e.error("src=\"" + src + "\": a picture is a .png or .svg file");
  } else if (!picture && !hasExtension(src, {".ogg", ".wav", ".mp3"})) {
    e.error("src=\"" + src + "\": a sound is an .ogg, .wav or .mp3 file");
  }
  // Returned even after an error, so that picture() does not also report src as missing.
  return src;
}

ButtonDesc ModuleXmlParser::button(Element& e, int depth) {
  ButtonDesc b;
  onlyChildren(e, {"up", "over", "down", "hit", "key"}, false);
  // Gives the look's index in m_.inlineClips, or -1 when the tag is absent or inlineClip() refuses
  // the depth. The first of several is used.
  auto look = [&](const char* tag) {
    auto n = e.node().child(tag);
    if (n.empty()) return -1;
    Element le(n, lines_, diags_);
    le.finish();
    if (!n.next_sibling(tag).empty())
      Element(n.next_sibling(tag), lines_, diags_)
          .error(std::string("a second <") + tag + "> in one button");
    return inlineClip(n, Role::Look, depth, {});
  };
  b.up = look("up");
  b.over = look("over");
  b.down = look("down");
  b.hit = look("hit");
  if (b.up < 0) e.error("<button> needs an <up> look");
  // Looks left out repeat the one before them; the hit area is the up look.
  if (b.over < 0) b.over = b.up;
  // With up at index 4, over at 5 and nothing else, down becomes 5 and hit 4. The index is shared;
  // the clip is not copied.
  if (b.down < 0) b.down = b.over;
  if (b.hit < 0) b.hit = b.up;
  return b;
}

ClipRef ModuleXmlParser::clip(Element& e, int depth) {
  ClipRef c;
  auto symbol = e.text("symbol");
  auto cls = e.text("class");
  auto length = e.integer("length", 1, kMaxFrames);
  if (symbol) {
    c.symbol = *symbol;
    if (cls || length) e.error("a clip placed by symbol takes its class and length from it");
    onlyChildren(e, {"key"}, false);
    return c;
  }
  ClipSymbol sym;
  if (cls) sym.className = className(e, *cls);
  c.inlineIndex = inlineClip(e.node(), Role::Clip, depth, length, std::move(sym));
  return c;
}

// Parses `node`'s children as the timeline of a new inline clip; returns its index.
int ModuleXmlParser::inlineClip(pugi::xml_node node, Role role, int depth,
                                std::optional<int> length, ClipSymbol sym) {
  Element e(node, lines_, diags_);
  // `depth` belongs to the timeline that holds the clip. This check is what stops the recursion on
  // deeply nested input.
  if (depth + 1 > kMaxNesting) {
    e.error("clips nested deeper than " + std::to_string(kMaxNesting));
    return -1;
  }
  sym.line = e.line();
  // Clips inside this one are pushed to m_.inlineClips during this call, so inner clips get lower
  // indexes. sym stays local until it is complete, because a reference into the vector could
  // dangle when it grows.
  timeline(node, sym.timeline, role, depth + 1);
  finishTimeline(sym.timeline, role == Role::Look ? std::optional<int>(1) : length, diags_);
  m_.inlineClips.push_back(std::move(sym));
  return static_cast<int>(m_.inlineClips.size() - 1);
}

}  // namespace lectern::rt::module
