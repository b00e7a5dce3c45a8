#include "runtime/module/module_check.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace lectern::rt::module {
namespace {

// A clip timeline: a library symbol (by name) or an inline clip (by index).
struct Node {
  const std::string* symbol = nullptr;
  int inlineIndex = -1;
  bool operator<(const Node& o) const {
    if ((symbol != nullptr) != (o.symbol != nullptr)) return symbol == nullptr;
    if (symbol) return *symbol < *o.symbol;
    return inlineIndex < o.inlineIndex;
  }
};

class Checker {
 public:
  Checker(const ModuleDesc& d, const std::function<bool(const std::string&)>& hasMedia,
          Diagnostics& diags)
      : d_(d), hasMedia_(hasMedia), diags_(diags) {}

  void run() {
    for (const auto& [name, sym] : d_.library) {
      if (sym.kind != SymbolKind::Clip) media(sym.media.line, sym.media.src);
    }
    refs(d_.root.timeline);
    for (const auto& [name, sym] : d_.library)
      if (sym.kind == SymbolKind::Clip) refs(sym.clip.timeline);
    for (const auto& c : d_.inlineClips) refs(c.timeline);
    if (!diags_.empty()) return;  // the graph below needs every reference to resolve

    // Depth-first over the clip graph: a node met again while open is a cycle; finished
    // nodes know how many objects one instance of them builds.
    count(nullptr, d_.root.timeline, d_.root.line);
    for (const auto& [name, sym] : d_.library)
      if (sym.kind == SymbolKind::Clip) countNode(Node{&name, -1}, sym.clip.line);
  }

 private:
  void media(int line, const std::string& src) {
    if (!src.empty() && !hasMedia_(src)) diags_.add(line, "media \"" + src + "\" is missing");
  }

  void symbol(int line, const std::string& name, SymbolKind kind, const char* what) {
    auto it = d_.library.find(name);
    if (it == d_.library.end()) {
      diags_.add(line, "symbol \"" + name + "\" is not in the library");
    } else if (it->second.kind != kind) {
      diags_.add(line, "symbol \"" + name + "\" is not a " + what);
    }
  }

  void refs(const TimelineDesc& tl) {
    for (const auto& o : tl.objects) {
      if (auto* p = std::get_if<PictureRef>(&o.body)) {
        if (!p->symbol.empty()) symbol(o.line, p->symbol, SymbolKind::Picture, "picture");
        media(o.line, p->src);
      } else if (auto* c = std::get_if<ClipRef>(&o.body)) {
        if (!c->symbol.empty()) symbol(o.line, c->symbol, SymbolKind::Clip, "clip");
      }
    }
    for (const auto& s : tl.sounds) {
      if (!s.symbol.empty()) symbol(s.line, s.symbol, SymbolKind::Sound, "sound");
      media(s.line, s.src);
    }
  }

  const TimelineDesc* timelineOf(const Node& n) const {
    if (n.symbol) return &d_.library.at(*n.symbol).clip.timeline;
    if (n.inlineIndex < 0 || n.inlineIndex >= static_cast<int>(d_.inlineClips.size()))
      return nullptr;
    return &d_.inlineClips[static_cast<std::size_t>(n.inlineIndex)].timeline;
  }

  // Objects built by one instance of `n`, or -1 after a reported problem.
  double countNode(const Node& n, int line) {
    if (auto it = done_.find(n); it != done_.end()) return it->second;
    if (open_.count(n)) {
      diags_.add(line, n.symbol ? "clip \"" + *n.symbol + "\" contains itself"
                                : std::string("a clip contains itself"));
      return -1;
    }
    // Building an instance recurses through its clips; keep that recursion shallow.
    if (open_.size() >= kMaxDepth) {
      diags_.add(line, "clips nested deeper than " + std::to_string(kMaxDepth));
      return -1;
    }
    const TimelineDesc* tl = timelineOf(n);
    if (!tl) return -1;
    open_.insert(n);
    double total = count(&n, *tl, line);
    open_.erase(n);
    done_[n] = total;
    return total;
  }

  double count(const Node* self, const TimelineDesc& tl, int line) {
    double total = 0;
    auto add = [&](double v) {
      if (v < 0 || total < 0) {
        total = -1;
      } else {
        total += v;
      }
    };
    for (const auto& o : tl.objects) {
      add(1);
      if (auto* c = std::get_if<ClipRef>(&o.body)) {
        Node child = c->symbol.empty() ? Node{nullptr, c->inlineIndex}
                                       : Node{&d_.library.find(c->symbol)->first, -1};
        add(countNode(child, o.line));
      } else if (auto* b = std::get_if<ButtonDesc>(&o.body)) {
        for (int look : {b->up, b->over, b->down, b->hit})
          if (look >= 0) add(1 + countNode(Node{nullptr, look}, o.line));
      }
      if (total < 0) return -1;
      if (total > kMaxInstanceObjects) {
        std::string what = self && self->symbol ? "clip \"" + *self->symbol + "\"" : "a clip";
        diags_.add(line, what + " builds more than " +
                             std::to_string(static_cast<int>(kMaxInstanceObjects)) + " objects");
        return -1;
      }
    }
    return total;
  }

  const ModuleDesc& d_;
  const std::function<bool(const std::string&)>& hasMedia_;
  Diagnostics& diags_;
  std::set<Node> open_;
  std::map<Node, double> done_;
};

}  // namespace

void checkModule(const ModuleDesc& desc, const std::function<bool(const std::string&)>& hasMedia,
                 Diagnostics& diags) {
  Checker(desc, hasMedia, diags).run();
}

std::vector<std::string> mediaPaths(const ModuleDesc& desc) {
  std::vector<std::string> out;
  std::set<std::string> seen;
  auto add = [&](const std::string& p) {
    if (!p.empty() && seen.insert(p).second) out.push_back(p);
  };
  auto timeline = [&](const TimelineDesc& tl) {
    for (const auto& o : tl.objects)
      if (auto* p = std::get_if<PictureRef>(&o.body)) add(p->src);
    for (const auto& s : tl.sounds) add(s.src);
  };
  for (const auto& [name, sym] : desc.library) {
    if (sym.kind == SymbolKind::Clip) {
      timeline(sym.clip.timeline);
    } else {
      add(sym.media.src);
    }
  }
  timeline(desc.root.timeline);
  for (const auto& c : desc.inlineClips) timeline(c.timeline);
  return out;
}

}  // namespace lectern::rt::module
