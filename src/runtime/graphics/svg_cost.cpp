#include "runtime/graphics/svg_cost.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace lectern::rt {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Deeper than any art goes; deeper markup is not measured (nor is it drawn).
constexpr int kMaxDepth = 256;
// Pictures embedded in embedded SVG documents, and so on.
constexpr int kMaxDocumentDepth = 3;

// What drawing an element costs, with all it holds and references.
struct Work {
  double passes = 0;
  double elements = 0;
  double glyphs = 0;
  double points = 0;
  Work& operator+=(const Work& o) {
    passes += o.passes;
    elements += o.elements;
    glyphs += o.glyphs;
    points += o.points;
    return *this;
  }
};

// Characters of UTF-8 text other than spaces (each a glyph to lay out and draw).
double characters(std::string_view text) {
  double n = 0;
  for (unsigned char c : text) n += (c & 0xc0) != 0x80 && !std::isspace(c);
  return n;
}

// The points of path data or a point list: a number starts at a digit or a dot that follows
// no other number part; two numbers make a point.
double pointsOf(std::string_view data) {
  double numbers = 0;
  bool inNumber = false;
  for (char c : data) {
    const bool part = std::isdigit(static_cast<unsigned char>(c)) || c == '.';
    if (part && !inNumber) ++numbers;
    inNumber = part || ((c == 'e' || c == 'E') && inNumber);
  }
  return numbers / 2;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The element's name without a namespace prefix ("svg:rect" is a rect).
std::string_view localName(const pugi::xml_node& n) {
  std::string_view name = n.name();
  auto colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// href or xlink:href (any prefix bound to XLink is taken as such).
std::string_view hrefOf(const pugi::xml_node& n) {
  for (auto a : n.attributes()) {
    std::string_view name = a.name();
    if (name == "href" || (name.size() > 5 && name.substr(name.size() - 5) == ":href"))
      return a.value();
  }
  return {};
}

double numberAt(std::string_view s, std::size_t& pos) {
  while (pos < s.size() && (std::isspace(static_cast<unsigned char>(s[pos])) || s[pos] == ','))
    ++pos;
  std::string token;
  while (pos < s.size() && (std::isdigit(static_cast<unsigned char>(s[pos])) || s[pos] == '.' ||
                            s[pos] == '-' || s[pos] == '+' || s[pos] == 'e' || s[pos] == 'E'))
    token += s[pos++];
  while (pos < s.size() && std::isalpha(static_cast<unsigned char>(s[pos]))) ++pos;  // a unit
  if (token.empty()) {
    if (pos < s.size()) ++pos;
    return 0;
  }
  return std::fabs(std::strtod(token.c_str(), nullptr));
}

// The largest of the numbers in a list ("3", "3 40", "2px").
double largestNumber(std::string_view s) {
  double best = 0;
  for (std::size_t pos = 0; pos < s.size();) {
    double v = numberAt(s, pos);
    if (!(v <= best)) best = v;  // NaN counts as endless
  }
  return best;
}

std::optional<Bytes> base64(std::string_view s) {
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+' || c == '-') return 62;
    if (c == '/' || c == '_') return 63;
    return -1;
  };
  Bytes out;
  out.reserve(s.size() / 4 * 3);
  std::uint32_t acc = 0;
  int bits = 0;
  for (char c : s) {
    if (c == '=') break;
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    int v = value(c);
    if (v < 0) return std::nullopt;
    acc = (acc << 6) | static_cast<std::uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xff));
    }
  }
  return out;
}

Bytes percentDecoded(std::string_view s) {
  Bytes out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
      out.push_back(
          static_cast<std::uint8_t>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16)));
      i += 2;
    } else {
      out.push_back(static_cast<std::uint8_t>(s[i]));
    }
  }
  return out;
}

