/*
 * Turns a prepared module into timeline definitions, library entries and closures that create
 * fresh display objects when called. Class names are checked first; then the library and the root
 * timeline are walked, each object description becoming a maker held by a placement, and clip
 * references leading on into further timelines. Makers of clips are remembered, so that uses of
 * the same clip share one definition. The walk has no guard against cycles, so it needs a
 * description whose references resolve and whose clips do not contain themselves.
 */
#include "runtime/module/module_builder.h"

#include <map>
#include <mutex>
#include <tuple>

#include "runtime/core/scope.h"
#include "runtime/display/bitmap.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/shape.h"
#include "runtime/display/simple_button.h"
#include "runtime/display/text_field.h"
#include "runtime/module/class_registry.h"
#include "runtime/module/library.h"
#include "runtime/module/shape_drawing.h"

namespace lectern::rt {
namespace {

using module::ButtonDesc;
using module::ClipRef;
using module::ClipSymbol;
using module::ObjectDesc;
using module::PictureRef;
using module::ShapeDesc;
using module::TextDesc;
using module::TimelineDesc;

using Maker = std::function<std::shared_ptr<MovieClip>()>;

TextAlign alignOf(module::TextAlign a) {
  switch (a) {
    case module::TextAlign::Center:
      return TextAlign::Center;
    case module::TextAlign::Right:
      return TextAlign::Right;
    case module::TextAlign::Left:
      break;
  }
  return TextAlign::Left;
}

// Lives for a single run(). It refers to the prepared module and the registry without owning them,
// so the makers it leaves behind must hold copies or shared pointers of what they use and must not
// capture `this`.
class Builder {
 public:
  Builder(const PreparedModule& prepared, const ClassRegistry& registry,
          std::shared_ptr<Scope> scope)
      : d_(prepared.data->desc),
        pictures_(prepared.pictures),
        sounds_(prepared.sounds),
        registry_(registry),
        scope_(std::move(scope)) {}

  std::unique_ptr<BuiltModule> run(std::string& error) {
    // Has to come first: maker() dereferences what the registry finds without testing it.
    if (!checkClasses(error)) return nullptr;
    auto out = std::make_unique<BuiltModule>();
    // Created before any maker, since the makers of classes capture a weak reference to it; one
    // taken earlier would stay empty for good.
    library_ = std::make_shared<Library>();
    out->library = library_;
    for (const auto& [name, sym] : d_.library) {
      switch (sym.kind) {
        case module::SymbolKind::Clip:
          // A symbol nested in one handled earlier has its maker already, and the same one is
          // registered here.
          library_->addClip(name, librarySymbol(name));
          break;
        case module::SymbolKind::Picture:
          library_->addPicture(name, pictures_.at(sym.media.src));
          break;
        case module::SymbolKind::Sound:
          library_->addSound(name, soundOf(sym.media.src));
          break;
      }
    }
    out->rootTimeline = timeline(d_.root.timeline);
    // The root alone is given the module's options; makers of other clips carry an empty map.
    out->makeRoot = maker(out->rootTimeline, d_.root.className, d_.options);
    return out;
  }

 private:
  // A sound that was not decoded gives null, whereas pictures are fetched with at() and must be
  // there.
  std::shared_ptr<const SoundData> soundOf(const std::string& src) const {
    auto it = sounds_.find(src);
    return it == sounds_.end() ? nullptr : it->second;
  }

  bool knownClass(const std::string& name, std::string& error) const {
    // An empty name asks for a plain clip and needs no class.
    if (name.empty() || registry_.find(d_.family, name)) return true;
    error = "class \"" + name + "\" is not in the program (family \"" + d_.family + "\")";
    return false;
  }

  bool checkClasses(std::string& error) const {
    if (!knownClass(d_.root.className, error)) return false;
    for (const auto& [name, sym] : d_.library)
      if (sym.kind == module::SymbolKind::Clip && !knownClass(sym.clip.className, error))
        return false;
    for (const auto& c : d_.inlineClips)
      if (!knownClass(c.className, error)) return false;
    return true;
  }

