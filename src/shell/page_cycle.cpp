#include "shell/page_cycle.h"

#include "runtime/core/log.h"

namespace lectern::shell {

PageCycle::PageCycle(BuildConstants constants, const PathRules& rules, PageLoader& loader,
                     ShellDisplay& display)
    : constants_(std::move(constants)), rules_(rules), loader_(loader), display_(display) {
  shownState_ = {nav_, kind_};
}

void PageCycle::changePage(std::string_view name) {
  start(name, {nav_, kind_});
}

void PageCycle::changePageWithKind(std::string_view name, int kind) {
  Snapshot before{nav_, kind_};
  kind_ = kind;
  start(name, before);
}

std::optional<std::filesystem::path> PageCycle::locate(const PageTarget& target) const {
  switch (target.folder) {
    case PageFolder::Base:
      return rules_.resolveOther(target.fileName);
    case PageFolder::Dir:
      return rules_.resolveDir(target.fileName);
    case PageFolder::Page:
      return rules_.resolvePage(target.fileName);
  }
  return std::nullopt;
}

void PageCycle::start(std::string_view requested, const Snapshot& before) {
  if (ended_) return;
  display_.showPointer();
  display_.raiseLoadingAnimation();
  const std::string name = applyPageAliases(requested);
  rt::log("翻頁至" + name);

  if (refuseFolderEscape(name)) return failBeforeLoad(before);
  auto target = applyPageRules(nav_, name, constants_.volumeDigit());
  if (!target) {
    rt::log("Error : 頁面名稱 " + name + " 沒有對應的頁面,取消翻頁。");
    return failBeforeLoad(before);
  }
  auto file = locate(*target);
  if (!file) return failBeforeLoad(before);
  rt::log("此頁路徑為:" + fileUrl(*file));

  std::string error;
  auto id = loader_.request(*file, error);
  if (!id) {
    rt::log("Error : 無法讀取 " + file->string() + " (" + error + "),取消翻頁。");
    return failBeforeLoad(before);
  }
  if (latest_) superseded_.emplace(*latest_, latestName_);
  latest_ = id;
  latestName_ = name;
}

void PageCycle::failBeforeLoad(const Snapshot& before) {
  // The request never started: a load already in flight stays the latest and keeps the
  // loading animation up; the state goes back to what that load (or the page on show) names.
  nav_ = before.nav;
  kind_ = before.kind;
  if (!latest_) display_.lowerLoadingAnimation();
}

void PageCycle::loadCompleted(LoadId id) {
  if (auto it = superseded_.find(id); it != superseded_.end()) {
    rt::log("捨棄較早的翻頁 " + it->second + ",只顯示最新的請求。");
    superseded_.erase(it);
    loader_.unload(id);
    return;
  }
  if (latest_ != id) return;  // unloaded already (exit), or not ours

  // All six steps in one handler: the old page's clean-up runs before the new page's start-up.
  if (shown_) {
    LoadId old = *shown_;
    shown_.reset();
    loader_.unload(old);
  }
  shown_ = id;
  latest_.reset();
  const int kind = kind_;
  const bool handsOver = kind == 1 || kind == 2;
  shownState_ = {nav_, handsOver ? 0 : kind};
  display_.lowerLoadingAnimation();
  display_.showModule(id);
  rt::log("kind:" + std::to_string(kind));
  if (handsOver) {
    // Cleared first: the kind lasts this one load, also when the root has no such operation.
    kind_ = 0;
    display_.callSpecial(id, kind);
  }
}

void PageCycle::loadFailed(LoadId id, std::string_view why) {
  if (auto it = superseded_.find(id); it != superseded_.end()) {
    superseded_.erase(it);
    loader_.unload(id);
    return;
  }
  if (latest_ != id) return;
  rt::log("Error : 頁面 " + latestName_ + " 的模組無法載入 (" + std::string(why) + "),取消翻頁。");
  latest_.reset();
  loader_.unload(id);
  nav_ = shownState_.nav;
  kind_ = shownState_.kind;
  display_.lowerLoadingAnimation();
}

void PageCycle::unloadAll() {
  ended_ = true;
  if (shown_) {
    LoadId old = *shown_;
    shown_.reset();
    loader_.unload(old);
  }
  if (latest_) {
    LoadId pending = *latest_;
    latest_.reset();
    loader_.unload(pending);
  }
  auto superseded = std::move(superseded_);
  superseded_.clear();
  for (const auto& [pending, name] : superseded) loader_.unload(pending);
}

}  // namespace lectern::shell