// The bytes of a data: URL, or none for anything else.
std::optional<Bytes> dataUrlBytes(std::string_view url) {
  url = trim(url);
  if (lower(url.substr(0, 5)) != "data:") return std::nullopt;
  auto comma = url.find(',');
  if (comma == std::string_view::npos) return Bytes{};
  std::string head = lower(url.substr(5, comma - 5));
  std::string_view body = url.substr(comma + 1);
  if (head.size() >= 7 && head.substr(head.size() - 7) == ";base64") {
    auto decoded = base64(body);
    return decoded ? std::move(*decoded) : Bytes{};
  }
  return percentDecoded(body);
}

bool looksLikeXml(const Bytes& b) {
  std::string_view s(reinterpret_cast<const char*>(b.data()), std::min<std::size_t>(b.size(), 512));
  s = trim(s);
  return !s.empty() && s.front() == '<';
}

// The "#id" references of a property value: url(#a) url(#b) ...
std::vector<std::string> urlIds(std::string_view value) {
  std::vector<std::string> ids;
  const std::string folded = lower(value);  // positions only: ids keep their case
  for (std::size_t at = folded.find("url("); at != std::string::npos;
       at = folded.find("url(", at + 4)) {
    auto end = value.find(')', at);
    std::string_view inner = trim(value.substr(
        at + 4, end == std::string_view::npos ? std::string_view::npos : end - at - 4));
    if (!inner.empty() && (inner.front() == '\'' || inner.front() == '"')) {
      inner.remove_prefix(1);
      if (!inner.empty()) inner.remove_suffix(1);
    }
    if (!inner.empty() && inner.front() == '#')
      ids.emplace_back(inner.substr(1));
    else
      ids.emplace_back();  // a reference elsewhere: librsvg cannot load it
  }
  return ids;
}

// One rule of a style sheet: whom it selects, and the properties we measure.
struct StyleRule {
  bool all = false;  // a selector we do not match ourselves: taken as matching everything
  std::string tag, id;
  std::vector<std::string> classes;
  std::map<std::string, std::string> properties;
};

bool measuredProperty(const std::string& name) {
  return name == "filter" || name == "mask" || name == "fill" || name == "stroke";
}

// Whether a value of a measured property can cost anything: a paint only through a pattern,
// a filter or a mask unless it is none.
bool costly(const std::string& name, const std::string& value) {
  const std::string v = lower(value);
  if (name == "fill" || name == "stroke") return v.find("url(") != std::string::npos;
  return !v.empty() && v != "none";
}

// Declarations "a: b; c: d" into the measured properties.
void declarations(std::string_view text, std::map<std::string, std::string>& out) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    auto semi = text.find(';', pos);
    std::string_view decl =
        text.substr(pos, semi == std::string_view::npos ? std::string_view::npos : semi - pos);
    pos = semi == std::string_view::npos ? text.size() : semi + 1;
    auto colon = decl.find(':');
    if (colon == std::string_view::npos) continue;
    std::string name = lower(trim(decl.substr(0, colon)));
    std::string value(trim(decl.substr(colon + 1)));
    if (measuredProperty(name) && costly(name, value)) out[name] += " " + value;
  }
}

std::optional<StyleRule> simpleSelector(std::string_view sel) {
  sel = trim(sel);
  StyleRule r;
  if (sel.empty() || sel == "*") {
    r.all = true;
    return r;
  }
  std::size_t pos = 0;
  auto word = [&] {
    std::size_t start = pos;
    while (pos < sel.size() && (std::isalnum(static_cast<unsigned char>(sel[pos])) ||
                                sel[pos] == '-' || sel[pos] == '_'))
      ++pos;
    return std::string(sel.substr(start, pos - start));
  };
  r.tag = word();
  while (pos < sel.size()) {
    char c = sel[pos++];
    if (c == '.') {
      r.classes.push_back(word());
    } else if (c == '#') {
      r.id = word();
    } else {
      r.all = true;  // combinators, attributes, pseudo-classes
      return r;
    }
  }
  return r;
}

