/*
 * Runs Page on a test stage below a fake shell and reads the log to see what it did. On reaching
 * the stage a page walks its direct children and hooks up the navigation buttons; presses then log
 * the button name and call the shell, and hovering changes clip frames and asks for a sound.
 * Leaving the stage undoes the hooks. The last tests write a version.xml and check the label that
 * forms A and B fill from it.
 */
#include "shell/page.h"

#include <gtest/gtest.h>

#include <fstream>

#include "runtime/display/simple_button.h"
#include "runtime/display/text_field.h"
#include "runtime/module/loader.h"
#include "runtime/platform/standard_folders.h"
#include "shell/resolve_path.h"
#include "shell/shell_api.h"
#include "support/build_kinds.h"
#include "support/test_leaf.h"
#include "support/test_stage.h"

namespace lectern::shell {
namespace {

using rt::make;

// The library in these tests has no sound_btn, so each hover sound leaves exactly this line. The
// tests count it as a sound or filter it out.
const std::string kNoSound = "Error : 元件庫沒有 sound_btn 元件,取消播放。";

// The shell as a page sees it: every call is logged with a leading "@".
class FakeShell : public rt::Container, public ShellApi {
 public:
  void changePage(std::string_view name) override { rt::log("@changePage " + std::string(name)); }
  void changePageWtihFunc(std::string_view name, int kind) override {
    rt::log("@changePageWtihFunc " + std::string(name) + " " + std::to_string(kind));
  }
  void exitALL() override { rt::log("@exitALL"); }
  void openPDF() override { rt::log("@openPDF"); }
  bool saveXml(std::vector<RecordRow>&) override { return true; }
  RecordPlaces recordPlaces() const override { return {}; }
  RecordWriter recordWriter() const override { return nullptr; }
  double nowVolume() const override { return 1; }
  void setNowVolume(double) override {}
  const std::string& xmlName() const override { return text_; }
  const std::string& os() const override { return text_; }
  const std::string& folderPath() const override { return text_; }

 private:
  std::string text_;
};

// All four states use the same 60 by 30 rectangle, so a button at x = 100 is hit at (130, 15), its
// middle.
std::shared_ptr<rt::SimpleButton> simpleButton(const char* name, double x, double y) {
  auto b = make<rt::SimpleButton>(test::rect(0, 0, 60, 30), test::rect(0, 0, 60, 30),
                                  test::rect(0, 0, 60, 30), test::rect(0, 0, 60, 30));
  b->setName(name);
  b->setPosition(x, y);
  return b;
}

// Two frames are the least that can show the hover look, which is frame 2; the rectangle gives the
// mouse something to hit.
std::shared_ptr<rt::MovieClip> clipButton(const char* name, double x, double y) {
  auto def = std::make_shared<rt::TimelineDef>();
  def->frameCount = 2;
  auto clip = make<rt::MovieClip>(def);
  clip->setName(name);
  clip->setPosition(x, y);
  clip->addChild(test::rect(0, 0, 60, 30));
  return clip;
}

// Nests the loader in the shell and the shell in the stage, so that a page put into the loader has
// a ShellApi among its ancestors.
class PageTest : public ::testing::Test {
 protected:
  test::TestStage t;
  std::shared_ptr<FakeShell> shell = make<FakeShell>();
  std::shared_ptr<rt::Loader> holder = make<rt::Loader>();

