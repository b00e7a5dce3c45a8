/*
 * Builds a ModuleDesc from module.xml by walking its pugixml tree. parseModuleXml loads the text
 * and hands the document element to module(), which reads the root attributes and calls
 * timeline(); that routes each child by its tag and by the Role of the timeline around it. Library
 * clips go through timeline() too, so they share the root's code for objects, sounds, labels and
 * actions. finishTimeline runs only once a timeline's children are all read. Problems found in
 * elements are collected in diags, and success means that diags is empty.
 */
#include "runtime/module/module_parser.h"

#include <string>

#include "runtime/module/module_xml_parser.h"
#include "runtime/module/timeline_finish.h"

namespace lectern::rt::module {
namespace {

bool isClassName(std::string_view s) {
  if (s.empty() || s.size() > 200) return false;
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
          c == '.'))
      return false;
  // Reading front() relies on the empty check above. Page2 and lesson.Page pass, 2Page does not.
  return !(s.front() >= '0' && s.front() <= '9');
}

}  // namespace

bool isName(std::string_view s) {
  if (s.empty() || s.size() > 200) return false;
  // The unsigned type matters: UTF-8 bytes from 0x80 up would be negative in a signed char,
  // compare below the blank and be refused.
  for (unsigned char c : s)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

void ModuleXmlParser::module(pugi::xml_node node) {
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
  // Read with the other attributes but used only after the children, because finishTimeline works
  // on the complete timeline.
  auto length = e.integer("length", 1, kMaxFrames);
  e.finish();
  m_.root.line = e.line();
  timeline(node, m_.root.timeline, Role::Root, 0);
  finishTimeline(m_.root.timeline, length, diags_);
}

std::string ModuleXmlParser::className(Element& e, const std::string& c) {
  if (!isClassName(c)) e.error("class=\"" + c + "\": a class name is letters, digits, _ and .");
  return c;
}

// One counter runs over the whole document, nested timelines and library included. The error is
// added only when the counter equals the limit; later calls go past it and just return false, so
// the callers' loops unwind without repeating the message.
bool ModuleXmlParser::count(Element& e) {
  if (++elements_ == kMaxElements) e.error("too many elements");
  return elements_ < kMaxElements;
}

// Every child element of `node` that belongs to a timeline, in stacking order.
void ModuleXmlParser::timeline(pugi::xml_node node, TimelineDesc& tl, Role role, int depth) {
  tl.line = lines_.lineOf(node.offset_debug());
  for (auto child : node.children()) {
    // pugixml's default parsing drops text made only of blanks, so the indentation between
    // elements does not arrive here.
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      Element e(child, lines_, diags_);
      e.error("text belongs in a <text> element");
      continue;
    }
    if (child.type() != pugi::node_element) continue;
    Element e(child, lines_, diags_);
    if (!count(e)) return;
    std::string_view tag = e.tag();
    // The role decides what a timeline may hold. Library, options and prop belong to the root
    // alone. A button look takes drawn objects and clips but no button directly, and no sounds,
    // labels or actions.
    if (role == Role::Root && tag == "library") {
      library(e);
    } else if (role == Role::Root && tag == "options") {
      options(e);
    } else if (role == Role::Root && tag == "prop") {
      prop(e);
    } else if (tag == "shape" || tag == "text" || tag == "picture" || tag == "clip" ||
               (tag == "button" && role != Role::Look)) {
      // Appended before it is filled, so document order becomes the bottom-to-top order of
      // objects.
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

bool ModuleXmlParser::isAction(std::string_view tag) {
  return tag == "stop" || tag == "play" || tag == "gotoAndStop" || tag == "gotoAndPlay" ||
         tag == "dispatch";
}

void ModuleXmlParser::soundSpan(Element& e, TimelineDesc& tl) {
  SoundSpanDesc s;
  s.line = e.line();
  if (auto v = e.text("symbol")) s.symbol = *v;
  if (auto v = e.text("src")) s.src = media(e, *v, false);
  // Equal emptiness means that both are given or neither is; both cases are errors.
  if (s.symbol.empty() == s.src.empty()) e.error("<sound> needs either symbol=\"...\" or src");
  // Without frames the span keeps its defaults, from frame 1 to kToEnd.
  if (auto sp = e.span("frames")) s.firstFrame = sp->first, s.lastFrame = sp->last;
  e.finish();
  onlyChildren(e, {}, false);
  tl.sounds.push_back(std::move(s));
}

void ModuleXmlParser::label(Element& e, TimelineDesc& tl) {
  e.require("name");
  e.require("frame");
  auto name = e.text("name");
  auto frame = e.integer("frame", 1, kMaxFrames);
  e.finish();
  onlyChildren(e, {}, false);
  if (!name || !frame) return;
  // emplace keeps the first label of a name and reports the second.
  if (!tl.labels.emplace(*name, LabelDesc{e.line(), *frame}).second)
    e.error("label \"" + *name + "\" given twice");
}

void ModuleXmlParser::action(Element& e, TimelineDesc& tl) {
  ActionDesc d;
  d.line = e.line();
  FrameAction& a = d.action;
  std::string_view tag = e.tag();
  // An action without a usable frame goes on frame 1.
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
    a.kind = tag == "gotoAndStop" ? FrameAction::Kind::GotoAndStop : FrameAction::Kind::GotoAndPlay;
    e.require("to");
    if (auto to = e.text("to")) {
      // A number now, or a label that finishTimeline resolves.
      if (auto n = parseInt(*to)) {
        // to="12" gives targetFrame 12, while to="intro" is kept as targetLabel. A label that
        // reads as a number therefore cannot be reached by name. Only the global frame limit is
        // tested here, since this timeline may still be incomplete.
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

void ModuleXmlParser::library(Element& lib) {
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
      // timeline() passes over <key> in every Role::Clip timeline because placed inline clips use
      // it. A library clip has the same role but no placement, so its keys are reported here.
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
    // Tested after the body is read, so problems inside a symbol without an id are still reported.
    if (id.empty()) continue;
    // Clips, sounds and pictures share one set of names: a sound and a picture cannot both be
    // "bell".
    if (!m_.library.emplace(id, std::move(sym)).second)
      e.error("linkage name \"" + id + "\" is used twice");
  }
}

void ModuleXmlParser::options(Element& e) {
  if (seenOptions_) e.error("one <options> element per module");
  seenOptions_ = true;
  // Any attribute name is accepted as an option, which is why finish() is not called here as it is
  // for other elements.
  for (auto a : e.node().attributes()) m_.options[a.name()] = a.value();
  onlyChildren(e, {}, false);
}

void ModuleXmlParser::prop(Element& e) {
  e.require("name");
  auto name = e.text("name").value_or("");
  // The three bools add up to the number of kinds given: 0 for none, 2 for number with text. Only
  // 1 is valid.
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

bool isSafeMediaPath(std::string_view path) {
  if (path.empty() || path.size() > 400 || path.front() == '/') return false;
  std::size_t start = 0;
  // The <= lets a trailing slash produce a last, empty segment: "a/" reaches start 2, equal to its
  // size, and is refused. "media/a.png" yields segments 0-5 and 6-11, then start 12 ends the loop.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view seg = path.substr(start, end - start);
    // Whole segments are compared, so a name such as "a..b" passes.
    if (seg.empty() || seg == "." || seg == "..") return false;
    start = end + 1;
  }
  for (unsigned char c : path)
    if (c < 0x20 || c == 0x7f || c == '\\' || c == ':') return false;
  return true;
}

bool parseModuleXml(std::string_view text, ModuleDesc& out, Diagnostics& diags) {
  // Clears whatever a reused description held, also when loading fails below.
  out = ModuleDesc{};
  pugi::xml_document doc;
  // pugixml parses its own copy, so `text` stays unchanged. Naming UTF-8 avoids an encoding
  // conversion, which would shift the offsets that lineOf maps back to lines of `text`.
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
  ModuleXmlParser(lines, diags, out).module(root);
  // diags must be empty on entry: a message left from earlier work would turn a good parse into a
  // failure.
  return diags.empty();
}

}  // namespace lectern::rt::module
