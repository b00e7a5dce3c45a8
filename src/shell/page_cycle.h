#pragma once
// The page cycle as a state machine, free of the display: a page name becomes a module file
// by the page-name and path rules, the file is read and its load started, and the completion
// of the latest request swaps it in for the module on show. The shell implements the two
// small interfaces below on its display tree and its module loaders.
//
// Only the latest request is ever installed: an earlier load that completes after a later
// request is dropped and unloaded, so no page change can leave an orphan module or a blank
// screen. A request that fails (no rule, a name leaving its folder, an unreadable file, bytes
// that do not load) puts the loading animation back, keeps the module on show and leaves the
// navigation state (and the hand-over kind) as they were, so what is shown and what the state
// names never part.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "shell/navigation.h"
#include "shell/path_const.h"
#include "shell/resolve_path.h"

namespace lectern::shell {

using LoadId = std::uint64_t;

class PageLoader {
 public:
  virtual ~PageLoader() = default;
  // Reads the file whole and starts loading its module from the bytes. The end of the load is
  // reported on a later turn through PageCycle::loadCompleted or loadFailed. When the file
  // cannot be read, returns nothing and says why in `error`.
  virtual std::optional<LoadId> request(const std::filesystem::path& file, std::string& error) = 0;
  // Unloads and stops the module of a load, finished or not, and drops its holder.
  virtual void unload(LoadId id) = 0;
};

class ShellDisplay {
 public:
  virtual ~ShellDisplay() = default;
  virtual void showPointer() = 0;
  // On top of the shell's children, visible, playing from where it stands.
  virtual void raiseLoadingAnimation() = 0;
  // At the bottom, stopped, hidden.
  virtual void lowerLoadingAnimation() = 0;
  // Adds the load's holder on top at the origin; the page's start-up runs before this returns.
  virtual void showModule(LoadId id) = 0;
  // specialOne() for kind 1, specialTwo() for kind 2, on the module's root where it has one.
  virtual void callSpecial(LoadId id, int kind) = 0;
};

class PageCycle {
 public:
  PageCycle(BuildConstants constants, const PathRules& rules, PageLoader& loader,
            ShellDisplay& display);

  void changePage(std::string_view name);
  // Stores the hand-over kind for the next completed load, then changes the page.
  void changePageWithKind(std::string_view name, int kind);

  void loadCompleted(LoadId id);
  void loadFailed(LoadId id, std::string_view why);

  // Unloads the module on show and every load in flight; the cycle takes no request after.
  void unloadAll();

  const NavigationState& navigation() const { return nav_; }
  int kind() const { return kind_; }
  std::optional<LoadId> shownLoad() const { return shown_; }
  std::optional<LoadId> latestLoad() const { return latest_; }
  bool ended() const { return ended_; }

 private:
  struct Snapshot {
    NavigationState nav;
    int kind = 0;
  };
  void start(std::string_view name, const Snapshot& before);
  std::optional<std::filesystem::path> locate(const PageTarget& target) const;
  void failBeforeLoad(const Snapshot& before);

  BuildConstants constants_;
  const PathRules& rules_;
  PageLoader& loader_;
  ShellDisplay& display_;

  NavigationState nav_;
  int kind_ = 0;
  Snapshot shownState_;  // the state that names the module on show
  std::optional<LoadId> shown_;
  std::optional<LoadId> latest_;
  std::string latestName_;
  std::map<LoadId, std::string> superseded_;  // earlier loads still in flight, by page name
  bool ended_ = false;
};

}  // namespace lectern::shell
