/*
 * Connects the two paging buttons to the paging rule, which gets the load item as it stands at the
 * press.
 */
#include "content/btn_only.h"

#include "content/content_page.h"
#include "content/controller_registry.h"
#include "content/paging_rule.h"

namespace lectern::content {

LECTERN_ACTIVITY_CONTROLLER("btnOnly", btnOnly);

void btnOnly::init() {
  for (const char* name : {"btn_up", "btn_down"})
    if (auto button = nowThis_.childByName(name))
      button->on(rt::Event::kMouseDown, this, &btnOnly::onBtnDown);
}

void btnOnly::onBtnDown(rt::Event& e) {
  rt::DisplayObject* pressed = e.currentTarget();
  if (!pressed) return;
  // The name of the button that carries the listener decides the direction; an unrecognised name
  // does nothing.
  if (auto button = pagingButtonOf(pressed->name()))
    runPagingRule(nowThis_, nowThis_.loadItem(), *button, kPagingKindZero, 0);
}

}  // namespace lectern::content
