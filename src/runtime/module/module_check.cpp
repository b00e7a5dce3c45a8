/*
 * Finds what is wrong in a module description and lists the media paths it names. A first pass
 * tests that symbols and media resolve; a second walks the clips depth-first, looking for cycles,
 * deep nesting, rings of masks and clips of which one instance would build too much. The second
 * pass follows symbols without testing them, so it runs only when there are no diagnostics. Loads
 * are summed from the innermost clips outwards and remembered, and a failed load makes the clips
 * around it fail without a message of their own.
 */
#include "runtime/module/module_check.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace lectern::rt::module {
namespace {

// What one instance builds; negative objects after a reported problem.
struct Load {
  // Doubles, because they do not wrap round as integers would when large counts add up.
  double objects = 0, pathCommands = 0, textBytes = 0;
  bool failed() const { return objects < 0; }
  static Load failure() { return {-1, 0, 0}; }
  void add(const Load& o) {
    // Failure sticks: once either side has failed, further additions cannot turn the sum back into
    // a plausible number.
    if (failed() || o.failed()) {
      *this = failure();
      return;
    }
    objects += o.objects;
    pathCommands += o.pathCommands;
    textBytes += o.textBytes;
  }
};

// The object by itself, without what a clip or button contains, which count() adds. A shape of two
// parts with paths of 10 and 15 gives {1, 25, 0}.
Load ownLoad(const ObjectDesc& o) {
  Load l{1, 0, 0};
  if (auto* s = std::get_if<ShapeDesc>(&o.body)) {
    for (const auto& part : s->parts) l.pathCommands += static_cast<double>(part.path.size());
  } else if (auto* t = std::get_if<TextDesc>(&o.body)) {
    l.textBytes = static_cast<double>(t->text.size());
  }
  return l;
}

// A clip timeline: a library symbol (by name) or an inline clip (by index).
struct Node {
  // Points at the key inside the description's library, which must stay unchanged while nodes are
  // in use.
  const std::string* symbol = nullptr;
  int inlineIndex = -1;
  bool operator<(const Node& o) const {
    // Inline clips sort before symbols. Symbols are compared by their text, not by address, so
    // equal names are one node.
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
    // Takes in symbols that the root does not reach; those already counted come straight from
    // done_.
    for (const auto& [name, sym] : d_.library)
      if (sym.kind == SymbolKind::Clip) countNode(Node{&name, -1}, sym.clip.line);
  }