  // A maker of instances of one clip: its class (looked up now, known to exist) or a plain
  // clip. The library and scope are held weakly: the library holds makers, and objects that
  // outlive their module must not keep it alive through them.
  Maker maker(std::shared_ptr<const TimelineDef> def, const std::string& className,
              std::map<std::string, std::string> options = {}) {
    std::weak_ptr<Scope> scope = scope_;
    if (className.empty()) {
      return [def, scope] {
        auto clip = make<MovieClip>(def);
        clip->setOwnerScope(scope.lock());
        return clip;
      };
    }
    // A copy of the factory, so that the maker does not depend on the registry later.
    ClassFactory factory = *registry_.find(d_.family, className);
    std::weak_ptr<const Library> library = library_;
    return [def, scope, library, factory, options] {
      // Locked anew at each call: `args` keeps library and scope alive while the factory runs, and
      // once the module is gone both are null.
      ClassArgs args{def, options, library.lock(), scope.lock()};
      auto clip = factory(args);
      // The factory may return null, or a clip that already has an owner scope, which is then
      // kept.
      if (clip && !clip->ownerScope()) clip->setOwnerScope(args.scope);
      return clip;
    };
  }

  // Two placements of one symbol build its timeline once and share the definition, while each call
  // of the maker still gives a new clip. The maker is stored after its timeline is complete, so
  // this table does not end the recursion of a symbol that contains itself.
  Maker librarySymbol(const std::string& name) {
    if (auto it = symbolMakers_.find(name); it != symbolMakers_.end()) return it->second;
    const ClipSymbol& sym = d_.library.at(name).clip;
    Maker m = maker(timeline(sym.timeline), sym.className);
    symbolMakers_[name] = m;
    return m;
  }

  // The same for clips without a name, keyed by their position in the description; the looks of
  // buttons come through here too.
  Maker inlineClip(int index) {
    if (auto it = inlineMakers_.find(index); it != inlineMakers_.end()) return it->second;
    const ClipSymbol& sym = d_.inlineClips.at(static_cast<std::size_t>(index));
    Maker m = maker(timeline(sym.timeline), sym.className);
    inlineMakers_[index] = m;
    return m;
  }

  Maker clipMaker(const ClipRef& ref) {
    return ref.symbol.empty() ? inlineClip(ref.inlineIndex) : librarySymbol(ref.symbol);
  }

  // Lookups and copies are done here, once per description; the closure returned does just the
  // work of one instance. After the other kinds have been ruled out the body must be a ClipRef, as
  // std::get throws on anything else.
  std::function<std::shared_ptr<DisplayObject>()> objectMaker(const ObjectDesc& o) {
    using Made = std::shared_ptr<DisplayObject>;
    if (auto* s = std::get_if<ShapeDesc>(&o.body)) {
      // Shared on the heap because the closure outlives the description, and so that copying the
      // closure copies a pointer and not the paths.
      auto shape = std::make_shared<const ShapeDesc>(*s);
      return [shape]() -> Made {
        auto obj = make<Shape>();
        drawShape(*shape, obj->graphics());
        return obj;
      };
    }
    if (auto* t = std::get_if<TextDesc>(&o.body)) {
      auto text = std::make_shared<const TextDesc>(*t);
      bool named = !o.name.empty();
      return [text, named]() -> Made { return makeText(*text, named); };
    }
    if (auto* p = std::get_if<PictureRef>(&o.body)) {
      // A reference by symbol is followed through the library entry to its media path. Either way
      // the instances share one decoded picture.
      auto picture = p->symbol.empty() ? pictures_.at(p->src)
                                       : pictures_.at(d_.library.at(p->symbol).media.src);
      return [picture]() -> Made { return make<Bitmap>(picture, true); };
    }
    if (auto* b = std::get_if<ButtonDesc>(&o.body)) {
      // The four makers are resolved now but called for each button, so no two buttons share a
      // look.
      Maker up = inlineClip(b->up), over = inlineClip(b->over), down = inlineClip(b->down),
            hit = inlineClip(b->hit);
      return [up, over, down, hit]() -> Made {
        return make<SimpleButton>(up(), over(), down(), hit());
      };
    }
    Maker clip = clipMaker(std::get<ClipRef>(o.body));
    return [clip]() -> Made { return clip(); };
  }

