/*
 * Maps (family, name) pairs to class factories in one registry shared by the whole program, filled
 * by static initializers and searched by exact pair.
 */
#include "runtime/module/class_registry.h"

#include "runtime/core/log.h"

namespace lectern::rt {

ClassRegistry& ClassRegistry::global() {
  static ClassRegistry registry;  // built on first use, so registrations may run in any order
  return registry;
}

bool ClassRegistry::add(std::string family, std::string name, ClassFactory factory) {
  auto key = std::make_pair(std::move(family), std::move(name));
  // The first registration stays; a second one changes nothing.
  if (classes_.count(key)) {
    log("Error: class \"" + key.second + "\" of family \"" + key.first + "\" is registered twice");
    return false;
  }
  classes_.emplace(std::move(key), std::move(factory));
  return true;
}

void ClassRegistry::remove(std::string_view family, std::string_view name) {
  auto it = classes_.find(std::make_pair(std::string(family), std::string(name)));
  if (it != classes_.end()) classes_.erase(it);
}

const ClassFactory* ClassRegistry::find(std::string_view family, std::string_view name) const {
  auto it = classes_.find(std::make_pair(std::string(family), std::string(name)));
  // Points into the map, so it holds until that entry is removed, whatever else is added.
  return it == classes_.end() ? nullptr : &it->second;
}

std::vector<std::string> ClassRegistry::families() const {
  std::vector<std::string> out;
  // Keys sort by family first, so equal families are neighbours and comparing with the last one
  // drops repeats.
  for (const auto& [key, factory] : classes_)
    if (out.empty() || out.back() != key.first) out.push_back(key.first);
  return out;
}

}  // namespace lectern::rt
