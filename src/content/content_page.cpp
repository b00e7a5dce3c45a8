/*
 * Turns the two text fields of a page into one running activity and ties that activity's life to
 * the page's. The start-up reads the load item, then looks up the kind's row, and the row's start
 * rule decides which files are resolved and which argument the controller gets. Failures in
 * building, starting or ending a controller are logged and don't stop the page. The focus watch
 * holds the state that decides which application notices are listened to, and followFocusWatch
 * must run after each change to it.
 */
#include "content/content_page.h"

#include <exception>

#include "content/pause_list.h"
#include "content/photo_rule.h"
#include "content/two_file_rule.h"
#include "runtime/core/log.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"
#include "runtime/media/sound_system.h"
#include "shell/resolve_path.h"

namespace lectern::content {
namespace {

using rt::Event;
using shell::ResolvePath;

// A name the path rules refuse (it would leave its folder) becomes a location no read can
// open, so that the controller reports it as media it cannot read.
std::filesystem::path orUnreadable(std::optional<std::filesystem::path> file) {
  return file ? std::move(*file) : std::filesystem::path();
}

// An absent second name leaves files.second unset, while a refused one gives an empty path, so the
// player can tell the two apart.
PlayerFiles twoFiles(std::string_view loadItem, bool movie) {
  TwoFileNames names = splitTwoFiles(loadItem);
  auto resolve = [movie](std::string_view n) {
    return orUnreadable(movie ? ResolvePath::resolveMovie(n) : ResolvePath::resolveSwf(n));
  };
  PlayerFiles files{resolve(names.first), std::nullopt};
  if (names.second) files.second = resolve(*names.second);
  return files;
}

rt::Stage* asStage(const std::shared_ptr<rt::DisplayObject>& object) {
  return dynamic_cast<rt::Stage*>(object.get());
}

}  // namespace

LECTERN_MODULE_CLASS("book", "ContentPage", ContentPage);

ContentPage::ContentPage(const rt::ClassArgs& args) : shell::Page(args) {
  const std::string option = this->option("dispatch");
  // An absent option parses as the third form, so just an unknown text is logged; dispatchForm_
  // then keeps its default.
  if (auto form = parseDispatchForm(option))
    dispatchForm_ = *form;
  else
    rt::log("Error : 內容頁的 dispatch 選項 " + option + " 不是 1、2 或 3,以 3 執行。");
  olderCleanUp_ = this->option("cleanup") == "older";
}

ContentPage::~ContentPage() = default;

void ContentPage::init() {
  shell::Page::init();
  // Read before attributeTxt, because the dispatch started there already uses loadItem_.
  if (auto field = childAs<rt::TextField>("loadTxt")) {
    field->setVisible(false);
    loadItem_ = field->text();
    if (loadItem_.empty()) rt::log("未填入載入檔名");
  }
  if (auto field = childAs<rt::TextField>("attributeTxt")) {
    field->setVisible(false);
    attribute_ = field->text();
    if (attribute_.empty()) rt::log("未設定內容屬性或是不需要加載特殊設定");
    // A kind without a row in this form starts no controller; the focus watch below starts all the
    // same.
    if (const DispatchRow* row = findDispatchRow(attribute_, dispatchForm_)) dispatch(*row);
  }
  focus_.start();
  followFocusWatch();
}

void ContentPage::dispatch(const DispatchRow& row) {
  if (!row.logLine.empty()) rt::log(std::string(row.logLine));
  switch (row.start) {
    case StartRule::None:
      if (const ControllerClass* cls = build(row)) start(*cls, NoStartArgument{});
      break;
    case StartRule::TwoFileSwf:
    case StartRule::TwoFileMovie:
      // The player exists before its files are resolved.
      if (const ControllerClass* cls = build(row))
        start(*cls, twoFiles(loadItem_, row.start == StartRule::TwoFileMovie));
      break;
    case StartRule::GameFile: {
      // Resolved ahead of the build, so the path is logged even when the controller class is not
      // registered.
      std::filesystem::path file = orUnreadable(ResolvePath::resolveGame(loadItem_));
      rt::log("path:" + shell::fileUrl(file));
      if (const ControllerClass* cls = build(row)) start(*cls, MediaFile{std::move(file)});
      break;
    }
    case StartRule::PhotoFile: {
      std::filesystem::path file = orUnreadable(photoFolderFor(loadItem_) == PhotoFolder::Swf
                                                    ? ResolvePath::resolveSwf(loadItem_)
                                                    : ResolvePath::resolveMovie(loadItem_));
      if (const ControllerClass* cls = build(row)) start(*cls, MediaFile{std::move(file)});
      break;
    }
    case StartRule::LoadItemText:
      if (const ControllerClass* cls = build(row)) start(*cls, LoadItemText{loadItem_});
      break;
  }
}

// Returns null when the class is not registered, its constructor throws or its builder gives
// nothing. The class name is stored just on success, so it matches the controller held. The
// returned entry belongs to the registry.
const ControllerClass* ContentPage::build(const DispatchRow& row) {
  const ControllerClass* cls = ControllerRegistry::global().find(row.controllerClass);
  if (!cls) {
    rt::log("Error : 活動 " + std::string(row.kind) + " 的控制器 " +
            std::string(row.controllerClass) + " 尚未建置,頁面不啟動活動。");
    return nullptr;
  }
  try {
    nowPage_ = cls->build(*this);
  } catch (const std::exception& e) {
    rt::log("Error : 建立 " + std::string(row.controllerClass) + " 失敗: " + e.what());
  } catch (...) {
    rt::log("Error : 建立 " + std::string(row.controllerClass) + " 失敗");
  }
  if (!nowPage_) return nullptr;
  nowPageClass_ = row.controllerClass;
  return cls;
}

void ContentPage::start(const ControllerClass& cls, const StartArgument& argument) {
  // A start call that fails leaves the controller without its medium; the page's start-up, the
  // shell's completion step and the program go on.
  try {
    // False means the class has no init for this argument. The controller is kept even so, and
    // also after an exception, so removeSwf still ends it.
    if (!cls.start(*nowPage_, argument))
      rt::log("Error : " + nowPageClass_ + " 沒有此活動的 init。");
  } catch (const std::exception& e) {
    rt::log("Error : " + nowPageClass_ + " 啟動失敗: " + e.what());
  } catch (...) {
    rt::log("Error : " + nowPageClass_ + " 啟動失敗");
  }
}

// Both conditions count: the class must be on the pause list and must offer PausesMusic.
PausesMusic* ContentPage::pausedTarget() const {
  if (!nowPage_ || !onPauseList(nowPageClass_)) return nullptr;
  return dynamic_cast<PausesMusic*>(nowPage_.get());
}

void ContentPage::handleDeactivate() {
  // A loss the watch does not accept ends here, so stopMusic() is not called for it.
  if (!focus_.loss()) return;
  followFocusWatch();
  if (PausesMusic* target = pausedTarget()) target->stopMusic();
}

void ContentPage::handleActivate() {
  if (!focus_.focusReturn()) return;
  followFocusWatch();
  if (PausesMusic* target = pausedTarget()) target->continueMusic();
}

// Brings the two registrations in line with the watch. The stage is remembered on first need, so
// the handlers can be taken off the same application even if stage() has since become null. The
// weak pointer keeps no stage alive.
void ContentPage::followFocusWatch() {
  if (focus_.hearsLoss() && watchedStage_.expired() && stage()) watchedStage_ = stage()->self();
  rt::Stage* s = asStage(watchedStage_.lock());
  if (!s) return;
  rt::EventDispatcher& app = s->application();
  // A second registration of the same handler changes nothing.
  if (focus_.hearsLoss())
    app.on(Event::kDeactivate, this, &ContentPage::handleDeactivate);
  else
    app.off(Event::kDeactivate, this, &ContentPage::handleDeactivate);
  if (focus_.hearsReturn())
    app.on(Event::kActivate, this, &ContentPage::handleActivate);
  else
    app.off(Event::kActivate, this, &ContentPage::handleActivate);
}

void ContentPage::specialOne() {
  // Without a controller the cast gives null as well, so the hand-over is quietly dropped.
  if (auto* c = dynamic_cast<TakesToolHandOver*>(nowPage_.get())) c->specOne();
}

void ContentPage::specialTwo() {
  if (auto* c = dynamic_cast<TakesToolHandOver*>(nowPage_.get())) c->specTwo();
}

// The controller goes first, while the page is still whole: exit(), then destruction. An exception
// from exit() is logged, so the rest of the clean-up still runs. Since nowPage_ is cleared, a
// second call does not reach exit() again.
void ContentPage::removeSwf() {
  if (nowPage_) {
    if (auto* c = dynamic_cast<Exits*>(nowPage_.get())) {
      try {
        c->exit();
      } catch (const std::exception& e) {
        rt::log("Error : " + nowPageClass_ + " 結束失敗: " + e.what());
      } catch (...) {
        rt::log("Error : " + nowPageClass_ + " 結束失敗");
      }
    }
    nowPage_.reset();
    nowPageClass_.clear();
  }
  if (!olderCleanUp_) {
    focus_.end();
    // Needs watchedStage_ to unregister the handlers, hence the reset comes after it.
    followFocusWatch();
    watchedStage_.reset();
    if (rt::SoundSystem::hasCurrent()) rt::SoundSystem::current().stopAll();
  }
  if (rt::Stage* s = stage()) s->setPointerVisible(true);
  shell::Page::removeSwf();
}

}  // namespace lectern::content
