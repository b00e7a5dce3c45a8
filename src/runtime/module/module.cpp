/*
 * Makes a running module out of bytes or an already prepared description, and ends it again. The
 * byte entry points prepare and then join fromPrepared(), which has the library and the root's
 * maker built before the document class is constructed. The scope comes first and is shared with
 * the builder, so that whatever the construction registers there can be ended with the module.
 * stop() halts the clips and then ends the scope, while the destructor ends the scope alone.
 */
#include "runtime/module/module.h"

#include <exception>
#include <vector>

#include "runtime/core/scope.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/simple_button.h"
#include "runtime/module/class_registry.h"
#include "runtime/module/library.h"
#include "runtime/module/module_builder.h"
#include "runtime/module/module_reader.h"
#include "runtime/module/module_sounds.h"
#include "runtime/module/prepared_module.h"

namespace lectern::rt {
namespace {

// Every clip in the subtree, buttons' looks included.
void collectClips(DisplayObject& top, std::vector<std::shared_ptr<MovieClip>>& out) {
  if (auto clip = std::dynamic_pointer_cast<MovieClip>(top.self())) out.push_back(clip);
  if (auto* button = dynamic_cast<SimpleButton*>(&top)) {
    for (const auto* look :
         {&button->upLook(), &button->overLook(), &button->downLook(), &button->hitLook()})
      if (*look) collectClips(**look, out);
  }
  if (auto* c = top.asContainer())
    for (const auto& child : c->children()) collectClips(*child, out);
}

}  // namespace

std::shared_ptr<Module> Module::fromBytes(std::span<const std::uint8_t> bytes, std::string& error) {
  return fromBytes(bytes, ClassRegistry::global(), error);
}

std::shared_ptr<Module> Module::fromBytes(std::span<const std::uint8_t> bytes,
                                          const ClassRegistry& registry, std::string& error) {
  auto prepared = prepareModule(bytes, costLimits(), moduleSoundDecoder(), error);
  if (!prepared) return nullptr;
  return fromPrepared(std::move(prepared), registry, error);
}

std::shared_ptr<Module> Module::fromPrepared(std::unique_ptr<PreparedModule> prepared,
                                             const ClassRegistry& registry, std::string& error) {
  // The constructor is private, which make_shared could not reach.
  std::shared_ptr<Module> m(new Module());
  m->scope_ = std::make_shared<Scope>();
  auto built = buildModule(*prepared, registry, m->scope_, error);
  if (!built) return nullptr;
  const auto& d = prepared->data->desc;
  m->library_ = built->library;
  m->width_ = d.width;
  m->height_ = d.height;
  m->fps_ = d.fps;
  m->className_ = d.root.className;
  m->family_ = d.family;
  m->options_ = d.options;
  for (const auto& [name, value] : d.props) m->props_.emplace(name, value);
  try {
    // Runs the document class's own code, which may throw: the exception stops here, root_ stays
    // null and the reason goes into `error`.
    m->root_ = built->makeRoot();
  } catch (const std::exception& e) {
    error = "the document class \"" + d.root.className + "\" failed: " + e.what();
  } catch (...) {
    error = "the document class \"" + d.root.className + "\" failed";
  }
  if (!m->root_) {
    // Tells a maker that returned null from one that threw by the text in `error`, which therefore
    // has to be empty on entry.
    if (error.empty()) error = "the document class \"" + d.root.className + "\" made nothing";
    m->scope_->end();
    return nullptr;
  }
  // Set after construction, so the document class's constructor does not find them in the bag yet.
  // Lists of numbers are skipped and can be had through prop().
  for (const auto& [name, value] : d.props) {
    if (auto* n = std::get_if<double>(&value)) m->root_->setProp(name, *n);
    if (auto* t = std::get_if<std::string>(&value)) m->root_->setProp(name, *t);
  }
  return m;
}

Module::~Module() {
  // Registrations must not outlive the module whose code made them.
  if (scope_) scope_->end();
}

int Module::frameCount() const {
  return root_ ? root_->totalFrames() : 0;
}

const Module::PropValue* Module::prop(std::string_view name) const {
  auto it = props_.find(name);
  return it == props_.end() ? nullptr : &it->second;
}

void Module::stop() {
  if (stopped_) return;
  // Set before the work, so that a stop() reached again while the clips are stopping returns at
  // once.
  stopped_ = true;
  std::vector<std::shared_ptr<MovieClip>> clips;
  // Gathered before the first clip is stopped: the list holds shared references, so changes to the
  // tree meanwhile neither disturb the walk nor free a clip in it.
  if (root_) collectClips(*root_, clips);
  for (const auto& clip : clips) clip->stop();
  scope_->end();
}

}  // namespace lectern::rt
