#pragma once
// A module made from its file's bytes: its root (an instance of its document class, its
// timeline's first frame built), its library, its owner scope and what it declares (nominal stage
// size, frame rate, options, root properties).
//
// Everything the module's code registers belongs to its scope. stop() ends the module: every
// timeline in its tree stops (their timeline sounds with them) and the scope ends, cancelling
// the listeners, delays, timers, tweens, channels and nested loads that its code made. The
// Loader shows a module inside the display tree; a module can also be shown alone by adding its
// root to the stage.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "runtime/module/module_desc.h"

namespace lectern::rt {

class ClassRegistry;
class Library;
class MovieClip;
class Scope;
struct PreparedModule;

class Module {
 public:
  using PropValue = module::PropValue;

  // Null, with one line saying why in `error`, when the bytes are not a loadable module
  // (not a module file, broken description, media that do not decode, unknown classes, or a
  // document class whose constructor threw).
  static std::shared_ptr<Module> fromBytes(std::span<const std::uint8_t> bytes, std::string& error);
  static std::shared_ptr<Module> fromBytes(std::span<const std::uint8_t> bytes,
                                           const ClassRegistry& registry, std::string& error);
  // The same from a module prepared already (prepared_module.h): only its objects are built.
  static std::shared_ptr<Module> fromPrepared(std::unique_ptr<PreparedModule> prepared,
                                              const ClassRegistry& registry, std::string& error);
  ~Module();
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  const std::shared_ptr<MovieClip>& root() const { return root_; }
  const std::shared_ptr<const Library>& library() const { return library_; }
  const std::shared_ptr<Scope>& scope() const { return scope_; }

  double width() const { return width_; }
  double height() const { return height_; }
  double frameRate() const { return fps_; }
  int frameCount() const;
  const std::string& className() const { return className_; }
  const std::string& family() const { return family_; }
  const std::map<std::string, std::string>& options() const { return options_; }
  // A root property (a number, a text or a list of numbers), or null. Numbers and texts are
  // also in the root's property bag.
  const PropValue* prop(std::string_view name) const;

  // Stops every timeline of the module and ends its scope. Idempotent.
  void stop();
  bool stopped() const { return stopped_; }

 private:
  Module() = default;

  std::shared_ptr<MovieClip> root_;
  std::shared_ptr<const Library> library_;
  std::shared_ptr<Scope> scope_;
  double width_ = 0, height_ = 0, fps_ = 0;
  std::string className_, family_;
  std::map<std::string, std::string> options_;
  std::map<std::string, PropValue, std::less<>> props_;
  bool stopped_ = false;
};

}  // namespace lectern::rt
