#pragma once
// The tab strip: its children are the tabs, in strip order, three of them in view at a time in
// slots 157.25 units apart from the first visible one, `index`. Tabs come and go through
// addTab and removeTab, which stand for the container's own addition and removal of a child.
#include <memory>
#include <vector>

#include "runtime/module/module_clip.h"
#include "whiteboard/tap_class.h"

namespace lectern::whiteboard {

class tapContainerClass : public rt::ModuleClip {
 public:
  static constexpr double kSlotWidth = 157.25;
  static constexpr int kSlots = 3;

  explicit tapContainerClass(const rt::ClassArgs& args);

  int index() const { return _index; }
  void setIndex(int index) { _index = index; }

  std::vector<tapClass*> tabs() const;
  int tabCount() const { return static_cast<int>(tabs().size()); }
  tapClass* tabAt(int position) const;

  // Puts every tab in its slot (or hides it) after clamping `index` to the tabs there are.
  void resortChild();
  // A new tab of the module's library, in its normal look (null when the library has none).
  std::shared_ptr<tapClass> newTab() const;
  // Adds the tab at the end, names it by the new tab count, selects it and brings it into view.
  std::shared_ptr<tapClass> addTab(std::shared_ptr<tapClass> tab);
  // Adds the tab at the end and nothing more: the tabs of a record, which are named, selected
  // and laid out once they are all there.
  void appendTab(std::shared_ptr<tapClass> tab);
  // Closes the tab and selects its right-hand neighbour (or the new last tab); the last tab
  // left is never closed.
  std::shared_ptr<tapClass> removeTab(tapClass* tab);

 private:
  int _index = 0;
};

}  // namespace lectern::whiteboard
