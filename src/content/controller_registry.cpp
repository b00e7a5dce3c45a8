/*
 * Keeps one program-wide map from class names to their build and start functions, filled by static
 * registrations and read by the page's dispatch. A name holds one entry at a time, and a later add
 * under it is refused.
 */
#include "content/controller_registry.h"

namespace lectern::content {

ControllerRegistry& ControllerRegistry::global() {
  // Created on first use, so registrations in other source files work whatever order their statics
  // are initialised in.
  static ControllerRegistry registry;
  return registry;
}

bool ControllerRegistry::add(std::string name, ControllerClass entry) {
  if (classes_.count(name)) {
    rt::log("controller class " + name + " is registered already");
    return false;
  }
  classes_.emplace(std::move(name), std::move(entry));
  return true;
}

void ControllerRegistry::remove(std::string_view name) {
  auto it = classes_.find(name);
  if (it != classes_.end()) classes_.erase(it);
}

// The pointer stays valid until that entry is removed.
const ControllerClass* ControllerRegistry::find(std::string_view name) const {
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : &it->second;
}

std::vector<std::string> ControllerRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& [name, entry] : classes_) out.push_back(name);
  return out;
}

ScopedController::ScopedController(std::string name, std::optional<ControllerClass> entry)
    : name_(std::move(name)) {
  ControllerRegistry& registry = ControllerRegistry::global();
  // Copied before remove(), which destroys the entry old points to.
  if (const ControllerClass* old = registry.find(name_)) replaced_ = *old;
  registry.remove(name_);
  if (entry) registry.add(name_, std::move(*entry));
}

ScopedController::~ScopedController() {
  ControllerRegistry& registry = ControllerRegistry::global();
  registry.remove(name_);
  if (replaced_) registry.add(name_, std::move(*replaced_));
}

}  // namespace lectern::content