  void SetUp() override {
    t.stage().addChild(shell);
    shell->addChild(holder);
  }
  // Builds a page of the form with the children, then places it as the shell would.
  std::shared_ptr<Page> show(PageForm form,
                             std::vector<std::shared_ptr<rt::DisplayObject>> children,
                             bool loadedByShell = true) {
    rt::ClassArgs args;
    // Indexes "ABC" with the enum value, so it relies on A, B and C being 0, 1 and 2 in that
    // order.
    args.options["form"] = std::string(1, "ABC"[static_cast<int>(form)]);
    auto page = make<Page>(args);
    // Children go in before the page is put on the stage, because the start-up walk takes in only
    // what is there at that moment.
    for (auto& c : children) page->addChild(c);
    // With false the page sits directly on the stage and has no shell above it.
    if (loadedByShell)
      holder->addChild(page);
    else
      t.stage().addChild(page);
    return page;
  }
  // Presses and releases each name in turn and returns the log without hover sounds. The result of
  // pressNamed is not checked, so a button that does nothing simply adds no line.
  std::vector<std::string> pressAll(std::initializer_list<const char*> names) {
    t.logs().clear();
    for (const char* n : names) t.pressNamed(n), t.releaseNamed(n);
    std::vector<std::string> lines;  // without the hover sounds of reaching the buttons
    for (const std::string& line : t.logs().lines())
      if (line != kNoSound) lines.push_back(line);
    return lines;
  }
};

// The walk starts at the topmost child, so section2, added later, is logged before section1. The
// simple button and the decoration clip are not logged.
TEST_F(PageTest, WalkLogsClipButtonsTopDownAndSetsThemToFrameOne) {
  auto section1 = clipButton("section1", 0, 0);
  // Put on frame 2 beforehand, so that the return to frame 1 is visibly the work of the page.
  section1->gotoAndStop(2);
  auto other = clipButton("decoration", 100, 0);
  auto section2 = clipButton("section2", 200, 0);
  t.logs().clear();
  show(PageForm::A, {section1, other, section2, simpleButton("backBook", 300, 0)});
  EXPECT_EQ(t.logs().lines(), (std::vector<std::string>{"啟動Page功能", "section2", "section1"}));
  EXPECT_EQ(section1->currentFrame(), 1);
  EXPECT_FALSE(section1->isPlaying());
  EXPECT_TRUE(section1->handCursor());
  EXPECT_FALSE(section1->mouseChildren());
  EXPECT_TRUE(other->mouseChildren());
}

// A routed press logs the button name first and then the shell call. Names that are not navigation
// names in their form log nothing at all.
TEST_F(PageTest, PressRoutingOfEachForm) {
  struct Case {
    PageForm form;
    const char* name;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {PageForm::A, "dir3", {"dir3", "@changePage dir3"}},
      {PageForm::A, "exitBtn", {"exitBtn", "@exitALL"}},
      {PageForm::B, "pdfBtn", {"pdfBtn", "@openPDF"}},
      {PageForm::A, "exitBtn2", {"exitBtn2", "@changePage exitBtn2"}},
      {PageForm::A, "directions", {"directions", "@changePage directions"}},
      {PageForm::B, "open_wb", {"open_wb", "@changePage open_wb"}},
      {PageForm::C, "exitBtn", {"exitBtn", "@exitALL"}},
      {PageForm::C, "pdfBtn", {}},  // inert in form C
      {PageForm::A, "Dir1", {}},
      {PageForm::A, "ba", {}},
      {PageForm::A, "open_wb2", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto page = show(c.form, {simpleButton(c.name, 10, 10)});
    EXPECT_EQ(pressAll({c.name}), c.lines);
    // Takes the page away so that its button does not lie over the one of the next case at the
    // same place.
    holder->removeChild(page);
  }
}

// The buttons lie at x = 0, 100 and 200, each 60 wide, so the moves to 30, 130 and 230 enter them
// one after the other. The clip goes to frame 2 while the mouse is over it and back to 1 when it
// leaves.
TEST_F(PageTest, HoverLookOnClipsAndASoundForEveryButton) {
  auto clip = clipButton("section1", 0, 0);
  show(PageForm::A, {clip, simpleButton("backBook", 100, 0), simpleButton("dir2", 200, 0)});
  t.logs().clear();
  t.move(30, 15);
  EXPECT_EQ(clip->currentFrame(), 2);
  t.move(130, 15);
  EXPECT_EQ(clip->currentFrame(), 1);
  t.move(230, 15);
  // Three passes, three sounds (here the bare library reports the missing sound each time).
  EXPECT_EQ(t.logs().lines(), (std::vector<std::string>{kNoSound, kNoSound, kNoSound}));
  t.move(500, 500);
  EXPECT_EQ(clip->currentFrame(), 1);
  // A press does not change the look.
  t.move(30, 15);
  t.press(30, 15);
  EXPECT_EQ(clip->currentFrame(), 2);
}

// Without a shell above the page the names are still logged, but there is no "@" line, even for
// exitBtn.
TEST_F(PageTest, APageShownAloneOnlyLogsItsPresses) {
  t.logs().clear();
  show(PageForm::A, {simpleButton("dir1", 10, 10), simpleButton("exitBtn", 100, 10)}, false);
  EXPECT_EQ(pressAll({"dir1", "exitBtn"}), (std::vector<std::string>{"dir1", "exitBtn"}));
}

// Four buttons, one of which navigates: dir1. dir2 is added after the walk, dir4 already has a
// mouse-down listener and keeps just that, and dir5 is a grandchild inside box.
TEST_F(PageTest, OnlyDirectChildrenPresentAtStartUpWithoutListenersOfTheirOwnNavigate) {
  auto own = clipButton("dir4", 0, 100);
  own->on(rt::Event::kMouseDown, [](rt::Event&) { rt::log("@own handler"); });
  auto box = make<rt::MovieClip>();
  box->setName("box");
  box->addChild(simpleButton("dir5", 0, 200));
  auto page = show(PageForm::A, {simpleButton("dir1", 0, 0), own, box});
  page->addChild(simpleButton("dir2", 200, 0));  // after start-up
  EXPECT_EQ(pressAll({"dir1", "dir2", "dir4", "dir5"}),
            (std::vector<std::string>{"dir1", "@changePage dir1", "@own handler"}));
}

// The test still holds the clip after its page is gone, so listeners left on it would be seen
// here.
TEST_F(PageTest, LeavingTheStageUnhooksTheButtons) {
  auto clip = clipButton("section1", 0, 0);
  auto page = show(PageForm::A, {clip});
  EXPECT_TRUE(clip->hasListener(rt::Event::kMouseDown));
  holder->removeChild(page);
  EXPECT_FALSE(clip->hasListener(rt::Event::kMouseDown));
  EXPECT_FALSE(clip->hasListener(rt::Event::kMouseOver));
}

// The form is read in the constructor, so the page need not be on a stage. A missing option gives
// form A as well.
TEST_F(PageTest, AnUnknownFormOptionIsLoggedAndRunsAsFormA) {
  rt::ClassArgs args;
  args.options["form"] = "D";
  t.logs().clear();
  auto page = make<Page>(args);
  EXPECT_EQ(page->form(), PageForm::A);
  EXPECT_TRUE(t.logs().contains("Error : 頁面的 form 選項 D 不是 A、B 或 C,以 A 執行。"));
  EXPECT_EQ(make<Page>(rt::ClassArgs{})->form(), PageForm::A);
}

// Points ResolvePath at a folder of its own, where the tests can write version.xml. That setting
// is process-wide, so TearDown sets it back to the application folder.
class VersionLabelPageTest : public PageTest {
 protected:
  std::filesystem::path app = std::filesystem::path(LECTERN_BUILD_DIR) / "shell_version_test";
  void SetUp() override {
    PageTest::SetUp();
    std::filesystem::create_directories(app);
    ResolvePath::configure(app, {}, test::desktopBuild());
  }
  void TearDown() override {
    ResolvePath::configure(rt::applicationFolder().path(), {}, test::desktopBuild());
  }
  std::shared_ptr<rt::TextField> field() {
    auto f = make<rt::TextField>();
    f->setName("versionTxt");
    // "art" stands for the text drawn in the page; a label that still reads so was not filled.
    f->setText("art");
    return f;
  }
};

// The label is still "art" right after the page is shown and changes on a later turn, after
// advance(1). Form C leaves it alone. Form B differs from A in also logging the address of the
// file.
TEST_F(VersionLabelPageTest, FormsAAndBFillTheLabelOnALaterTurn) {
  std::ofstream(app / "version.xml") << "<book><version>5.0.1</version></book>";
  for (PageForm form : {PageForm::A, PageForm::B, PageForm::C}) {
    SCOPED_TRACE(static_cast<int>(form));
    auto label = field();
    t.logs().clear();
    auto page = show(form, {label});
    EXPECT_EQ(label->text(), "art");
    t.advance(1);
    EXPECT_EQ(label->text(), form == PageForm::C ? "art" : "版本號:5.0.1");
    EXPECT_EQ(t.logs().contains(fileUrl(app / "version.xml")), form == PageForm::B);
    holder->removeChild(page);
  }
}

// A null content means no file at all; the other case is XML cut off before its closing tags.
// Either way the drawn text stays, not an empty label.
TEST_F(VersionLabelPageTest, MissingOrBrokenFilesKeepTheArtText) {
  // The cast gives both list elements the type const char*; without it the type of the braced list
  // could not be deduced.
  for (const char* content : {static_cast<const char*>(nullptr), "<book><version>1"}) {
    // The file is removed first because the folder persists, and one left by another test would
    // hide the missing-file case.
    std::filesystem::remove(app / "version.xml");
    if (content) std::ofstream(app / "version.xml") << content;
    auto label = field();
    auto page = show(PageForm::A, {label});
    t.advance(1);
    EXPECT_EQ(label->text(), "art");
    holder->removeChild(page);
  }
}

}  // namespace
}  // namespace lectern::shell
