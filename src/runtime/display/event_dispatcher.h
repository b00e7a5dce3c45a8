#pragma once
// Listener registry and delivery shared by display objects and every other event source.
//
// A listener's identity is (type, owner, handler). Registering the same identity again changes
// nothing; off() removes exactly that one; hasListener(type) asks whether any is left. A
// listener whose owner has been destroyed is never called (owners are Trackable). Listeners of
// one node run in registration order; the list is read when the event reaches the node, so one
// added there meanwhile waits for the next event and one removed meanwhile does not run.
//
// When the owner has an owner scope other than this dispatcher's own (a module's controller
// listening on the stage), the registration belongs to that scope: ending it removes the
// listener.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/core/scope.h"
#include "runtime/core/trackable.h"
#include "runtime/display/event.h"

namespace lectern::rt {

using Handler = std::function<void(Event&)>;
using ListenerId = std::uint64_t;

class EventDispatcher : public Trackable {
 public:
  EventDispatcher() = default;
  ~EventDispatcher() override;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // Owner and member function: obj->on(Event::kMouseDown, this, &Page::onPress).
  template <class T, class C>
  void on(std::string_view type, T* owner, void (C::*method)(Event&)) {
    static_assert(std::is_base_of_v<Trackable, T> && std::is_base_of_v<C, T>);
    add(type, owner, memberKey(method), [owner, method](Event& e) { (owner->*method)(e); });
  }
  template <class T, class C>
  void on(std::string_view type, T* owner, void (C::*method)()) {
    static_assert(std::is_base_of_v<Trackable, T> && std::is_base_of_v<C, T>);
    add(type, owner, memberKey(method), [owner, method](Event&) { (owner->*method)(); });
  }
  template <class T, class M>
  requires std::is_member_function_pointer_v<M>
  void off(std::string_view type, T* owner, M method) {
    remove(type, static_cast<const Trackable*>(owner), memberKey(method));
  }
  template <class T, class M>
  requires std::is_member_function_pointer_v<M>
  bool hasListener(std::string_view type, T* owner, M method) const {
    return find(type, static_cast<const Trackable*>(owner), memberKey(method)) != nullptr;
  }

  // An explicit key under an owner (the owner may be null: the listener then lives until it
  // is removed or this dispatcher goes).
  void on(std::string_view type, const Trackable* owner, std::string_view key, Handler fn) {
    add(type, owner, std::string(key), std::move(fn));
  }
  void off(std::string_view type, const Trackable* owner, std::string_view key) {
    remove(type, owner, std::string(key));
  }
  bool hasListener(std::string_view type, const Trackable* owner, std::string_view key) const {
    return find(type, owner, std::string(key)) != nullptr;
  }

  // A one-off listener with no owner; each call registers a new one. Remove it by its id.
  ListenerId on(std::string_view type, Handler fn);
  void off(ListenerId id);
  // Removes every listener that `owner` registered here.
  void offAll(const Trackable* owner);

  bool hasListener(std::string_view type) const;

  // Delivers to this dispatcher's listeners (display objects also bubble; see DisplayObject).
  virtual void dispatchEvent(Event& e);
  void dispatchEvent(std::string_view type, bool bubbles = false);

 protected:
  // Runs this node's listeners for `e` (currentTarget already set by the caller).
  void deliver(Event& e);
  // The scope this dispatcher itself belongs to; registrations of owners in the same scope are
  // not recorded in it (they end with the dispatcher anyway).
  virtual std::shared_ptr<Scope> dispatcherScope() const { return nullptr; }
  virtual void listenerAdded(std::string_view /*type*/) {}

 private:
  struct Entry {
    ListenerId id = 0;
    std::string type;
    const void* owner = nullptr;  // identity only, never dereferenced
    std::string key;
    bool hasOwner = false;
    std::weak_ptr<const void> life;
    std::shared_ptr<Handler> fn;
    std::weak_ptr<Scope> scope;
    Scope::Token token = 0;
    bool alive() const { return !hasOwner || !life.expired(); }
  };

  template <class M>
  static std::string memberKey(M method) {
    std::string key(sizeof(M), '\0');
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }
  void add(std::string_view type, const Trackable* owner, std::string key, Handler fn);
  void remove(std::string_view type, const Trackable* owner, const std::string& key);
  const Entry* find(std::string_view type, const Trackable* owner, const std::string& key) const;
  void erase(std::size_t index);
  void prune();

  std::vector<Entry> entries_;
};

}  // namespace lectern::rt
