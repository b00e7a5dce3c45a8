#pragma once
// A lifetime token for objects that register handlers. Registries (event listeners, enter-frame
// broadcasts) keep a weak reference to the token, so a handler whose owner has been destroyed is
// never called, and no registry has to be told about the destruction.
#include <memory>

namespace lectern::rt {

class Scope;

class Trackable {
 public:
  Trackable() : life_(std::make_shared<char>(0)) {}
  // A copy is a new owner with a life of its own.
  Trackable(const Trackable&) : Trackable() {}
  Trackable& operator=(const Trackable&) { return *this; }
  virtual ~Trackable() = default;

  std::weak_ptr<const void> lifeToken() const { return life_; }

  // The owner scope that registrations made on this object's behalf belong to (none by default;
  // display objects answer their own or their nearest ancestor's).
  virtual std::shared_ptr<Scope> listenerScope() const { return nullptr; }

 private:
  std::shared_ptr<char> life_;
};

}  // namespace lectern::rt