void styleSheet(std::string_view css, std::vector<StyleRule>& rules) {
  std::string text(css);
  for (auto c = text.find("/*"); c != std::string::npos; c = text.find("/*", c)) {
    auto e = text.find("*/", c + 2);
    text.erase(c, e == std::string::npos ? std::string::npos : e + 2 - c);
  }
  std::size_t pos = 0;
  while (pos < text.size()) {
    auto open = text.find('{', pos);
    if (open == std::string::npos) break;
    auto close = text.find('}', open);
    std::string_view selectors(text.data() + pos, open - pos);
    std::string_view body(text.data() + open + 1,
                          (close == std::string::npos ? text.size() : close) - open - 1);
    pos = close == std::string::npos ? text.size() : close + 1;
    std::map<std::string, std::string> props;
    declarations(body, props);
    if (props.empty()) continue;
    std::size_t s = 0;
    while (s <= selectors.size()) {
      auto comma = selectors.find(',', s);
      auto one =
          selectors.substr(s, comma == std::string_view::npos ? std::string_view::npos : comma - s);
      if (auto rule = simpleSelector(one)) {
        rule->properties = props;
        rules.push_back(std::move(*rule));
      }
      if (comma == std::string_view::npos) break;
      s = comma + 1;
    }
  }
}

bool hasClass(const pugi::xml_node& n, const std::string& cls) {
  std::string_view list = n.attribute("class").value();
  std::size_t pos = 0;
  while (pos < list.size()) {
    while (pos < list.size() && std::isspace(static_cast<unsigned char>(list[pos]))) ++pos;
    std::size_t start = pos;
    while (pos < list.size() && !std::isspace(static_cast<unsigned char>(list[pos]))) ++pos;
    if (list.substr(start, pos - start) == cls) return true;
  }
  return false;
}

bool selects(const StyleRule& r, const pugi::xml_node& n) {
  if (r.all) return true;
  if (!r.tag.empty() && r.tag != localName(n)) return false;
  if (!r.id.empty() && r.id != n.attribute("id").value()) return false;
  for (const auto& c : r.classes)
    if (!hasClass(n, c)) return false;
  return true;
}

// Every element in document order, without recursion (the markup may nest deeply).
template <class Visit>
void forEachElement(const pugi::xml_node& top, Visit visit) {
  pugi::xml_node n = top.first_child();
  while (n && n != top) {
    if (n.type() == pugi::node_element) visit(n);
    if (n.type() == pugi::node_element && n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n != top && !n.next_sibling()) n = n.parent();
    if (n != top) n = n.next_sibling();
  }
}

bool nonRendering(std::string_view name) {
  static const std::set<std::string_view> kinds = {
      "defs",  "symbol",         "mask",           "clipPath", "pattern", "marker",  "filter",
      "style", "linearGradient", "radialGradient", "title",    "desc",    "metadata"};
  return kinds.count(name) > 0;
}

bool filterStep(std::string_view name) {
  if (name.size() < 3 || name.substr(0, 2) != "fe") return false;
  static const std::set<std::string_view> parts = {"feMergeNode",  "feFuncR",    "feFuncG",
                                                   "feFuncB",      "feFuncA",    "feDistantLight",
                                                   "fePointLight", "feSpotLight"};
  return parts.count(name) == 0;
}

class Measure {
 public:
  Measure(SvgCost& cost, int documentDepth) : cost_(cost), documentDepth_(documentDepth) {}

  void run(std::span<const std::uint8_t> bytes) {
    pugi::xml_document doc;
    auto result = doc.load_buffer(bytes.data(), bytes.size(),
                                  pugi::parse_default | pugi::parse_doctype, pugi::encoding_auto);
    if (!result) return unknown("markup that does not read as XML");
    for (auto n : doc.children())
      if (n.type() == pugi::node_doctype) doctype(n.value());
    // Ids and style sheets first: a reference may come before what it names.
    std::vector<pugi::xml_node> markers;
    std::size_t elements = 0;
    forEachElement(doc, [&](const pugi::xml_node& e) {
      ++elements;
      if (auto id = e.attribute("id")) ids_.emplace(id.value(), e);
      std::string_view name = localName(e);
      if (name == "style") {
        std::string text;
        for (auto t : e.children()) text += t.value();
        if (lower(text).find("@import") != std::string::npos)
          unknown("a style sheet that imports another");
        styleSheet(text, rules_);
      } else if (name == "include") {
        unknown("an include of another document");
      } else if (name == "marker") {
        markers.push_back(e);
      }
    });
    // librsvg loads no more elements than this; the rules are matched against each of them.
    if (elements > 1000000) unknown("more elements than a picture may have");
    if (rules_.size() > 1000) unknown("more style rules on filters and paints than art has");
    if (!cost_.unknown.empty()) return;
    add(cost_, drawn(doc.document_element(), 0));
    // A marker is drawn at every vertex of the paths that name it.
    for (const auto& m : markers)
      if (referenced(m, 0).passes > 0) return unknown("filters or masks inside a marker");
  }

