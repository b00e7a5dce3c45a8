#include "shell/shell_host.h"

#include "runtime/core/log.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"
#include "runtime/module/module_extension.h"
#include "runtime/platform/application_exit.h"
#include "shell/bytes_content.h"
#include "shell/shell_main.h"

namespace lectern::shell {

ShellHost::ShellHost(rt::Stage& stage, BuildConstants constants)
    : stage_(stage), constants_(std::move(constants)) {}

ShellHost::~ShellHost() {
  if (module_) module_->stop();
}

bool ShellHost::start(const std::filesystem::path& applicationFolder) {
  const std::filesystem::path file =
      applicationFolder / ("shell" + std::string(rt::kModuleExtension));
  std::string error;
  auto bytes = bytesContent::read(file, &error);
  if (!bytes) {
    rt::log("Error : 無法讀取殼層模組 " + file.string() + " (" + error + ")");
    return false;
  }
  // Built here on both kinds, so a shell that cannot start fails at once, the same way: the
  // device build's loader would only report it on a later turn, after the start had passed.
  module_ = rt::Module::fromBytes(*bytes, error);
  if (!module_) {
    rt::log("Error : 殼層模組無法載入 (" + error + ")");
    return false;
  }
  if (constants_.desktop()) {
    stage_.setNominalSize(module_->width(), module_->height());
    stage_.setFrameRate(module_->frameRate());
    stage_.addChild(module_->root());
    return true;
  }

  module_.reset();  // the loader builds its own, as the device's host does
  loader_ = rt::make<rt::Loader>();
  std::weak_ptr<char> alive = life_;
  loader_->on(rt::Event::kComplete, [this, alive](rt::Event&) {
    if (alive.expired()) return;
    stage_.setNominalSize(loader_->contentWidth(), loader_->contentHeight());
    if (loader_->module()) stage_.setFrameRate(loader_->module()->frameRate());
  });
  loader_->on(rt::Loader::kLoadError, [this, alive](rt::Event&) {
    if (!alive.expired()) endApplication();
  });
  // The shell leaving its holder is its exit: the host takes over, and there is nothing more.
  loader_->on(rt::Event::kRemoved, [this, alive](rt::Event& e) {
    if (alive.expired() || !e.target() || e.target()->parent() != loader_.get()) return;
    endApplication();
  });
  stage_.addChild(loader_);
  loader_->loadBytes(std::move(*bytes));
  return true;
}

std::shared_ptr<rt::MovieClip> ShellHost::shellRoot() const {
  if (module_) return module_->root();
  return loader_ ? loader_->content() : nullptr;
}

bool ShellHost::pageLoading() const {
  const auto* main = dynamic_cast<const Main*>(shellRoot().get());
  return main && main->cycle() && main->cycle()->latestLoad().has_value();
}

void ShellHost::endApplication() {
  if (auto* app = rt::ApplicationExit::current()) app->request(0);
}

}  // namespace lectern::shell
