#pragma once
// The controller classes built into the program, by the class name the dispatch table gives.
// Each controller registers itself in one line beside its definition:
//
//   LECTERN_ACTIVITY_CONTROLLER("Custom3", Custom3);
//
// T is constructed from `ContentPage&` and offers the `init` its dispatch row calls (see
// activity_controller.h). A row whose class is not registered builds nothing.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "content/activity_controller.h"
#include "runtime/core/log.h"

namespace lectern::content {

class ContentPage;

// The argument of the start call, by the row's start rule.
struct NoStartArgument {};
struct PlayerFiles {
  std::filesystem::path first;
  std::optional<std::filesystem::path> second;
};
struct MediaFile {
  std::filesystem::path file;
};
struct LoadItemText {
  std::string text;
};
using StartArgument = std::variant<NoStartArgument, PlayerFiles, MediaFile, LoadItemText>;

struct ControllerClass {
  std::function<std::unique_ptr<ActivityController>(ContentPage&)> build;
  // Runs the class's `init` with the argument; false when the class has no `init` taking it.
  std::function<bool(ActivityController&, const StartArgument&)> start;
};

class ControllerRegistry {
 public:
  static ControllerRegistry& global();

  // False (and logged) when the name is taken already.
  bool add(std::string name, ControllerClass entry);
  void remove(std::string_view name);
  const ControllerClass* find(std::string_view name) const;
  // Every registered class name, in order.
  std::vector<std::string> names() const;

 private:
  std::map<std::string, ControllerClass, std::less<>> classes_;
};

// Calls the `init` of T that takes the argument.
template <class T>
bool startController(T& c, const StartArgument& argument) {
  return std::visit(
      [&c](const auto& a) -> bool {
        using A = std::decay_t<decltype(a)>;
        if constexpr (std::is_same_v<A, NoStartArgument>) {
          if constexpr (requires { c.init(); }) return c.init(), true;
        } else if constexpr (std::is_same_v<A, PlayerFiles>) {
          if constexpr (requires { c.init(a.first, a.second); })
            return c.init(a.first, a.second), true;
        } else if constexpr (std::is_same_v<A, MediaFile>) {
          if constexpr (requires { c.init(a.file); }) return c.init(a.file), true;
        } else if constexpr (std::is_same_v<A, LoadItemText>) {
          if constexpr (requires { c.init(a.text); }) return c.init(a.text), true;
        }
        return false;
      },
      argument);
}

template <class T>
ControllerClass controllerClassOf() {
  static_assert(std::is_base_of_v<ActivityController, T>);
  return {[](ContentPage& page) -> std::unique_ptr<ActivityController> {
            return std::make_unique<T>(page);
          },
          [](ActivityController& c, const StartArgument& a) {
            return startController(static_cast<T&>(c), a);
          }};
}

template <class T>
bool registerController(std::string name) {
  return ControllerRegistry::global().add(std::move(name), controllerClassOf<T>());
}

// Registers a class under a name while alive, standing in for one registered there already,
// which comes back afterwards; with no class, the name is unregistered while alive (tests).
class ScopedController {
 public:
  ScopedController(std::string name, std::optional<ControllerClass> entry);
  ~ScopedController();
  ScopedController(const ScopedController&) = delete;
  ScopedController& operator=(const ScopedController&) = delete;

 private:
  std::string name_;
  std::optional<ControllerClass> replaced_;
};

}  // namespace lectern::content

#define LECTERN_ACTIVITY_CONTROLLER_JOIN2(a, b) a##b
#define LECTERN_ACTIVITY_CONTROLLER_JOIN(a, b) LECTERN_ACTIVITY_CONTROLLER_JOIN2(a, b)
#define LECTERN_ACTIVITY_CONTROLLER(name, Type)                                                 \
  [[maybe_unused]] static const bool LECTERN_ACTIVITY_CONTROLLER_JOIN(kController_, __LINE__) = \
      ::lectern::content::registerController<Type>(name)
