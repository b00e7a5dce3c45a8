/*
 * Stores listeners as entries and runs them for an event. Registration drops dead entries, refuses
 * a live duplicate and may tie the entry to the owner's scope; every removal goes through erase(),
 * which also withdraws that tie. Delivery works from a snapshot, so handlers may add and remove
 * listeners freely.
 */
#include "runtime/display/event_dispatcher.h"

#include "runtime/core/guarded.h"

namespace lectern::rt {
namespace {
ListenerId g_nextListener = 0;
}

EventDispatcher::~EventDispatcher() {
  for (auto& e : entries_)
    if (auto s = e.scope.lock()) s->forget(e.token);
}

void EventDispatcher::add(std::string_view type, const Trackable* owner, std::string key,
                          Handler fn) {
  prune();
  if (find(type, owner, key)) return;
  Entry e;
  e.id = ++g_nextListener;
  e.type = std::string(type);
  e.owner = owner;
  e.key = std::move(key);
  // Without this flag an ownerless entry, whose life token is empty, would count as dead.
  e.hasOwner = owner != nullptr;
  if (owner) e.life = owner->lifeToken();
  e.fn = std::make_shared<Handler>(std::move(fn));
  if (owner) {
    auto scope = owner->listenerScope();
    if (scope && scope != dispatcherScope()) {
      e.scope = scope;
      // Captures the id rather than a pointer to the entry, since entries move when the vector
      // grows or shrinks.
      e.token = scope->onEnd([life = lifeToken(), self = this, id = e.id] {
        if (!life.expired()) self->off(id);
      });
      if (scope->ended()) return;  // removed at once: the scope is over
    }
  }
  entries_.push_back(std::move(e));
  listenerAdded(type);
}

ListenerId EventDispatcher::on(std::string_view type, Handler fn) {
  // add() takes the next id, so the key matches it: with the counter at 7 the key is "#8" and 8 is
  // returned.
  std::string key = "#" + std::to_string(g_nextListener + 1);
  add(type, nullptr, key, std::move(fn));
  return g_nextListener;
}

const EventDispatcher::Entry* EventDispatcher::find(std::string_view type, const Trackable* owner,
                                                    const std::string& key) const {
  for (auto& e : entries_)
    if (e.owner == owner && e.type == type && e.key == key && e.alive()) return &e;
  return nullptr;
}

void EventDispatcher::erase(std::size_t index) {
  // Scope and token are copied out first because erasing destroys the entry that holds them.
  auto scope = entries_[index].scope.lock();
  Scope::Token token = entries_[index].token;
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
  if (scope) scope->forget(token);
}

void EventDispatcher::remove(std::string_view type, const Trackable* owner,
                             const std::string& key) {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].owner == owner && entries_[i].type == type && entries_[i].key == key) {
      erase(i);
      return;
    }
}

void EventDispatcher::off(ListenerId id) {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].id == id) {
      erase(i);
      return;
    }
}

void EventDispatcher::offAll(const Trackable* owner) {
  // Walking backwards keeps the indices still to be visited valid after an erase.
  for (std::size_t i = entries_.size(); i-- > 0;)
    if (entries_[i].owner == owner) erase(i);
}

void EventDispatcher::prune() {
  for (std::size_t i = entries_.size(); i-- > 0;)
    if (!entries_[i].alive()) erase(i);
}

bool EventDispatcher::hasListener(std::string_view type) const {
  for (auto& e : entries_)
    if (e.type == type && e.alive()) return true;
  return false;
}

void EventDispatcher::deliver(Event& e) {
  struct Due {
    ListenerId id;
    // Sharing the handler keeps it alive while it runs, even if it removes its own entry.
    std::shared_ptr<Handler> fn;
  };
  std::vector<Due> due;
  for (auto& en : entries_)
    if (en.type == e.type() && en.alive()) due.push_back({en.id, en.fn});
  for (auto& d : due) {
    if (e.immediateStopped()) break;
    bool still = false;
    // Looks the id up again before each call: if the first listener removes the second, the second
    // is skipped.
    for (auto& en : entries_)
      if (en.id == d.id) {
        still = en.alive();
        break;
      }
    if (!still) continue;
    runGuarded([&] { (*d.fn)(e); });
  }
}

void EventDispatcher::dispatchEvent(Event& e) {
  e.sender_ = this;
  deliver(e);
}

void EventDispatcher::dispatchEvent(std::string_view type, bool bubbles) {
  Event e(type, bubbles);
  // This call is virtual, so a display object's override handles bubbling.
  dispatchEvent(e);
}

}  // namespace lectern::rt
