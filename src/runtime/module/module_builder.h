#pragma once
// A prepared module (description and decoded media) turned into what instances are made from:
// one shared TimelineDef per clip (library symbols, clips written in place, button looks) whose
// placements create fresh display objects, the library, and a maker for the root. Fails, with
// one line saying why, on class names the registry does not have.
#include <functional>
#include <memory>
#include <string>

#include "runtime/module/prepared_module.h"

namespace lectern::rt {

class ClassRegistry;
class Library;
class MovieClip;
class Scope;
class TextField;
struct TimelineDef;

struct BuiltModule {
  std::shared_ptr<Library> library;
  std::shared_ptr<const TimelineDef> rootTimeline;
  // A new root: the document class (with the module's options) or a plain clip.
  std::function<std::shared_ptr<MovieClip>()> makeRoot;
};

// Objects made from the result belong to `scope` (the module's owner scope).
std::unique_ptr<BuiltModule> buildModule(const PreparedModule& prepared,
                                         const ClassRegistry& registry,
                                         const std::shared_ptr<Scope>& scope, std::string& error);

// A text field as the module describes it; `named` text is dynamic (code reads it), unnamed text
// is art.
std::shared_ptr<TextField> makeText(const module::TextDesc& t, bool named);

}  // namespace lectern::rt
