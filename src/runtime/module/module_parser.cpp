#include "runtime/module/module_parser.h"

#include <algorithm>
#include <string>

#include <pugixml.hpp>

#include "runtime/module/shape_parser.h"
#include "runtime/module/timeline_finish.h"
#include "runtime/module/xml_element.h"

namespace lectern::rt::module {
namespace {

constexpr double kCoord = 1e6;

// Where a timeline's children stand decides what they may be.
enum class Role { Root, Clip, Look };

bool isName(std::string_view s) {
  if (s.empty() || s.size() > 200) return false;
  for (unsigned char c : s)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

bool isClassName(std::string_view s) {
  if (s.empty() || s.size() > 200) return false;
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
          c == '.'))
      return false;
  return !(s.front() >= '0' && s.front() <= '9');
}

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

class Parser {
 public:
  Parser(const SourceLines& lines, Diagnostics& diags, ModuleDesc& out)
      : lines_(lines), diags_(diags), m_(out) {}

  void module(pugi::xml_node node) {
    Element e(node, lines_, diags_);
    if (e.tag() != std::string_view("module")) {
      e.error("the document element must be <module>, not <" + std::string(e.tag()) + ">");
      return;
    }
    if (auto c = e.text("class")) m_.root.className = className(e, *c);
    if (auto f = e.text("family")) {
      if (!isName(*f)) e.error("family: a name without blanks");
      m_.family = *f;
    }
    if (auto v = e.number("width", 1, 10000)) m_.width = *v;
    if (auto v = e.number("height", 1, 10000)) m_.height = *v;
    if (auto v = e.number("fps", 0.01, 120)) m_.fps = *v;
    auto length = e.integer("length", 1, kMaxFrames);
    e.finish();
    m_.root.line = e.line();
    timeline(node, m_.root.timeline, Role::Root, 0);
    finishTimeline(m_.root.timeline, length, diags_);
  }

 private:
  std::string className(Element& e, const std::string& c) {
    if (!isClassName(c)) e.error("class=\"" + c + "\": a class name is letters, digits, _ and .");
    return c;
  }

  bool count(Element& e) {
    if (++elements_ == kMaxElements) e.error("too many elements");
    return elements_ < kMaxElements;
  }

  // Every child element of `node` that belongs to a timeline, in stacking order.
  void timeline(pugi::xml_node node, TimelineDesc& tl, Role role, int depth) {
    tl.line = lines_.lineOf(node.offset_debug());
    for (auto child : node.children()) {
      if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
        Element e(child, lines_, diags_);
        e.error("text belongs in a <text> element");
        continue;
      }
      if (child.type() != pugi::node_element) continue;
      Element e(child, lines_, diags_);
      if (!count(e)) return;
      std::string_view tag = e.tag();
      if (role == Root && tag == "library") {
        library(e);
      } else if (role == Root && tag == "options") {
        options(e);
      } else if (role == Root && tag == "prop") {
        prop(e);
      } else if (tag == "shape" || tag == "text" || tag == "picture" || tag == "clip" ||
                 (tag == "button" && role != Role::Look)) {
        tl.objects.emplace_back();
        object(e, tl.objects.back(), role, depth);
      } else if (role != Role::Look && tag == "sound") {
        soundSpan(e, tl);
      } else if (role != Role::Look && tag == "label") {
        label(e, tl);
      } else if (role != Role::Look && isAction(tag)) {
        action(e, tl);
      } else if (role == Role::Clip && tag == "key") {
        // Keys of the placement that holds this inline clip; read by object().
      } else {
        e.error("<" + std::string(tag) + "> is not allowed here");
      }
    }
  }
  static constexpr Role Root = Role::Root;

  static bool isAction(std::string_view tag) {
    return tag == "stop" || tag == "play" || tag == "gotoAndStop" || tag == "gotoAndPlay" ||
           tag == "dispatch";
  }

  // The transform attributes shared by placed elements and their keys.
  void props(Element& e, PlacementProps& p) {
    p.x = e.number("x", -kCoord, kCoord);
    p.y = e.number("y", -kCoord, kCoord);
    auto scale = e.number("scale", -1e4, 1e4);
    p.scaleX = e.number("scaleX", -1e4, 1e4);
    p.scaleY = e.number("scaleY", -1e4, 1e4);
    if (scale) {
      if (p.scaleX || p.scaleY) e.error("give scale or scaleX/scaleY, not both");
      p.scaleX = p.scaleY = scale;
    }
    p.rotation = e.number("rotation", -36000, 36000);
    p.alpha = e.number("alpha", 0, 1);
    p.visible = e.flag("visible");
    auto mul = e.numbers("colorMultiply", 4);
    auto add = e.numbers("colorOffset", 4);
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

  bool tween(Element& e) { return e.choice("tween", {"none", "linear"}).value_or(0) == 1; }

  void object(Element& e, ObjectDesc& o, Role role, int depth) {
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
      o.body = clip(e, depth);
    }
    e.finish();
    keys(e, o, role);
  }

