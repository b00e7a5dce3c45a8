#pragma once
// The base of classes that modules name: a clip built from the class args, which belongs to its
// module's owner scope from its constructor on (so registrations made there are the module's)
// and keeps its module's library and options at hand.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/display/movie_clip.h"
#include "runtime/module/class_registry.h"
#include "runtime/module/library.h"

namespace lectern::rt {

class ModuleClip : public MovieClip {
 public:
  explicit ModuleClip(const ClassArgs& args)
      : MovieClip(args.timeline), library_(args.library), options_(args.options) {
    setOwnerScope(args.scope);
  }

  // The module's library (null only for a clip that outlived its module).
  const std::shared_ptr<const Library>& library() const { return library_; }
  // The module's options (document class; empty for symbols). "" for an option not given.
  const std::map<std::string, std::string>& options() const { return options_; }
  std::string option(std::string_view name) const {
    auto it = options_.find(std::string(name));
    return it == options_.end() ? std::string() : it->second;
  }

 private:
  std::shared_ptr<const Library> library_;
  std::map<std::string, std::string> options_;
};

}  // namespace lectern::rt