 private:
  static void add(SvgCost& c, const Work& w) {
    c.passes += w.passes;
    c.elements += w.elements;
    c.glyphs += w.glyphs;
    c.pathPoints += w.points;
  }

  void unknown(std::string why) {
    if (cost_.unknown.empty()) cost_.unknown = std::move(why);
  }

  // Entities whose text holds markup or references could add what the markup does not show.
  void doctype(std::string_view text) {
    for (auto at = text.find("<!ENTITY"); at != std::string_view::npos;
         at = text.find("<!ENTITY", at + 8)) {
      auto end = text.find('>', at);
      std::string decl = lower(text.substr(
          at + 8, end == std::string_view::npos ? std::string_view::npos : end - at - 8));
      auto q = decl.find_first_of("\"'");
      const std::string head = decl.substr(0, q);  // the name, and SYSTEM or PUBLIC
      const std::string value = q == std::string::npos ? "" : decl.substr(q + 1);
      if (head.find('%') != std::string::npos || head.find("system") != std::string::npos ||
          head.find("public") != std::string::npos || value.find('<') != std::string::npos ||
          value.find('&') != std::string::npos || value.find("url(") != std::string::npos)
        return unknown("entities that may hide markup");
    }
  }

  // The measured properties of an element: attributes, its style attribute, then the rules
  // that select it (all of them count: more is safer than less).
  std::map<std::string, std::string> properties(const pugi::xml_node& n) const {
    std::map<std::string, std::string> props;
    for (const char* name : {"filter", "mask", "fill", "stroke"}) {
      std::string value(trim(n.attribute(name).value()));
      if (costly(name, value)) props[name] += " " + value;
    }
    declarations(n.attribute("style").value(), props);
    for (const auto& r : rules_)
      if (selects(r, n))
        for (const auto& [k, v] : r.properties) props[k] += " " + v;
    return props;
  }

  pugi::xml_node byId(const std::string& id) const {
    auto it = ids_.find(id);
    return it == ids_.end() ? pugi::xml_node() : it->second;
  }

  // The element a url() names; a reference to another document (librsvg would load data: URLs)
  // cannot be measured.
  pugi::xml_node local(const std::string& id) {
    if (id.empty()) unknown("a reference outside the picture");
    return byId(id);
  }

  // What an element and what it holds cost where it is drawn.
  Work drawn(const pugi::xml_node& n, int depth) {
    if (nonRendering(localName(n))) return {};
    return referenced(n, depth);
  }

  // The same for an element drawn through a reference (a use, a mask, a pattern), where a
  // definition is drawn too.
  Work referenced(const pugi::xml_node& n, int depth) {
    if (depth > kMaxDepth) {
      unknown("markup nested too deep");
      return {};
    }
    auto key = n.internal_object();
    if (auto it = memo_.find(key); it != memo_.end()) return it->second;
    if (!busy_.insert(key).second) {
      unknown("a reference to itself");
      return {};
    }
    Work total = own(n, depth);
    for (auto child : n.children())
      if (child.type() == pugi::node_element) total += drawn(child, depth + 1);
    busy_.erase(key);
    memo_[key] = total;
    return total;
  }

