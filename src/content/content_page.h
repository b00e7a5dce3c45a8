#pragma once
// ContentPage, the document class of every content page. On top of its navigation buttons it
// reads two hidden text fields of its art: `loadTxt`, the load item (what the activity loads),
// and `attributeTxt`, the activity kind. The kind names, through the dispatch table, the one
// activity controller that the page builds, starts and holds until it leaves the stage. The
// page pauses and resumes that controller on focus changes when its class is on the pause list,
// forwards the tool hand-over to it, and tears it down first when it leaves.
//
// The module's options: "form" as every page ("A", "B", "C"); "dispatch" ("1", "2", "3";
// absent gives 3), the rows of the table the page knows; and "cleanup" = "older" for the one
// older game-host page, whose clean-up only ends its controller, shows the pointer and runs the
// base clean-up (its focus watch ends with the page, its game host stops the sounds itself).
#include <memory>
#include <string>
#include <string_view>

#include "content/activity_controller.h"
#include "content/controller_registry.h"
#include "content/dispatch_form.h"
#include "content/dispatch_table.h"
#include "content/focus_watch.h"
#include "shell/page.h"

namespace lectern::content {

class ContentPage : public shell::Page {
 public:
  explicit ContentPage(const rt::ClassArgs& args);
  ~ContentPage() override;

  DispatchForm dispatchForm() const { return dispatchForm_; }

  // The load item: the text of `loadTxt`, written by the start-up. Empty before it and on a
  // page without `loadTxt`, so that what reads it (the paging rule) works on an empty item.
  const std::string& loadItem() const { return loadItem_; }
  void setLoadItem(std::string item) { loadItem_ = std::move(item); }
  const std::string& attribute() const { return attribute_; }

  // The controller held (null when none) and the class it was built as.
  ActivityController* controller() const { return nowPage_.get(); }
  const std::string& controllerClass() const { return nowPageClass_; }
  const FocusWatch& focusWatch() const { return focus_; }

  void init() override;
  void removeSwf() override;
  void specialOne() override;
  void specialTwo() override;

 private:
  void dispatch(const DispatchRow& row);
  // Builds the row's class with this page and holds it; null (logged) when the class is not
  // built into the program.
  const ControllerClass* build(const DispatchRow& row);
  void start(const ControllerClass& cls, const StartArgument& argument);
  void handleDeactivate();
  void handleActivate();
  // Registers and unregisters the two handlers as the watch's state says.
  void followFocusWatch();
  PausesMusic* pausedTarget() const;

  DispatchForm dispatchForm_ = DispatchForm::Third;
  bool olderCleanUp_ = false;
  std::string loadItem_;
  std::string attribute_;
  std::unique_ptr<ActivityController> nowPage_;
  std::string nowPageClass_;
  FocusWatch focus_;
  // The stage whose application notices the watch listens to.
  std::weak_ptr<rt::DisplayObject> watchedStage_;
};

}  // namespace lectern::content
