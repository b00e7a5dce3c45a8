#pragma once
// The base class of every page's root. When the page comes onto the stage it walks its direct
// children and turns every one whose instance name is a navigation name into a navigation
// button: a press hands the name to the shell (or exits, or opens the chapter PDF), clip buttons
// show frame 2 under the pointer, and every button plays `sound_btn` when the pointer comes
// over it. A `versionTxt` field shows the version from version.xml (forms A and B). When the
// page leaves the stage its buttons are unhooked.
#include <memory>
#include <string_view>

#include "runtime/module/module_clip.h"
#include "shell/page_form.h"

namespace lectern::shell {

class Page : public rt::ModuleClip {
 public:
  // The form comes from the module's "form" option ("A", "B" or "C"; A when absent).
  explicit Page(const rt::ClassArgs& args);

  PageForm form() const { return form_; }

  // Start-up, run when the page is placed on the stage. Subclasses call it first.
  virtual void init();
  // Clean-up, run when the page leaves the stage. Subclasses call it last.
  virtual void removeSwf();
  // Tool hand-over after a page change of kind 1 or 2; nothing on a plain page.
  virtual void specialOne() {}
  virtual void specialTwo() {}

  // Forms A and B: reads version.xml from the application folder; the label is set on a
  // later turn, as a background load would complete.
  void searchVersion();
  void onVersionComplete(std::string_view xmlText);

 protected:
  // Plays a sound of the module's library once; a missing one is logged and skipped.
  virtual bool playLibrarySound(std::string_view linkage);

 private:
  void onAddedToStage();
  void onRemovedFromStage();
  void setBtn();
  void removeBtn();
  void mouseHandler(rt::Event& e);
  bool isNavigationChild(const rt::DisplayObject& child) const;

  PageForm form_ = PageForm::A;
};

}  // namespace lectern::shell
