/*
 * Holds the tabs as children and shows a window of three that starts at _index. The tab list is
 * rebuilt from the children on each call, so a position holds only until a tab is added or
 * removed. Adding and removing select a tab and then lay the strip out through resortChild, while
 * appendTab leaves both to its caller.
 */
#include "whiteboard/tap_container_class.h"

#include <string>

#include "runtime/core/log.h"

namespace lectern::whiteboard {

tapContainerClass::tapContainerClass(const rt::ClassArgs& args) : ModuleClip(args) {
  _index = 0;
  auto all = tabs();
  if (!all.empty()) all.front()->selected(true);
  for (std::size_t p = 0; p < all.size(); ++p) all[p]->setLabel(std::to_string(p + 1));
}

std::vector<tapClass*> tapContainerClass::tabs() const {
  std::vector<tapClass*> out;
  for (const auto& child : children())
    if (auto* tab = dynamic_cast<tapClass*>(child.get())) out.push_back(tab);
  return out;
}

tapClass* tapContainerClass::tabAt(int position) const {
  auto all = tabs();
  if (position < 0 || position >= static_cast<int>(all.size())) return nullptr;
  return all[static_cast<std::size_t>(position)];
}

void tapContainerClass::resortChild() {
  auto all = tabs();
  int count = static_cast<int>(all.size());
  // Keeps the window full: with 5 tabs and _index 4 only one would show, so _index drops to 2.
  if (count - _index < kSlots) _index = count > kSlots ? count - kSlots : 0;
  for (int p = 0; p < count; ++p) {
    tapClass* tab = all[static_cast<std::size_t>(p)];
    int slot = p - _index;
    tab->setVisible(true);
    tab->setX(slot * kSlotWidth);
    if (slot < 0 || slot > kSlots - 1) tab->setVisible(false);
  }
}

std::shared_ptr<tapClass> tapContainerClass::newTab() const {
  std::shared_ptr<rt::MovieClip> clip = library() ? library()->createClip("tapClass") : nullptr;
  auto tab = std::dynamic_pointer_cast<tapClass>(clip);
  if (!tab) rt::log("Error : 元件庫沒有 tapClass 元件,無法黏貼");
  return tab;
}

std::shared_ptr<tapClass> tapContainerClass::addTab(std::shared_ptr<tapClass> tab) {
  if (!tab) return tab;
  addChild(tab);
  int count = tabCount();
  tab->setLabel(std::to_string(count));
  tab->selected(true);
  // resortChild only lowers _index, so a fourth or later tab needs this to come into view: 5 tabs
  // give 2.
  if ((count - 1) * kSlotWidth > (kSlots - 1) * kSlotWidth) _index = count - kSlots;
  resortChild();
  return tab;
}

void tapContainerClass::appendTab(std::shared_ptr<tapClass> tab) {
  if (tab) addChild(tab);
}

std::shared_ptr<tapClass> tapContainerClass::removeTab(tapClass* tab) {
  if (!tab || tab->parent() != this) return nullptr;
  // Keeps the tab alive past removeChild; it is also returned when the only tab stays, so non-null
  // does not prove a removal.
  auto keep = std::static_pointer_cast<tapClass>(tab->self());
  auto all = tabs();
  int count = static_cast<int>(all.size());
  if (count <= 1) return keep;
  int p = static_cast<int>(std::find(all.begin(), all.end(), tab) - all.begin());
  removeChild(tab);
  // count predates the removal: closing position 3 of 4 selects 2, closing 1 selects the tab that
  // moved into 1.
  if (p > count - 2) p = count - 2;
  if (tapClass* next = tabAt(p)) next->selected(true);
  resortChild();
  return keep;
}

}  // namespace lectern::whiteboard
