/*
 * Wires a page's named children to the shell while the page is on the stage. Being added runs
 * init, which attaches the mouse handlers and may fetch the version label; being removed detaches
 * them again. A press goes through routePress to one of three shell calls, while hovering only
 * changes the clip's frame and plays a sound. The form option, fixed at construction, decides
 * which names count as navigation, how presses are routed and whether the label is served.
 */
#include "shell/page.h"

#include <string>

#include "runtime/core/log.h"
#include "runtime/core/loop.h"
#include "runtime/display/simple_button.h"
#include "runtime/display/text_field.h"
#include "runtime/media/sound.h"
#include "shell/bytes_content.h"
#include "shell/resolve_path.h"
#include "shell/shell_api.h"
#include "shell/version_label.h"

namespace lectern::shell {
namespace {

using rt::Event;

// Does the child already listen for `type` on its own?
bool listensAlready(const rt::DisplayObject& child, std::string_view type) {
  return child.hasListener(type);
}

}  // namespace

LECTERN_MODULE_CLASS("book", "Page", Page);

Page::Page(const rt::ClassArgs& args) : rt::ModuleClip(args) {
  auto option = args.options.find("form");
  auto form =
      parsePageForm(option == args.options.end() ? std::nullopt
                                                 : std::optional<std::string_view>(option->second));
  if (form)
    form_ = *form;
  else
    rt::log("Error : 頁面的 form 選項 " + option->second + " 不是 A、B 或 C,以 A 執行。");
  // Stays registered, so a page put back on the stage runs init again; the removal listener, by
  // contrast, is added by init and taken off by removeSwf, one pair per stay.
  on(Event::kAddedToStage, this, &Page::onAddedToStage);
}

void Page::onAddedToStage() {
  init();
}

void Page::onRemovedFromStage() {
  removeSwf();
}

void Page::init() {
  rt::log("啟動Page功能");
  setBtn();
  on(Event::kRemovedFromStage, this, &Page::onRemovedFromStage);
}

void Page::removeSwf() {
  off(Event::kRemovedFromStage, this, &Page::onRemovedFromStage);
  removeBtn();
}

bool Page::isNavigationChild(const rt::DisplayObject& child) const {
  return isNavigationName(child.name(), form_);
}

void Page::setBtn() {
  for (int i = numChildren() - 1; i >= 0; --i) {
    std::shared_ptr<rt::DisplayObject> child = childAt(i);
    if (!child) continue;
    if (isNavigationChild(*child)) {
      if (auto* clip = dynamic_cast<rt::MovieClip*>(child.get())) {
        rt::log(clip->name());
        // Frame 1 is the resting look and frame 2 the hover look; mouseHandler switches between
        // them.
        clip->gotoAndStop(1);
        clip->setHandCursor(true);
        clip->setMouseChildren(false);
      }
      // A child that already has a listener for the event type keeps it and does not get the
      // page's, so one press is not handled twice. Each type is tested by itself: a child with its
      // own press handler can still get the hover look.
      if (!listensAlready(*child, Event::kMouseDown))
        child->on(Event::kMouseDown, this, &Page::mouseHandler);
      if (!listensAlready(*child, Event::kMouseOver))
        child->on(Event::kMouseOver, this, &Page::mouseHandler);
    }
    if (child->name() == "versionTxt" && servesVersionLabel(form_)) searchVersion();
  }
}

void Page::removeBtn() {
  for (int i = numChildren() - 1; i >= 0; --i) {
    std::shared_ptr<rt::DisplayObject> child = childAt(i);
    // The same name test as in setBtn, so both passes pick the same children as long as their
    // names do not change in between.
    if (!child || !isNavigationChild(*child)) continue;
    child->off(Event::kMouseDown, this, &Page::mouseHandler);
    child->off(Event::kMouseOver, this, &Page::mouseHandler);
  }
}

void Page::mouseHandler(rt::Event& e) {
  rt::DisplayObject* button = e.currentTarget();
  if (!button) return;
  if (e.type() == Event::kMouseDown) {
    // A copy, so the name stays valid through the shell call whatever that call does to the
    // button.
    const std::string name = button->name();
    rt::log(name);
    ShellApi* shell = shellOf(*this);
    if (!shell) return;  // a page module shown by itself only logs its presses
    switch (routePress(name, form_)) {
      case PressRoute::ExitAll:
        shell->exitALL();
        break;
      case PressRoute::OpenPdf:
        shell->openPDF();
        break;
      case PressRoute::ChangePage:
        shell->changePage(name);
        break;
    }
  } else if (e.type() == Event::kMouseOver) {
    if (auto* clip = dynamic_cast<rt::MovieClip*>(button)) {
      // Listens for the mouse leaving only while it is over the clip; the kMouseOut branch takes
      // this listener off again.
      clip->on(Event::kMouseOut, this, &Page::mouseHandler);
      clip->gotoAndStop(2);
    }
    // The look is set first, so a library without the sound still shows it.
    playLibrarySound("sound_btn");
  } else if (e.type() == Event::kMouseOut) {
    if (auto* clip = dynamic_cast<rt::MovieClip*>(button)) {
      clip->off(Event::kMouseOut, this, &Page::mouseHandler);
      clip->gotoAndStop(1);
    }
  }
}

bool Page::playLibrarySound(std::string_view linkage) {
  if (!library() || !library()->has(linkage, rt::SymbolKind::Sound)) {
    rt::log("Error : 元件庫沒有 " + std::string(linkage) + " 元件,取消播放。");
    return false;
  }
  auto data = library()->sound(linkage);
  if (!data) return false;  // a program without a sound decoder stays silent
  return rt::Sound(std::move(data), ownerScope().get()).play() != nullptr;
}

void Page::searchVersion() {
  const std::filesystem::path file = versionFile(ResolvePath::applicationFolder());
  if (form_ == PageForm::B) rt::log(fileUrl(file));
  // No error string is passed, so a file refused for its size is logged by the read itself; other
  // failures pass silently.
  auto bytes = bytesContent::read(file);
  if (!bytes) return;  // the label keeps the text of the art
  std::string text(bytes->begin(), bytes->end());
  // The posted task holds a bare this and may run after the page is gone. The weak token does not
  // keep the page alive; it only lets the task find out before touching it.
  std::weak_ptr<const void> life = lifeToken();
  rt::Loop::current().post(
      [this, life, text = std::move(text)] {
        if (!life.expired()) onVersionComplete(text);
      },
      ownerScope().get());
}

void Page::onVersionComplete(std::string_view xmlText) {
  auto label = versionLabel(xmlText);
  // Text that yields no label leaves the field as it was, just like a failed read.
  if (!label) return;
  if (auto field = childAs<rt::TextField>("versionTxt")) field->setText(*label);
}

}  // namespace lectern::shell
