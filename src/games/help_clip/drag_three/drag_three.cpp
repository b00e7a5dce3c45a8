/*
 * Lets three items be dragged onto the targets that share their last digit, and shows the win clip
 * once none is left loose. setUpControls records the item positions as homes before anything
 * moves; setUpGame, run whenever the help clip ends, puts the items back there. A press inside the
 * root picks up one item and a release on the stage settles it. An item's mouseEnabled flag
 * doubles as its state: on means loose, off means held or placed.
 */
#include "games/help_clip/drag_three/drag_three.h"

#include <string>

#include "games/help_clip/help_mc.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"
#include "runtime/media/sound_system.h"

namespace lectern::games {

LECTERN_MODULE_CLASS("game.dragThree", "main", DragThree);
LECTERN_MODULE_CLASS("game.dragThree", "helpmc", HelpMc);

using rt::Event;

namespace {

constexpr const char* kItems[] = {"a1", "a2", "a3"};
constexpr const char* kTargets[] = {"b1", "b2", "b3"};

bool isItemName(const std::string& name) {
  return name.size() == 2 && name[0] == 'a';
}

// The home slot of an item by its name's last character ("a2" -> 1), or -1.
int homeIndexOf(const std::string& name) {
  if (name.empty()) return -1;
  const int i = name.back() - '1';
  return i >= 0 && i < 3 ? i : -1;
}

}  // namespace

DragThree::DragThree(const rt::ClassArgs& args) : HelpClipGame(args, Form{}) {}

void DragThree::setUpControls() {
  for (const char* name : {"rightsound", "wrongsound"})
    if (auto c = control(name)) c->stop();
  for (int i = 0; i < 3; ++i)
    if (auto item = control<rt::DisplayObject>(kItems[i])) home_.at(i) = {item->x(), item->y()};
  on(Event::kMouseDown, this, &DragThree::onPress);
  if (auto s = startStage()) s->on(Event::kMouseUp, this, &DragThree::onRelease);
}

void DragThree::setUpGame() {
  for (int i = 0; i < 3; ++i) {
    if (auto item = control<rt::Container>(kItems[i])) {
      // With its children deaf to the mouse, the item itself is the event target, so the name
      // tests in onPress and onRelease see "a1" or "b1" and not a part of the art.
      item->setMouseChildren(false);
      item->setMouseEnabled(true);
      item->setX(home_.at(i).x);
      item->setY(home_.at(i).y);
    }
    if (auto target = control<rt::Container>(kTargets[i])) {
      target->setMouseChildren(false);
      target->setMouseEnabled(true);
    }
  }
  condition_ = "play";
  if (auto c = control("regame_mc")) c->setVisible(false);
}

void DragThree::onPress(Event& e) {
  // One item at a time: a second press is ignored until onRelease clears mytarget_.
  if (!mytarget_.expired()) return;
  rt::DisplayObject* pressed = e.target();
  if (!pressed || !isItemName(pressed->name())) return;
  std::shared_ptr<rt::DisplayObject> item = pressed->self();
  if (!item) return;
  mytarget_ = item;
  if (rt::Container* holder = item->parent()) {
    const rt::Point at = holder->pointer();
    item->setX(at.x);
    item->setY(at.y);
  }
  item->startDrag(true);
  // Mouse off, so that the release event names the target beneath the pointer and not the dragged
  // item.
  item->setMouseEnabled(false);
}

void DragThree::onRelease(Event& e) {
  std::shared_ptr<rt::DisplayObject> item = mytarget_.lock();
  if (!item) return;
  rt::DisplayObject* target = e.target();
  const std::string& itemName = item->name();
  const std::string targetName = target ? target->name() : std::string();
  // The last characters must agree: "a2" settles on "b2", while "a2" dropped on "b3" or on an
  // unnamed object goes home.
  if (!targetName.empty() && targetName[0] == 'b' && targetName.back() == itemName.back()) {
    item->setX(target->x());
    item->setY(target->y());
    // The item just dropped is already mouse-disabled, so it counts as placed here; an item still
    // enabled keeps the round open.
    bool allPlaced = true;
    for (const char* name : kItems) {
      auto other = childAs<rt::DisplayObject>(name);
      if (other && other->mouseEnabled()) allPlaced = false;
    }
    if (allPlaced) endGame();
    if (auto c = control("rightsound")) c->gotoAndPlay(2);
  } else {
    const int home = homeIndexOf(itemName);
    if (home >= 0) {
      item->setX(home_.at(home).x);
      item->setY(home_.at(home).y);
    }
    item->setMouseEnabled(true);
    if (auto c = control("wrongsound")) c->gotoAndPlay(2);
  }
  item->stopDrag();
  mytarget_.reset();
}

void DragThree::endGame() {
  condition_ = "stop";
  if (auto c = control("regame_mc")) c->setVisible(true);
  if (auto c = control("you_win")) c->gotoAndPlay(2);
}

void DragThree::cleanUp() {
  removeFocusListeners();
  if (rt::SoundSystem::hasCurrent()) rt::SoundSystem::current().stopAll();
  removeOwnListeners();
  off(Event::kMouseDown, this, &DragThree::onPress);
  if (auto s = startStage()) s->off(Event::kMouseUp, this, &DragThree::onRelease);
  bgMusic().forgetCompletion();
}

}  // namespace lectern::games
