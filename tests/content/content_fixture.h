#pragma once
// A content page on the headless stage, placed as the shell places it (under a module holder
// whose parent is the shell) or alone, and probe controllers that write what the page calls
// into the debug log with a leading "#".
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/content_page.h"
#include "content/controller_registry.h"
#include "runtime/core/log.h"
#include "runtime/display/text_field.h"
#include "runtime/module/loader.h"
#include "shell/resolve_path.h"
#include "shell/shell_api.h"
#include "support/build_kinds.h"
#include "support/test_leaf.h"
#include "support/test_stage.h"

namespace lectern::content::testing {

// The shell as a page sees it: every call is logged with a leading "@".
class FakeShell : public rt::Container, public shell::ShellApi {
 public:
  void changePage(std::string_view name) override { rt::log("@changePage " + std::string(name)); }
  void changePageWtihFunc(std::string_view name, int kind) override {
    rt::log("@changePageWtihFunc " + std::string(name) + " " + std::to_string(kind));
  }
  void exitALL() override {}
  void openPDF() override {}
  bool saveXml(std::vector<shell::RecordRow>&) override { return true; }
  shell::RecordPlaces recordPlaces() const override { return {}; }
  shell::RecordWriter recordWriter() const override { return nullptr; }
  double nowVolume() const override { return volume; }
  void setNowVolume(double v) override { volume = v; }
  const std::string& xmlName() const override { return text_; }
  const std::string& os() const override { return text_; }
  const std::string& folderPath() const override { return text_; }
  double volume = 1;

 private:
  std::string text_;
};

inline std::string shown(const std::filesystem::path& p) {
  return p.string();
}

// Offers every operation and every start call.
class FullProbe : public ActivityController,
                  public Exits,
                  public PausesMusic,
                  public TakesToolHandOver {
 public:
  explicit FullProbe(ContentPage& page) : page_(page) {}
  ~FullProbe() override { rt::log("#drop"); }
  void init() { rt::log("#init"); }
  void init(const std::filesystem::path& first,
            const std::optional<std::filesystem::path>& second) {
    rt::log("#init " + shown(first) + (second ? " + " + shown(*second) : std::string()));
  }
  void init(const std::filesystem::path& file) { rt::log("#init " + shown(file)); }
  void init(const std::string& text) { rt::log("#init text:" + text); }
  void exit() override { rt::log("#exit"); }
  void stopMusic() override { rt::log("#stopMusic"); }
  void continueMusic() override { rt::log("#continueMusic"); }
  void specOne() override { rt::log("#specOne"); }
  void specTwo() override { rt::log("#specTwo"); }
  ContentPage& page() { return page_; }

 private:
  ContentPage& page_;
};

// init() and exit() only.
class PlainProbe : public ActivityController, public Exits {
 public:
  explicit PlainProbe(ContentPage&) {}
  ~PlainProbe() override { rt::log("#drop"); }
  void init() { rt::log("#init"); }
  void exit() override { rt::log("#exit"); }
};

// A player whose medium cannot be read: it says so and throws out of its start call, as a
// failed whole-file read would.
class UnreadableProbe : public FullProbe {
 public:
  using FullProbe::FullProbe;
  void init(const std::filesystem::path&, const std::optional<std::filesystem::path>&) {
    rt::log("路徑錯誤");
    throw std::runtime_error("unreadable");
  }
};

class ContentPageTest : public ::testing::Test {
 protected:
  test::TestStage t;
  std::shared_ptr<FakeShell> shell = rt::make<FakeShell>();
  // A module holder standing in for the one the shell loads the page with.
  std::shared_ptr<rt::Loader> holder = rt::make<rt::Loader>();

  void SetUp() override {
    shell::ResolvePath::configure("/app", {}, test::desktopBuild());
    t.stage().addChild(shell);
    shell->addChild(holder);
  }

  static std::shared_ptr<rt::TextField> field(const char* name, std::string text) {
    auto f = rt::make<rt::TextField>();
    f->setName(name);
    f->setText(std::move(text));
    return f;
  }
  static std::shared_ptr<rt::DisplayObject> button(const char* name, double x) {
    auto b = test::rect(0, 0, 60, 30);
    auto clip = rt::make<rt::MovieClip>();
    clip->setName(name);
    clip->setPosition(x, 400);
    clip->addChild(b);
    return clip;
  }

  struct Art {
    std::optional<std::string> loadTxt;
    std::optional<std::string> attributeTxt;
    std::string dispatch;  // the module option; "" for none
    std::vector<std::shared_ptr<rt::DisplayObject>> children;
    bool olderCleanUp = false;
  };
  // Builds the page's module root and places it; nothing of the page's start-up runs before.
  std::shared_ptr<ContentPage> build(const Art& art) {
    rt::ClassArgs args;
    args.options["form"] = "C";
    if (!art.dispatch.empty()) args.options["dispatch"] = art.dispatch;
    if (art.olderCleanUp) args.options["cleanup"] = "older";
    auto page = rt::make<ContentPage>(args);
    if (art.loadTxt) page->addChild(field("loadTxt", *art.loadTxt));
    if (art.attributeTxt) page->addChild(field("attributeTxt", *art.attributeTxt));
    for (auto& c : art.children) page->addChild(c);
    return page;
  }
  std::shared_ptr<ContentPage> show(const Art& art, bool loadedByShell = true) {
    auto page = build(art);
    if (loadedByShell)
      holder->addChild(page);
    else
      t.stage().addChild(page);
    return page;
  }
  // What was logged after the base page's own start-up line.
  std::vector<std::string> linesAfterStartUp() {
    std::vector<std::string> out;
    bool started = false;
    for (const std::string& line : t.logs().lines()) {
      if (started) out.push_back(line);
      if (line == "啟動Page功能") started = true;
    }
    return out;
  }
  std::vector<std::string> probeLines() {
    std::vector<std::string> out;
    for (const std::string& line : t.logs().lines())
      if (line.starts_with("#") || line.starts_with("@")) out.push_back(line);
    return out;
  }
};

using Lines = std::vector<std::string>;

}  // namespace lectern::content::testing
