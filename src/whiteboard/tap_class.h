#pragma once
// One note tab: a clip whose frame 1 is the normal look and frame 2 the selected look, with its
// label `name_txt` (the tab's name), the rename field `input_txt` shown in the label's place
// while a rename lasts, and the close button `cls_btn`. The tab keeps its note.
//
// A press on a tab selects it; on the selected tab a press on the label starts a rename and a
// press on the close button closes it. The rename ends when the rename field loses the focus;
// Return moves the focus away.
#include <memory>
#include <string>

#include "runtime/display/text_field.h"
#include "runtime/module/module_clip.h"
#include "whiteboard/class_wide.h"

namespace lectern::whiteboard {

class tapClass : public rt::ModuleClip {
 public:
  explicit tapClass(const rt::ClassArgs& args);

  // The selected tab (none until the strip selects its first tab).
  static ClassWide<tapClass> nowTap;

  // The tab's note.
  std::string textContent;

  // The tab's name: the label's text.
  std::string label() const;
  // The name the tab has once a rename in progress ends: the rename field's text meanwhile.
  std::string pendingName() const;
  void setLabel(const std::string& title);

  void selected(bool on);
  // The label and the rename field take `title`, the note `content`; the text area stays.
  void setContent(const std::string& title, const std::string& content);

  bool renaming() const;
  // Ends a rename in progress as a focus loss would, keeping the typed name.
  void finishRename();

 private:
  void _init();
  void _down(rt::Event& e);
  void _renameKey(rt::Event& e);
  void _focusOut();

  std::shared_ptr<rt::TextField> nameTxt_;
  std::shared_ptr<rt::TextField> inputTxt_;
  std::shared_ptr<rt::DisplayObject> clsBtn_;
};

}  // namespace lectern::whiteboard
