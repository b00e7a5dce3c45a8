/*
 * Runs one tab: its two looks, its note text and the renaming of its label in place. A press
 * selects the tab, and only on a tab already selected does it reach the label or the close button.
 * selected(true) puts the former tab back to normal, records this one in nowTap and has the text
 * area show its note. A rename starts in _down and ends in _focusOut, by way of finishRename() or
 * a plain loss of focus.
 */
#include "whiteboard/tap_class.h"

#include "runtime/core/log.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_input_keys.h"
#include "shell/teaching_record.h"
#include "whiteboard/main_text_class.h"
#include "whiteboard/tap_container_class.h"

namespace lectern::whiteboard {
namespace {

// Label and close button heights in each look: the selected tab's sit 6 units lower.
constexpr double kLabelYSelected = 28.45, kButtonYSelected = 27.75;
constexpr double kLabelYNormal = 22.45, kButtonYNormal = 21.75;

rt::DropShadowFilter tabShadow() {
  rt::DropShadowFilter s;
  s.distance = 1;
  s.angle = 45;
  s.color = 0x000000;
  s.alpha = 1;
  s.blurX = 5;
  s.blurY = 5;
  s.strength = 0.65;
  return s;
}

}  // namespace

ClassWide<tapClass> tapClass::nowTap;

tapClass::tapClass(const rt::ClassArgs& args) : ModuleClip(args) {
  nameTxt_ = childAs<rt::TextField>("name_txt");
  inputTxt_ = childAs<rt::TextField>("input_txt");
  clsBtn_ = childByName("cls_btn");
  // Construction goes on without the parts, which is why later methods test the pointers.
  if (!nameTxt_ || !inputTxt_ || !clsBtn_)
    rt::log("Error : tapClass needs name_txt, input_txt and cls_btn");
  _init();
}

void tapClass::_init() {
  gotoAndStop(1);
  if (inputTxt_) inputTxt_->setVisible(false);
  textContent.clear();
  setFilters({tabShadow()});
  on(rt::Event::kMouseDown, this, &tapClass::_down);
}

std::string tapClass::label() const {
  return nameTxt_ ? nameTxt_->text() : std::string();
}

std::string tapClass::pendingName() const {
  return renaming() ? inputTxt_->text() : label();
}

void tapClass::setLabel(const std::string& title) {
  if (nameTxt_) nameTxt_->setText(title);
}

// Does not touch the text area; a new note appears there only once selected(true) shows it.
void tapClass::setContent(const std::string& title, const std::string& content) {
  setLabel(title);
  if (inputTxt_) inputTxt_->setText(title);
  textContent = content;
}

void tapClass::_down(rt::Event& e) {
  // Frame 2 is the selected look. On a tab in frame 1 a press on the label only selects; the next
  // press there starts the rename.
  if (currentFrame() == 2) {
    rt::DisplayObject* part = e.target();
    if (nameTxt_ && part == nameTxt_.get() && inputTxt_) {
      inputTxt_->setText(nameTxt_->text());
      inputTxt_->setVisible(true);
      nameTxt_->setVisible(false);
      if (rt::Stage* s = stage()) s->setFocus(inputTxt_.get());
      inputTxt_->setSelection(0, static_cast<int>(inputTxt_->text().size()));
      // This listener also marks the rename as open: renaming() looks for it instead of a separate
      // flag.
      inputTxt_->on(rt::Event::kFocusOut, this, &tapClass::_focusOut);
      inputTxt_->on(rt::Event::kKeyDown, this, &tapClass::_renameKey);
    } else if (clsBtn_ && part == clsBtn_.get()) {
      if (auto* strip = dynamic_cast<tapContainerClass*>(parent())) strip->removeTab(this);
      // Falling through to selected(true) would make the removed tab the current one again.
      return;
    }
  }
  selected(true);
}

bool tapClass::renaming() const {
  return inputTxt_ && inputTxt_->hasListener(rt::Event::kFocusOut, this, &tapClass::_focusOut);
}

void tapClass::finishRename() {
  if (!renaming()) return;
  rt::Stage* s = stage();
  // Exactly one path runs _focusOut: dropping the focus triggers it through the listener, and a
  // field without focus needs the direct call.
  if (s && s->focus() == inputTxt_.get()) {
    s->setFocus(nullptr);  // the focus loss ends the rename
  } else {
    _focusOut();
  }
}

void tapClass::_renameKey(rt::Event& e) {
  // Return ends the rename, unless it is the input method's while it composes.
  bool enter = e.keyCode == rt::keys::kReturn || e.keyCode == rt::keys::kKeypadEnter;
  if (enter && inputTxt_->composition().empty()) finishRename();
}

void tapClass::_focusOut() {
  // Removed first, so renaming() is false from here on and a further focus loss does not end the
  // rename twice.
  inputTxt_->off(rt::Event::kFocusOut, this, &tapClass::_focusOut);
  inputTxt_->off(rt::Event::kKeyDown, this, &tapClass::_renameKey);
  // No longer a name than a record reads back.
  nameTxt_->setText(std::string(shell::utf8Prefix(inputTxt_->text(), shell::kMostNameBytes)));
  inputTxt_->setVisible(false);
  nameTxt_->setVisible(true);
}

void tapClass::selected(bool on) {
  if (on) {
    // The old tab may be this very one, as after a press on the selected tab; it is reset here and
    // then set again below, so this has to come first.
    if (tapClass* old = nowTap.get()) old->selected(false);
    if (nameTxt_) nameTxt_->setY(kLabelYSelected);
    if (inputTxt_) inputTxt_->setY(kLabelYSelected);
    if (clsBtn_) clsBtn_->setY(kButtonYSelected);
    gotoAndStop(2);
    // Set before showNote, because the text area's listeners write into nowTap; otherwise this
    // note could be stored in the former tab.
    nowTap.set(this);
    if (mainTextClass* text = mainTextClass::instance.get()) text->showNote(textContent);
  } else {
    if (nameTxt_) nameTxt_->setY(kLabelYNormal);
    if (inputTxt_) inputTxt_->setY(kLabelYNormal);
    if (clsBtn_) clsBtn_->setY(kButtonYNormal);
    gotoAndStop(1);
  }
}

}  // namespace lectern::whiteboard