  // Filled in completely and then handed out as const, because the instances of a clip share it.
  // Calls objectMaker(), which comes back here for nested clips, so inner timelines are finished
  // before the outer one.
  std::shared_ptr<const TimelineDef> timeline(const TimelineDesc& tl) {
    auto def = std::make_shared<TimelineDef>();
    def->frameCount = tl.frameCount;
    for (const auto& o : tl.objects) {
      Placement p;
      p.firstFrame = o.firstFrame;
      p.lastFrame = o.lastFrame;
      p.name = o.name;
      p.keys = o.keys;
      p.maskName = o.mask;
      p.create = objectMaker(o);
      def->placements.push_back(std::move(p));
    }
    for (const auto& a : tl.actions) def->actions.emplace(a.frame, a.action);
    for (const auto& s : tl.sounds) {
      TimelineSoundDef sound;
      sound.firstFrame = s.firstFrame;
      sound.lastFrame = s.lastFrame;
      const std::string& src = s.symbol.empty() ? s.src : d_.library.at(s.symbol).media.src;
      sound.sound = soundOf(src);
      // Keeps the name the sound was referred to by: the library name if there is one, otherwise
      // the media path.
      sound.symbol = s.symbol.empty() ? s.src : s.symbol;
      def->sounds.push_back(std::move(sound));
    }
    for (const auto& [name, label] : tl.labels) def->labels[name] = label.frame;
    return def;
  }

  const module::ModuleDesc& d_;
  const std::map<std::string, std::shared_ptr<const CairoPicture>>& pictures_;
  const std::map<std::string, std::shared_ptr<const SoundData>>& sounds_;
  const ClassRegistry& registry_;
  std::shared_ptr<Scope> scope_;
  std::shared_ptr<Library> library_;
  std::map<std::string, Maker> symbolMakers_;
  std::map<int, Maker> inlineMakers_;
};

// One line of the style's faces with the field's gutters: the height of a text given none. The
// faces' own line height, not a share of the size, so that a face with tall ascenders and deep
// descenders (the CJK ones) is not cut by its box.
double oneLineHeight(const TextStyle& style) {
  // Shared by the whole process, hence the mutex. It is held while measuring too, so that two
  // threads do not lay out the same style twice. Alignment is left out of the key, as it does not
  // change the height of a line.
  static std::mutex mutex;
  static std::map<std::tuple<std::string, double, bool, bool>, double> known;
  const auto key = std::make_tuple(style.font, style.size, style.bold, style.italic);
  std::lock_guard lock(mutex);
  auto [at, added] = known.try_emplace(key, 0);
  if (added) at->second = TextLayout("國Hg", style).height() + 2 * TextField::kGutter;
  return at->second;
}

}  // namespace

std::shared_ptr<TextField> makeText(const TextDesc& t, bool named) {
  // Text that code can reach (it has a name) is dynamic; unnamed text is art.
  auto type = t.input ? TextFieldType::Input
              : named ? TextFieldType::Dynamic
                      : TextFieldType::Static;
  auto field = make<TextField>(type);
  TextStyle style;
  style.font = t.font;
  style.size = t.size;
  style.bold = t.bold;
  style.italic = t.italic;
  style.align = alignOf(t.align);
  field->setStyle(style);
  field->setTextColor(t.color.rgb);
  field->setMultiline(t.multiline);
  field->setWordWrap(t.multiline);
  // A height of zero or less counts as none given; the box is then one line high, for multiline
  // text as well.
  field->setBoxSize(t.width, t.height > 0 ? t.height : oneLineHeight(style));
  field->setText(t.text);
  return field;
}

std::unique_ptr<BuiltModule> buildModule(const PreparedModule& prepared,
                                         const ClassRegistry& registry,
                                         const std::shared_ptr<Scope>& scope, std::string& error) {
  return Builder(prepared, registry, scope).run(error);
}

}  // namespace lectern::rt
