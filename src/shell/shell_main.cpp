/*
 * Carries out what the page cycle decides: the cycle works with load ids, and holders_ maps each
 * id to the module loader that does the work. A page change enters through changePage and goes to
 * the cycle, which is given this object as its loader and its display and so reaches request,
 * showModule and unload. The loader's events come back through loadCompleted or the cycle's
 * loadFailed. init makes the cycle once the shell is on a stage; before that a page change is only
 * logged.
 */
#include "shell/shell_main.h"

#include "runtime/core/log.h"
#include "runtime/display/stage.h"
#include "runtime/platform/application_exit.h"
#include "shell/bytes_content.h"
#include "shell/chapter_pdf.h"
#include "shell/exit_rule.h"
#include "shell/page.h"
#include "shell/page_class_check.h"
#include "shell/record_file.h"
#include "shell/system_platform.h"

namespace lectern::shell {
namespace {

using rt::Event;

// Being local to the function, the static is built at first use, so an override can be set before
// any shell exists, whatever the order of static initialisation.
std::shared_ptr<ShellPlatform>& platformOverride() {
  static std::shared_ptr<ShellPlatform> platform;
  return platform;
}

std::optional<BuildConstants>& constantsOverride() {
  static std::optional<BuildConstants> constants;
  return constants;
}

}  // namespace

LECTERN_MODULE_CLASS("book", "Main", Main);

void Main::useBuildConstants(std::optional<BuildConstants> constants) {
  constantsOverride() = std::move(constants);
}

void Main::usePlatform(std::shared_ptr<ShellPlatform> platform) {
  platformOverride() = std::move(platform);
}

Main::Main(const rt::ClassArgs& args) : rt::ModuleClip(args) {
  // The platform is settled here, but the build constants only in init: an override set between
  // the two still changes the constants, not the platform.
  platform_ = platformOverride() ? platformOverride() : std::make_shared<SystemPlatform>();
  if (stage())
    init();
  else
    on(Event::kAddedToStage, this, &Main::onAddedToStage);
}

Main::~Main() = default;

void Main::onAddedToStage() {
  off(Event::kAddedToStage, this, &Main::onAddedToStage);
  init();
}

void Main::init() {
  // The flag is set before the nesting test, so a shell refused there stays refused: cycle_
  // remains null and later page changes are only logged.
  if (started_) return;
  started_ = true;
  // A page module naming the shell's class (as its own or a symbol's) would start a shell
  // inside the shell, which loads its home page again, and so on without end.
  for (rt::Container* p = parent(); p; p = p->parent()) {
    if (dynamic_cast<Main*>(p)) {
      rt::log("Error: the shell's class inside a page does not start a second shell");
      return;
    }
  }
  constants_ = constantsOverride().value_or(BuildConstants::fromBuild());
  const std::filesystem::path app = platform_->applicationFolder();
  const std::filesystem::path documents = platform_->documentsFolder();
  rules_ =
      std::make_unique<PathRules>(constants_, app, std::string(rt::kModuleExtension), documents);
  // Every module the shell loads uses the shell's rules.
  ResolvePath::configure(app, documents, constants_);
  // rules_ has to exist first, since the cycle is handed a reference to it. The class declares
  // rules_ before cycle_, so it is also destroyed after the cycle.
  cycle_ = std::make_unique<PageCycle>(constants_, *rules_, static_cast<PageLoader&>(*this),
                                       static_cast<ShellDisplay&>(*this));
  if (rt::Stage* s = stage()) s->setFullScreen(true);  // the stage maps with exact fit
  enterAni();
}

// Both ways lead to initPage: at once when the clip is missing, otherwise from a script on its
// last frame. Missing art therefore costs the animation, not the home page.
void Main::enterAni() {
  auto initAni = childAs<rt::MovieClip>("initAni");
  if (!initAni) {
    rt::log("Error : 元件庫沒有 initAni 元件,取消播放。");
    initPage();
    return;
  }
  initAni->setVisible(true);
  initAni->addFrameScript(
      initAni->totalFrames(), [this] { initPage(); }, this);
  initAni->gotoAndPlay(2);
}

void Main::initPage() {
  if (auto initAni = childAs<rt::MovieClip>("initAni")) {
    // The empty script replaces the one set by enterAni, so the clip's last frame cannot open the
    // first page again.
    initAni->addFrameScript(initAni->totalFrames(), {});
    initAni->gotoAndStop(1);
    initAni->setVisible(false);
  }
  cycle_->changePage(cycle_->navigation().nowPage);
}

void Main::changePage(std::string_view name) {
  if (!cycle_) {
    rt::log("Error : 殼層尚未啟動,不能翻頁至" + std::string(name));
    return;
  }
  cycle_->changePage(name);
}

void Main::changePageWtihFunc(std::string_view name, int kind) {
  if (!cycle_) {
    rt::log("Error : 殼層尚未啟動,不能翻頁至" + std::string(name));
    return;
  }
  cycle_->changePageWithKind(name, kind);
}

void Main::exitALL() {
  auto keep = self();  // unloading from the host drops the last reference to the shell
  // The pages go first, while the shell is still in its host and the cycle can still reach the
  // holders.
  if (cycle_) cycle_->unloadAll();
  auto* host = dynamic_cast<rt::Loader*>(parent());
  // The UnloadFromHost case uses host without a test, so exitStep may answer with it only when
  // told that there is a host.
  switch (exitStep(constants_, host != nullptr)) {
    case ExitStep::EndApplication:
      if (auto* app = rt::ApplicationExit::current())
        app->request(0);
      else
        rt::log("Error : 沒有可結束的應用程式。");
      break;
    case ExitStep::UnloadFromHost:
      host->unloadAndStop();
      break;
  }
}

void Main::openPDF() {
  openChapterPdf(cycle_ ? cycle_->navigation() : NavigationState{}, constants_, *platform_);
}

bool Main::saveXml(std::vector<RecordRow>& rows) {
  return saveTeachingRecord(rows, recordPlaces(), *platform_).has_value();
}

RecordPlaces Main::recordPlaces() const {
  return shell::recordPlaces(*platform_, constants_.xmlName);
}

RecordWriter Main::recordWriter() const {
  // Holds its own copies: it may outlive the shell, and run on another thread.
  return shell::recordWriter(platform_, recordPlaces());
}

std::shared_ptr<rt::Loader> Main::shownHolder() const {
  if (!cycle_ || !cycle_->shownLoad()) return nullptr;
  auto it = holders_.find(*cycle_->shownLoad());
  return it == holders_.end() ? nullptr : it->second;
}

// Looks the clip up on each call and logs its absence once, although raising and lowering both ask
// for it. The pointer is borrowed: the shell's child list keeps the clip alive, not the caller.
rt::MovieClip* Main::loadingAnimation() {
  auto clip = childAs<rt::MovieClip>("loadAni");
  if (!clip && !missingLoadAniLogged_) {
    missingLoadAniLogged_ = true;
    rt::log("Error : 元件庫沒有 loadAni 元件,取消播放。");
  }
  return clip.get();
}

void Main::showPointer() {
  if (rt::Stage* s = stage()) s->setPointerVisible(true);
}

void Main::raiseLoadingAnimation() {
  rt::MovieClip* ani = loadingAnimation();
  if (!ani) return;
  setChildIndex(ani, numChildren() - 1);
  ani->setVisible(true);
  ani->play();
}

void Main::lowerLoadingAnimation() {
  rt::MovieClip* ani = loadingAnimation();
  if (!ani) return;
  setChildIndex(ani, 0);
  ani->stop();
  ani->setVisible(false);
}

// An id already unloaded is ignored. The local copy of the pointer keeps the holder alive even if
// something run by addChild erases its map entry.
void Main::showModule(LoadId id) {
  auto it = holders_.find(id);
  if (it == holders_.end()) return;
  const std::shared_ptr<rt::Loader> holder = it->second;
  holder->setPosition(0, 0);
  holder->setScaleX(1);
  holder->setScaleY(1);
  addChild(holder);
}

// Kind 1 calls specialOne and any other value calls specialTwo, so the caller must leave out kinds
// that ask for no handover. Content that is not a Page is logged and skipped.
void Main::callSpecial(LoadId id, int kind) {
  auto it = holders_.find(id);
  if (it == holders_.end()) return;
  auto page = std::dynamic_pointer_cast<Page>(it->second->content());
  if (!page) {
    rt::log(std::string("Error : 頁面沒有 ") + (kind == 1 ? "specialOne" : "specialTwo") +
            ",略過工具交接。");
    return;
  }
  if (kind == 1)
    page->specialOne();
  else
    page->specialTwo();
}

// An unreadable file gives no id and leaves the reason in `error`. Otherwise ids count up from 1
// and are not reused, so a late event cannot be taken for that of a newer load.
std::optional<LoadId> Main::request(const std::filesystem::path& file, std::string& error) {
  auto bytes = bytesContent::read(file, &error);
  if (!bytes) return std::nullopt;
  const LoadId id = ++nextLoad_;
  auto holder = rt::make<rt::Loader>();
  // Loads of the shell's holders belong to the shell's module: ending it abandons them.
  holder->setOwnerScope(ownerScope());
  holder->setLogsFailures(false);  // the cycle's line says why
  const std::string key = "shell-load-" + std::to_string(id);
  holder->on(Event::kComplete, this, key, [this, id](Event&) { loadCompleted(id); });
  holder->on(rt::Loader::kLoadError, this, key, [this, id](Event& e) {
    auto* failure = dynamic_cast<rt::LoadErrorEvent*>(&e);
    cycle_->loadFailed(id, failure ? failure->message() : std::string("load error"));
  });
  // Stored before loading starts: a completion that arrived during loadBytes would already find
  // its holder.
  holders_[id] = holder;
  holder->loadBytes(std::move(*bytes));
  return id;
}

void Main::loadCompleted(LoadId id) {
  // Refused before the swap: the page on show stays, and so does its way back.
  auto it = holders_.find(id);
  const auto& module = it == holders_.end() ? nullptr : it->second->module();
  // Only the latest load is checked, because nowPage belongs to the latest page change. If load 3
  // completes after load 4 was requested, it skips the check and the cycle alone deals with it.
  if (module && cycle_->latestLoad() == id) {
    if (auto why = pageClassRefusal(*module, cycle_->navigation().nowPage)) {
      cycle_->loadFailed(id, *why);
      return;
    }
  }
  cycle_->loadCompleted(id);
}

// The entry leaves the map before the loader is stopped, so a call that comes back meanwhile finds
// no such id, and a second unload does nothing.
void Main::unload(LoadId id) {
  auto it = holders_.find(id);
  if (it == holders_.end()) return;
  std::shared_ptr<rt::Loader> holder = std::move(it->second);
  holders_.erase(it);
  // Listeners come off before the unload, so no event of a dropped load reaches the cycle.
  holder->offAll(this);
  holder->unloadAndStop();
  // A holder that was never shown has no parent here, hence the test.
  if (holder->parent() == this) removeChild(holder);
}

}  // namespace lectern::shell
