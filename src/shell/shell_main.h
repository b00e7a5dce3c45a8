#pragma once
// Main, the shell: the document class of the shell module and the root of the book. It plays
// the opening animation `initAni`, then opens the home page, and runs every page change through
// the page cycle: the loading animation `loadAni` on top while a module loads, one module
// holder (a module loader) on show as its child. It offers the modules the shell's services.
#include <map>
#include <memory>

#include "runtime/module/loader.h"
#include "runtime/module/module_clip.h"
#include "shell/page_cycle.h"
#include "shell/shell_api.h"
#include "shell/shell_platform.h"

namespace lectern::shell {

class Main : public rt::ModuleClip, public ShellApi, private ShellDisplay, private PageLoader {
 public:
  explicit Main(const rt::ClassArgs& args);
  ~Main() override;

  void enterAni();

  // ShellApi
  void changePage(std::string_view name) override;
  void changePageWtihFunc(std::string_view name, int kind) override;
  void exitALL() override;
  void openPDF() override;
  bool saveXml(std::vector<RecordRow>& rows) override;
  RecordPlaces recordPlaces() const override;
  RecordWriter recordWriter() const override;
  double nowVolume() const override { return nowVolume_; }
  void setNowVolume(double volume) override { nowVolume_ = volume; }
  const std::string& xmlName() const override { return constants_.xmlName; }
  const std::string& os() const override { return constants_.os; }
  const std::string& folderPath() const override { return constants_.folderPath; }

  // For tests and the host: the state of the page cycle (null before start-up).
  const PageCycle* cycle() const { return cycle_.get(); }
  // The module holder on show, or null.
  std::shared_ptr<rt::Loader> shownHolder() const;

  // Replaces the platform services of shells made from now on (null: the real system).
  static void usePlatform(std::shared_ptr<ShellPlatform> platform);
  // Replaces the build constants that shells copy at start-up (nothing: this build's), so
  // that tests can run the device build's rules.
  static void useBuildConstants(std::optional<BuildConstants> constants);

 private:
  void onAddedToStage();
  void init();
  void initPage();
  rt::MovieClip* loadingAnimation();

  // ShellDisplay
  void showPointer() override;
  void raiseLoadingAnimation() override;
  void lowerLoadingAnimation() override;
  void showModule(LoadId id) override;
  void callSpecial(LoadId id, int kind) override;
  // PageLoader
  std::optional<LoadId> request(const std::filesystem::path& file, std::string& error) override;
  void unload(LoadId id) override;
  // A load's end: installed through the cycle when its module is a page, failed otherwise.
  void loadCompleted(LoadId id);

  BuildConstants constants_;
  std::shared_ptr<ShellPlatform> platform_;
  std::unique_ptr<PathRules> rules_;
  std::unique_ptr<PageCycle> cycle_;
  std::map<LoadId, std::shared_ptr<rt::Loader>> holders_;
  LoadId nextLoad_ = 0;
  double nowVolume_ = 1;
  bool started_ = false;
  bool missingLoadAniLogged_ = false;
};

}  // namespace lectern::shell