 private:
  void media(int line, const std::string& src) {
    // An empty path is no reference and passes.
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

  // Looks at this one timeline without descending, since run() calls it for the root, the clip
  // symbols and the inline clips in turn. Buttons refer to their looks by index and have no name
  // to resolve.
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

  // A symbol must exist here, which the first pass has made sure of. Inline indexes were not
  // tested there, so their range is checked now.
  const TimelineDesc* timelineOf(const Node& n) const {
    if (n.symbol) return &d_.library.at(*n.symbol).clip.timeline;
    if (n.inlineIndex < 0 || n.inlineIndex >= static_cast<int>(d_.inlineClips.size()))
      return nullptr;
    return &d_.inlineClips[static_cast<std::size_t>(n.inlineIndex)].timeline;
  }

  // What one instance of `n` builds.
  Load countNode(const Node& n, int line) {
    // A clip placed a hundred times is walked once. Failed loads are kept as well, so the problem
    // inside is not reported for each use.
    if (auto it = done_.find(n); it != done_.end()) return it->second;
    // If a contains b and b contains a, a walk from a has both open when it meets a again, and
    // reports a.
    if (open_.count(n)) {
      diags_.add(line, n.symbol ? "clip \"" + *n.symbol + "\" contains itself"
                                : std::string("a clip contains itself"));
      return Load::failure();
    }
    // Building an instance recurses through its clips; keep that recursion shallow.
    if (open_.size() >= kMaxDepth) {
      diags_.add(line, "clips nested deeper than " + std::to_string(kMaxDepth));
      return Load::failure();
    }
    const TimelineDesc* tl = timelineOf(n);
    if (!tl) return Load::failure();
    open_.insert(n);
    Load total = count(&n, *tl, line);
    // Open just while its own contents are counted: the same clip placed twice side by side is no
    // cycle.
    open_.erase(n);
    done_[n] = total;
    return total;
  }

  // Sums what the timeline's objects build, leaving out the clip itself, which the placing side
  // counts as an object. A clip of 3 shapes placed twice makes 2 x (1 + 3) = 8. `self` is null for
  // the root.
  Load count(const Node* self, const TimelineDesc& tl, int line) {
    Load total;
    for (const auto& o : tl.objects) {
      total.add(ownLoad(o));
      if (auto* c = std::get_if<ClipRef>(&o.body)) {
        // Takes the library's own key and not the reference's copy of the name; the first pass
        // guarantees that find() succeeds.
        Node child = c->symbol.empty() ? Node{nullptr, c->inlineIndex}
                                       : Node{&d_.library.find(c->symbol)->first, -1};
        total.add(countNode(child, o.line));
      } else if (auto* b = std::get_if<ButtonDesc>(&o.body)) {
        for (int look : {b->up, b->over, b->down, b->hit}) {
          if (look < 0) continue;
          // A look is a clip of its own, so it counts besides its contents: a button with four
          // looks of 2 shapes each makes 1 + 4 x (1 + 2) = 13.
          total.add(Load{1, 0, 0});
          total.add(countNode(Node{nullptr, look}, o.line));
        }
      }
      if (total.failed()) return total;
      // Tested after each object, so the innermost clip that goes over the limit is the one named.
      if (auto why = tooMuch(total)) {
        std::string what = self && self->symbol ? "clip \"" + *self->symbol + "\"" : "a clip";
        diags_.add(line, what + " builds more than " + *why);
        return Load::failure();
      }
    }
    masks(tl);
    return total;
  }

  // Names the first limit exceeded, objects before path commands before text; a load equal to a
  // limit passes.
  static std::optional<std::string> tooMuch(const Load& l) {
    // The cast drops the six decimals std::to_string would print for a double.
    auto limit = [](double v) { return std::to_string(static_cast<long long>(v)); };
    if (l.objects > kMaxInstanceObjects) return limit(kMaxInstanceObjects) + " objects";
    if (l.pathCommands > kMaxInstancePathCommands)
      return limit(kMaxInstancePathCommands) + " path commands";
    if (l.textBytes > kMaxInstanceTextBytes) return limit(kMaxInstanceTextBytes) + " bytes of text";
    return std::nullopt;
  }

  // Objects that mask one another in a ring would hold one another for ever: each placement
  // names its mask, and following the names from any of them must end.
  void masks(const TimelineDesc& tl) {
    // A set, as several objects may bear the same name with different masks. Objects without a
    // name are left out: nothing can name them as a mask, so they cannot close a ring.
    std::map<std::string, std::set<std::string>> maskOf;  // by name: the names of its masks
    for (const auto& o : tl.objects)
      if (!o.name.empty() && !o.mask.empty()) maskOf[o.name].insert(o.mask);
    // Depth-first without recursion (the names may run long): 1 open, 2 finished.
    std::map<std::string, int> state;
    for (const auto& [start, unused] : maskOf) {
      if (state[start]) continue;
      std::vector<std::pair<std::string, std::set<std::string>::const_iterator>> path;
      auto enter = [&](const std::string& name) {
        state[name] = 1;
        auto it = maskOf.find(name);
        // A mask that has no mask itself is missing from the map. It gets the end of one shared
        // empty set, which endOf() returns too, as iterators of different sets must not be
        // compared.
        path.emplace_back(name, it == maskOf.end() ? empty_.end() : it->second.begin());
      };
      auto endOf = [&](const std::string& name) {
        auto it = maskOf.find(name);
        return it == maskOf.end() ? empty_.end() : it->second.end();
      };
      enter(start);
      while (!path.empty()) {
        auto& [name, next] = path.back();
        if (next == endOf(name)) {
          // Marked before the pop, which destroys the string that `name` refers to.
          state[name] = 2;
          path.pop_back();
          continue;
        }
        // Advanced before enter(), which may reallocate `path` and leave `name` and `next`
        // dangling.
        const std::string mask = *next++;
        // With a masked by b, b by c and c by a, all three are open when c leads back to a, and a
        // is reported. A finished name is passed over, so two objects sharing a mask are no ring.
        if (state[mask] == 1) {
          diags_.add(tl.line, "\"" + mask + "\" is masked through itself");
          return;
        }
        if (state[mask] == 0) enter(mask);
      }
    }
  }

  const ModuleDesc& d_;
  const std::function<bool(const std::string&)>& hasMedia_;
  Diagnostics& diags_;
  // The chain of clips from the start of the walk to the current one; its size is the nesting
  // depth.
  std::set<Node> open_;
  std::map<Node, Load> done_;
  const std::set<std::string> empty_;
};

}  // namespace

void checkModule(const ModuleDesc& desc, const std::function<bool(const std::string&)>& hasMedia,
                 Diagnostics& diags) {
  Checker(desc, hasMedia, diags).run();
}

// Gives each path once, in the order first met: library, root timeline, inline clips. `seen` drops
// repeats while the vector keeps the order. Whether the media exist is not asked here.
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