  void keys(Element& parent, ObjectDesc& o, Role role) {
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
      if (key.frame == o.firstFrame)
        e.error("a key on the first frame: give these values on the element itself");
      o.keys.push_back(key);
    }
  }

  // Child elements of a leaf element: only keys (and, for shapes, parts).
  void onlyChildren(Element& e, std::initializer_list<std::string_view> allowed, bool text) {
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

  ShapeDesc shape(Element& e) {
    ShapeDesc s;
    ShapeStyle style;
    readShapeStyle(e, style);
    ShapePart own;
    if (readShapeGeometry(e, style, own)) s.parts.push_back(std::move(own));
    onlyChildren(e, {"draw", "key"}, false);
    for (auto d : e.node().children("draw")) {
      Element de(d, lines_, diags_);
      if (!count(de)) break;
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

  TextDesc text(Element& e) {
    TextDesc t;
    for (auto c : e.node().children())
      if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) t.text += c.value();
    onlyChildren(e, {"key"}, true);
    if (auto f = e.text("font")) t.font = *f;
    if (auto v = e.number("size", 1, 1000)) t.size = *v;
    if (auto c = e.color("color")) t.color = *c;
    if (auto a = e.choice("align", {"left", "center", "right"}))
      t.align = static_cast<TextAlign>(*a);
    t.bold = e.flag("bold").value_or(false);
    t.italic = e.flag("italic").value_or(false);
    t.multiline = e.flag("multiline").value_or(false);
    t.input = e.flag("input").value_or(false);
    if (auto v = e.number("width", 0, kCoord)) t.width = *v;
    t.height = t.size * 1.25 + 4;
    if (auto v = e.number("height", 0, kCoord)) t.height = *v;
    return t;
  }

  PictureRef picture(Element& e, bool inLibrary) {
    PictureRef p;
    if (auto s = e.text("symbol")) p.symbol = *s;
    if (auto s = e.text("src")) p.src = media(e, *s, true);
    if (p.symbol.empty() == p.src.empty())
      e.error(inLibrary ? "<picture> needs src=\"...\""
                        : "<picture> needs either symbol=\"...\" or src=\"...\"");
    onlyChildren(e, {"key"}, false);
    return p;
  }

  std::string media(Element& e, const std::string& src, bool picture) {
    if (!isSafeMediaPath(src)) {
      e.error("src=\"" + src + "\": a relative path inside the module folder");
    } else if (picture && !hasExtension(src, {".png", ".svg"})) {
      e.error("src=\"" + src + "\": a picture is a .png or .svg file");
    } else if (!picture && !hasExtension(src, {".ogg", ".wav", ".mp3"})) {
      e.error("src=\"" + src + "\": a sound is an .ogg, .wav or .mp3 file");
    }
    return src;
  }

  ButtonDesc button(Element& e, int depth) {
    ButtonDesc b;
    onlyChildren(e, {"up", "over", "down", "hit", "key"}, false);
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
    if (b.down < 0) b.down = b.over;
    if (b.hit < 0) b.hit = b.up;
    return b;
  }

  ClipRef clip(Element& e, int depth) {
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
  int inlineClip(pugi::xml_node node, Role role, int depth, std::optional<int> length,
                 ClipSymbol sym = {}) {
    Element e(node, lines_, diags_);
    if (depth + 1 > kMaxNesting) {
      e.error("clips nested deeper than " + std::to_string(kMaxNesting));
      return -1;
    }
    sym.line = e.line();
    timeline(node, sym.timeline, role, depth + 1);
    finishTimeline(sym.timeline, role == Role::Look ? std::optional<int>(1) : length, diags_);
    m_.inlineClips.push_back(std::move(sym));
    return static_cast<int>(m_.inlineClips.size() - 1);
  }

  void soundSpan(Element& e, TimelineDesc& tl) {
    SoundSpanDesc s;
    s.line = e.line();
    if (auto v = e.text("symbol")) s.symbol = *v;
    if (auto v = e.text("src")) s.src = media(e, *v, false);
    if (s.symbol.empty() == s.src.empty()) e.error("<sound> needs either symbol=\"...\" or src");
    if (auto sp = e.span("frames")) s.firstFrame = sp->first, s.lastFrame = sp->last;
    e.finish();
    onlyChildren(e, {}, false);
    tl.sounds.push_back(std::move(s));
  }

  void label(Element& e, TimelineDesc& tl) {
    e.require("name");
    e.require("frame");
    auto name = e.text("name");
    auto frame = e.integer("frame", 1, kMaxFrames);
    e.finish();
    onlyChildren(e, {}, false);
    if (!name || !frame) return;
    if (!tl.labels.emplace(*name, LabelDesc{e.line(), *frame}).second)
      e.error("label \"" + *name + "\" given twice");
  }

  void action(Element& e, TimelineDesc& tl) {
    ActionDesc d;
    d.line = e.line();
    FrameAction& a = d.action;
    std::string_view tag = e.tag();
    d.frame = e.integer("frame", 1, kMaxFrames).value_or(1);
    if (tag == "stop") {
      a.kind = FrameAction::Kind::Stop;
    } else if (tag == "play") {
      a.kind = FrameAction::Kind::Play;
    } else if (tag == "dispatch") {
      a.kind = FrameAction::Kind::Dispatch;
      e.require("event");
      a.eventName = e.text("event").value_or("");
    } else {
      a.kind =
          tag == "gotoAndStop" ? FrameAction::Kind::GotoAndStop : FrameAction::Kind::GotoAndPlay;
      e.require("to");
      if (auto to = e.text("to")) {
        // A number now, or a label that finishTimeline resolves.
        if (auto n = parseInt(*to)) {
          if (*n < 1 || *n > kMaxFrames) e.error("to=\"" + *to + "\": no such frame");
          a.targetFrame = *n;
        } else {
          d.targetLabel = *to;
        }
      }
    }
    e.finish();
    onlyChildren(e, {}, false);
    tl.actions.push_back(std::move(d));
  }

  void library(Element& lib) {
    lib.finish();
    for (auto child : lib.node().children()) {
      if (child.type() == pugi::node_pcdata) {
        Element(child, lines_, diags_).error("text belongs in a <text> element");
        continue;
      }
      if (child.type() != pugi::node_element) continue;
      Element e(child, lines_, diags_);
      if (!count(e)) return;
      LibrarySymbol sym;
      std::string_view tag = e.tag();
      e.require("id");
      auto id = e.text("id").value_or("");
      if (!id.empty() && !isName(id)) e.error("id=\"" + id + "\": a name without blanks");
      if (tag == "clip") {
        sym.kind = SymbolKind::Clip;
        sym.clip.line = e.line();
        if (auto c = e.text("class")) sym.clip.className = className(e, *c);
        auto length = e.integer("length", 1, kMaxFrames);
        e.finish();
        timeline(child, sym.clip.timeline, Role::Clip, 1);
        for (auto k : child.children("key"))
          Element(k, lines_, diags_).error("<key> belongs to a placed clip, not to a symbol");
        finishTimeline(sym.clip.timeline, length, diags_);
      } else if (tag == "sound" || tag == "picture") {
        sym.kind = tag == "sound" ? SymbolKind::Sound : SymbolKind::Picture;
        sym.media.line = e.line();
        e.require("src");
        if (auto s = e.text("src")) sym.media.src = media(e, *s, tag == "picture");
        e.finish();
        onlyChildren(e, {}, false);
      } else {
        e.error("<" + std::string(tag) + "> is not a library symbol (clip, sound, picture)");
        continue;
      }
      if (id.empty()) continue;
      if (!m_.library.emplace(id, std::move(sym)).second)
        e.error("linkage name \"" + id + "\" is used twice");
    }
  }

  void options(Element& e) {
    if (seenOptions_) e.error("one <options> element per module");
    seenOptions_ = true;
    for (auto a : e.node().attributes()) m_.options[a.name()] = a.value();
    onlyChildren(e, {}, false);
  }

  void prop(Element& e) {
    e.require("name");
    auto name = e.text("name").value_or("");
    int kinds = e.has("number") + e.has("text") + e.has("numbers");
    if (kinds != 1) e.error("<prop> needs one of number, text or numbers");
    PropValue v;
    if (auto n = e.number("number", -1e15, 1e15)) v = *n;
    if (auto t = e.text("text")) v = *t;
    if (auto l = e.numbers("numbers", 0)) v = *l;
    e.finish();
    onlyChildren(e, {}, false);
    if (!name.empty() && !m_.props.emplace(name, std::move(v)).second)
      e.error("property \"" + name + "\" given twice");
  }

  const SourceLines& lines_;
  Diagnostics& diags_;
  ModuleDesc& m_;
  int elements_ = 0;
  bool seenOptions_ = false;
};

}  // namespace

bool isSafeMediaPath(std::string_view path) {
  if (path.empty() || path.size() > 400 || path.front() == '/') return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view seg = path.substr(start, end - start);
    if (seg.empty() || seg == "." || seg == "..") return false;
    start = end + 1;
  }
  for (unsigned char c : path)
    if (c < 0x20 || c == 0x7f || c == '\\' || c == ':') return false;
  return true;
}

bool parseModuleXml(std::string_view text, ModuleDesc& out, Diagnostics& diags) {
  out = ModuleDesc{};
  pugi::xml_document doc;
  auto result = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  SourceLines lines(text);
  if (!result) {
    diags.add(lines.lineOf(result.offset),
              std::string("not well-formed XML: ") + result.description());
    return false;
  }
  auto root = doc.document_element();
  if (root.empty()) {
    diags.add(0, "no <module> element");
    return false;
  }
  Parser(lines, diags, out).module(root);
  return diags.empty();
}

}  // namespace lectern::rt::module