  Work own(const pugi::xml_node& n, int depth) {
    Work total;
    total.elements = 1;
    const std::string_view name = localName(n);
    // Text inside any element counts (a link or a switch inside a text draws it too).
    for (auto t : n.children())
      if (t.type() == pugi::node_pcdata || t.type() == pugi::node_cdata)
        total.glyphs += characters(t.value());
    if (name == "path") total.points += pointsOf(n.attribute("d").value());
    if (name == "polyline" || name == "polygon")
      total.points += pointsOf(n.attribute("points").value());
    if (name != "filter" && name != "mask") {
      for (const auto& [prop, value] : properties(n)) {
        if (prop == "filter") {
          total += filterValue(value, depth);
        } else if (prop == "mask") {
          for (const auto& id : urlIds(value)) {
            if (auto mask = local(id)) {
              total.passes += 1;
              total += referenced(mask, depth + 1);
            }
          }
        } else {  // fill, stroke: a pattern draws what it holds
          for (const auto& id : urlIds(value)) {
            auto target = local(id);
            if (target && localName(target) == "pattern") total += referenced(target, depth + 1);
          }
        }
      }
    }
    if (name == "use") total += reference(hrefOf(n), depth);
    if (name == "image") embedded(hrefOf(n));
    return total;
  }

  Work reference(std::string_view href, int depth) {
    href = trim(href);
    if (href.empty()) return {};
    if (href.front() != '#') {
      unknown("a reference outside the picture");
      return {};
    }
    auto target = byId(std::string(href.substr(1)));
    return target ? referenced(target, depth + 1) : Work{};
  }

  // A filter property: url(#f) references and filter functions (blur(4px), drop-shadow(...)).
  Work filterValue(std::string_view value, int depth) {
    Work total;
    for (const auto& id : urlIds(value)) {
      if (auto f = local(id); f && localName(f) == "filter") total += filterSteps(f, depth);
    }
    const std::string v = lower(value);
    for (const char* fn : {"blur(", "drop-shadow(", "brightness(", "contrast(", "grayscale(",
                           "hue-rotate(", "invert(", "opacity(", "saturate(", "sepia("}) {
      for (auto at = v.find(fn); at != std::string::npos; at = v.find(fn, at + 1)) {
        if (at > 0 && (std::isalnum(static_cast<unsigned char>(v[at - 1])) || v[at - 1] == '-'))
          continue;
        total.passes += 1;
        auto end = v.find(')', at);
        std::string_view args(v.data() + at + std::strlen(fn),
                              (end == std::string::npos ? v.size() : end) - at - std::strlen(fn));
        if (std::strcmp(fn, "blur(") == 0) note(cost_.largestBlur, largestNumber(args));
        if (std::strcmp(fn, "drop-shadow(") == 0) note(cost_.largestBlur, largestNumber(args));
      }
    }
    return total;
  }

  static void note(double& largest, double v) {
    if (!(v <= largest)) largest = v;
  }

  // The weight of one use of a filter: its steps, the costly ones by how much work they do.
  Work filterSteps(const pugi::xml_node& filter, int depth) {
    Work total;
    for (auto step : filter.children()) {
      if (step.type() != pugi::node_element) continue;
      std::string_view name = localName(step);
      if (!filterStep(name)) continue;
      double weight = 1;
      if (name == "feGaussianBlur" || name == "feDropShadow") {
        note(cost_.largestBlur, largestNumber(step.attribute("stdDeviation").value()));
      } else if (name == "feMorphology") {
        double r = largestNumber(step.attribute("radius").value());
        note(cost_.largestMorphology, r);
        weight = std::max(1.0, 3 * r);
      } else if (name == "feTurbulence") {
        double octaves =
            step.attribute("numOctaves") ? largestNumber(step.attribute("numOctaves").value()) : 1;
        cost_.mostOctaves =
            std::max(cost_.mostOctaves, octaves > 1e6 ? 1000000 : static_cast<int>(octaves));
        weight = std::max(1.0, octaves / 2);
      } else if (name == "feConvolveMatrix") {
        std::string_view order = step.attribute("order").value();
        std::size_t pos = 0;
        double ox = order.empty() ? 3 : numberAt(order, pos);
        double oy = pos < order.size() ? numberAt(order, pos) : 0;
        if (oy == 0) oy = ox;
        double cells = ox * oy;
        cost_.largestKernel =
            std::max(cost_.largestKernel, cells > 1e6 ? 1000000 : static_cast<int>(cells));
        weight = std::max(1.0, cells / 20);
      } else if (name == "feDisplacementMap") {
        weight = 8;
      } else if (name == "feImage") {  // an element of the document, or a picture
        std::string_view href = trim(hrefOf(step));
        if (!href.empty() && href.front() == '#') {
          Work image = reference(href, depth);
          weight += image.passes;
          image.passes = 0;
          total += image;
        } else {
          embedded(href);
        }
      }
      total.passes += weight;
    }
    total.passes = std::max(total.passes, 1.0);
    return total;
  }

