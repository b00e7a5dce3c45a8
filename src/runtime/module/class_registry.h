#pragma once
// The classes compiled into the program that modules may name: a module's document class and
// the classes its library symbols are bound to. Nothing executable comes from a module file; a
// module names a class and the registry either has it or the load fails.
//
// Names are scoped by family: several game modules each have their own `main`, so a class is
// registered as (family, name) and a module looks names up in its own family only. Every class
// registers itself in one line next to its definition:
//
//   LECTERN_MODULE_CLASS("book", "ContentPage", ContentPage);
//
// The class derives from MovieClip (usually through ModuleClip) and is constructed from the
// ClassArgs: its timeline's frame-1 children exist when its constructor body runs, and it is not
// yet on the stage.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lectern::rt {

class Library;
class MovieClip;
class Scope;
struct TimelineDef;

struct ClassArgs {
  std::shared_ptr<const TimelineDef> timeline;  // give it to the MovieClip base
  // The module's options (document class only; empty for symbols).
  std::map<std::string, std::string> options;
  std::shared_ptr<const Library> library;  // the module's library
  std::shared_ptr<Scope> scope;            // the module's owner scope
};

using ClassFactory = std::function<std::shared_ptr<MovieClip>(const ClassArgs&)>;

class ClassRegistry {
 public:
  // The registry that LECTERN_MODULE_CLASS fills.
  static ClassRegistry& global();

  // False (and logged) when (family, name) is taken already.
  bool add(std::string family, std::string name, ClassFactory factory);
  void remove(std::string_view family, std::string_view name);
  // Null when not registered.
  const ClassFactory* find(std::string_view family, std::string_view name) const;
  // The families that have at least one class, in order.
  std::vector<std::string> families() const;

 private:
  std::map<std::pair<std::string, std::string>, ClassFactory, std::less<>> classes_;
};

// Builds T from the args; T must be constructible from `const ClassArgs&`.
template <class T>
bool registerModuleClass(std::string family, std::string name) {
  return ClassRegistry::global().add(std::move(family), std::move(name), [](const ClassArgs& a) {
    return std::static_pointer_cast<MovieClip>(std::make_shared<T>(a));
  });
}

// Registers a class while alive (tests).
class ScopedModuleClass {
 public:
  ScopedModuleClass(std::string family, std::string name, ClassFactory factory)
      : family_(std::move(family)), name_(std::move(name)) {
    ClassRegistry::global().add(family_, name_, std::move(factory));
  }
  ~ScopedModuleClass() { ClassRegistry::global().remove(family_, name_); }
  ScopedModuleClass(const ScopedModuleClass&) = delete;
  ScopedModuleClass& operator=(const ScopedModuleClass&) = delete;

 private:
  std::string family_, name_;
};

}  // namespace lectern::rt

#define LECTERN_MODULE_CLASS_JOIN2(a, b) a##b
#define LECTERN_MODULE_CLASS_JOIN(a, b) LECTERN_MODULE_CLASS_JOIN2(a, b)
#define LECTERN_MODULE_CLASS(family, name, Type)                                         \
  [[maybe_unused]] static const bool LECTERN_MODULE_CLASS_JOIN(kRegistered_, __LINE__) = \
      ::lectern::rt::registerModuleClass<Type>(family, name)