  // A picture embedded as data: counted once however often it is drawn (librsvg keeps it).
  void embedded(std::string_view href) {
    auto bytes = dataUrlBytes(href);
    if (!bytes || bytes->empty()) return;  // no data: librsvg loads nothing else
    if (!seen_.insert(std::string(href)).second) return;
    std::uint32_t w = 0, h = 0;
    if (rasterHeaderSize(*bytes, w, h)) {
      cost_.embedded.push_back({w, h});
    } else if (looksLikeXml(*bytes) && documentDepth_ < kMaxDocumentDepth) {
      SvgCost inner;
      Measure(inner, documentDepth_ + 1).run(*bytes);
      if (!inner.unknown.empty()) return unknown(inner.unknown);
      cost_.passes += inner.passes;
      cost_.elements += inner.elements;
      cost_.glyphs += inner.glyphs;
      cost_.pathPoints += inner.pathPoints;
      note(cost_.largestBlur, inner.largestBlur);
      note(cost_.largestMorphology, inner.largestMorphology);
      cost_.mostOctaves = std::max(cost_.mostOctaves, inner.mostOctaves);
      cost_.largestKernel = std::max(cost_.largestKernel, inner.largestKernel);
      cost_.embedded.insert(cost_.embedded.end(), inner.embedded.begin(), inner.embedded.end());
    } else {
      unknown("an embedded picture of a kind that cannot be measured");
    }
  }

  SvgCost& cost_;
  int documentDepth_;
  std::map<std::string, pugi::xml_node> ids_;
  std::vector<StyleRule> rules_;
  std::map<const void*, Work> memo_;
  std::set<const void*> busy_;
  std::set<std::string> seen_;
};

std::uint32_t be32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}
std::uint32_t be16(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 8 | p[1];
}

}  // namespace

bool rasterHeaderSize(std::span<const std::uint8_t> b, std::uint32_t& width,
                      std::uint32_t& height) {
  static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (b.size() >= 24 && std::memcmp(b.data(), kPng, 8) == 0 &&
      std::memcmp(b.data() + 12, "IHDR", 4) == 0) {
    width = be32(b.data() + 16);
    height = be32(b.data() + 20);
    return true;
  }
  if (b.size() >= 10 &&
      (std::memcmp(b.data(), "GIF87a", 6) == 0 || std::memcmp(b.data(), "GIF89a", 6) == 0)) {
    width = b[6] | std::uint32_t{b[7]} << 8;
    height = b[8] | std::uint32_t{b[9]} << 8;
    return true;
  }
  if (b.size() >= 4 && b[0] == 0xff && b[1] == 0xd8) {
    std::size_t pos = 2;
    while (pos + 4 <= b.size()) {
      if (b[pos] != 0xff) return false;
      const std::uint8_t marker = b[pos + 1];
      if (marker == 0xff) {  // fill byte
        ++pos;
        continue;
      }
      if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) {
        pos += 2;
        continue;
      }
      const bool frame =
          marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
      if (frame) {
        if (pos + 9 > b.size()) return false;
        height = be16(b.data() + pos + 5);
        width = be16(b.data() + pos + 7);
        return true;
      }
      pos += 2 + be16(b.data() + pos + 2);
    }
  }
  return false;
}

SvgCost measureSvg(std::span<const std::uint8_t> bytes) {
  SvgCost cost;
  Measure(cost, 0).run(bytes);
  return cost;
}

}  // namespace lectern::rt
