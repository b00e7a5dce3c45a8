// ContentPage: the start-up's hidden settings and dispatch, the focus watch and the pause list,
// the tool hand-over and the clean-up, on a page placed as the shell places it.
#include "content/content_page.h"

#include <gtest/gtest.h>

#include "content/dispatch_table.h"
#include "content_fixture.h"
#include "runtime/display/stage.h"

namespace lectern::content::testing {
namespace {

using rt::Event;

// Every class of the table is a probe here, whatever the program has built.
class DispatchTest : public ContentPageTest {
 protected:
  // The registrations are a member of the fixture so that they last through the whole test. Held
  // in a local of SetUp they would end before the first page is shown.
  std::vector<std::unique_ptr<ScopedController>> probes;
  void SetUp() override {
    ContentPageTest::SetUp();
    for (const DispatchRow& row : dispatchTable())
      probes.push_back(std::make_unique<ScopedController>(std::string(row.controllerClass),
                                                          controllerClassOf<FullProbe>()));
  }
};

// The expected lines are the row's log line, if it has one, then any notice or path line, then the
// probe's "#init" with what it was started with. An empty list means that no row matched in that
// form, so nothing was logged and no controller was made.
TEST_F(DispatchTest, EachKindBuildsItsClassAndStartsItWithItsFiles) {
  const std::string ext(rt::kModuleExtension);
  struct Case {
    const char* kind;
    std::string loadItem;
    std::string dispatch;
    Lines lines;
  };
  // "a_b_c" is split into a, b and c, and only a and b become paths. "a_" has an empty second
  // name, so its second path is the bare folder, while "a" has no second name and yields one path.
  // An empty form counts as the third, which is why custom3 starts with "" as well. MusicWithAni
  // starts from form 2 on, BtnOnly and FakeBucket only in form 3.
  const Case cases[] = {
      {"loadSwf", "a_b", "", {"SWF", "#init /app/swf/a + /app/swf/b"}},
      {"loadSwf", "a_b_c", "", {"SWF", "#init /app/swf/a + /app/swf/b"}},
      {"loadSwf", "a_", "", {"SWF", "#init /app/swf/a + /app/swf/"}},
      {"loadSwf", "a", "1", {"SWF", "#init /app/swf/a"}},
      {"loadVideo", "v.mp4_w.mp4", "2", {"VIDEO", "#init /app/video/v.mp4 + /app/video/w.mp4"}},
      {"loadGame",
       "g" + ext,
       "1",
       {"GAME", "path:file:///app/game/g" + ext, "#init /app/game/g" + ext}},
      {"PhotoViewer", "p" + ext, "", {"photoViewer", "#init /app/swf/p" + ext}},
      {"PhotoViewer", "p.LMOD", "", {"photoViewer", "#init /app/video/p.LMOD"}},
      {"PhotoViewer", "p.mp4", "", {"photoViewer", "#init /app/video/p.mp4"}},
      {"custom4", " a_b ", "", {"#init text: a_b "}},
      {"custom4", "", "", {"未填入載入檔名", "#init text:"}},
      {"custom3", "x", "", {"#init"}},
      {"wordTime", "x", "1", {"#init"}},
      {"MusicWithAni", "x", "1", {}},
      {"MusicWithAni", "x", "2", {"#init"}},
      {"BtnOnly", "content4", "2", {}},
      {"FakeBucket", "x", "2", {}},
      {"FakeBucket", "x", "3", {"#init"}},
      {"BtnOnly", "content4", "3", {"#init"}},
      {"LoadSwf", "a", "", {}},
      {"loadSwf ", "a", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " / " + c.loadItem + " / form " + c.dispatch);
    // One log serves all the cases, so it is emptied before each page; otherwise a case would also
    // see the lines of the one before.
    t.logs().clear();
    auto page = show({c.loadItem, c.kind, c.dispatch, {}});
    EXPECT_EQ(linesAfterStartUp(), c.lines);
    // Probe lines begin with "#", so a last line of that sort means that a controller was built
    // and started. The test for an empty list must come first, because back() on an empty vector
    // is undefined.
    EXPECT_EQ(page->controller() != nullptr, !c.lines.empty() && c.lines.back()[0] == '#');
    // The page keeps the load item exactly as given: " a_b " still has its blanks and the
    // underscore is not touched.
    EXPECT_EQ(page->loadItem(), c.loadItem);
    holder->removeChild(page);
  }
}

// The item is split before any path is made: "../secret_b" gives "../secret" and "b". The first
// becomes an empty path, hence the two blanks after "#init", and the second is still resolved
// under /app/swf.
TEST_F(DispatchTest, AFolderEscapeInTheLoadItemReachesThePlayerAsAnUnreadableFile) {
  show({"../secret_b", "loadSwf", "", {}});
  const Lines lines = linesAfterStartUp();
  // Three lines are the log line, one report whose wording is left open here, and the start. The
  // assertion stops the test before front() and back() could be called on an empty list.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines.front(), "SWF");
  EXPECT_EQ(lines.back(), "#init  + /app/swf/b");
}

TEST_F(ContentPageTest, HiddenSettingsAndTheirReports) {
  struct Case {
    // No value and an empty string are different cases: an empty setting is reported in the log,
    // whereas one without a value is passed over in silence. A kind that no row knows, such as
    // "nothing such", is not reported either.
    std::optional<std::string> loadTxt, attributeTxt;
    Lines lines;
    std::string loadItem;
  };
  const Case cases[] = {
      {"", "", {"未填入載入檔名", "未設定內容屬性或是不需要加載特殊設定"}, ""},
      {std::nullopt, std::nullopt, {}, ""},
      {"content4", std::nullopt, {}, "content4"},
      {std::nullopt, "nothing such", {}, ""},
      {"", std::nullopt, {"未填入載入檔名"}, ""},
  };
  for (const Case& c : cases) {
    t.logs().clear();
    auto page = show({c.loadTxt, c.attributeTxt, "", {}});
    EXPECT_EQ(linesAfterStartUp(), c.lines);
    EXPECT_EQ(page->loadItem(), c.loadItem);
    EXPECT_EQ(page->controller(), nullptr);
    for (const char* name : {"loadTxt", "attributeTxt"})
      if (auto f = page->childByName(name)) {
        // The fields carry settings and not text for the reader, so one that is on the page must
        // be hidden after the start-up, whether it was filled in or empty.
        EXPECT_FALSE(f->visible()) << name;
      }
    // The watch for focus loss is on also without a controller.
    EXPECT_TRUE(t.stage().application().hasListener(Event::kDeactivate));
    holder->removeChild(page);
    // Taking the page off the stage must also take its listener off the application, which
    // outlives the page. A listener left here would make the check above pass for the next case
    // without its page having done anything.
    EXPECT_FALSE(t.stage().application().hasListener(Event::kDeactivate));
  }
}

// "SWF" comes before the error because the row's log line is written before the missing controller
// is reported. The focus watch must start all the same, since it does not depend on a controller.
TEST_F(ContentPageTest, AKindWhoseControllerIsNotBuiltLogsOneLineAndRunsAsAPlainPage) {
  ScopedController absent("SwfPlayer", std::nullopt);
  auto page = show({"a_b", "loadSwf", "", {}});
  EXPECT_EQ(linesAfterStartUp(),
            (Lines{"SWF", "Error : 活動 loadSwf 的控制器 SwfPlayer 尚未建置,頁面不啟動活動。"}));
  EXPECT_EQ(page->controller(), nullptr);
  EXPECT_TRUE(t.stage().application().hasListener(Event::kDeactivate));
}

// The failure of init is caught and logged with the class name and the reason, and the start-up
// goes on to the focus watch. As the controller is kept, the clean-up later gives it its exit and
// drop as usual.
TEST_F(ContentPageTest, AStartCallThatFailsLeavesTheStartUpWhole) {
  ScopedController player("SwfPlayer", controllerClassOf<UnreadableProbe>());
  auto page = show({"missing", "loadSwf", "", {}});
  EXPECT_TRUE(t.logs().contains("路徑錯誤"));
  EXPECT_TRUE(t.logs().contains("Error : SwfPlayer 啟動失敗: unreadable"));
  ASSERT_NE(page->controller(), nullptr);  // kept, without its medium
  EXPECT_TRUE(t.stage().application().hasListener(Event::kDeactivate));
  t.logs().clear();
  holder->removeChild(page);
  EXPECT_EQ(probeLines(), (Lines{"#exit", "#drop"}));
}

class FocusTest : public ContentPageTest {
 protected:
  // Shows a page of the given kind with a probe as its controller, sends the focus steps (true for
  // a return, false for a loss) and gives back the probe's calls. The class must be the one that
  // the table names for the kind, or the probe is never built.
  Lines focusCalls(const char* cls, const char* kind, const std::vector<bool>& focusSteps) {
    ScopedController probe(cls, controllerClassOf<FullProbe>());
    auto page = show({"x", kind, "", {}});
    // Emptied after the start, so that "#init" is not among the calls.
    t.logs().clear();
    // The notices go to the application directly: the stage sends one only on a change, and
    // two losses without a return between them must be heard as two.
    for (bool active : focusSteps)
      t.stage().application().dispatchEvent(active ? Event::kActivate : Event::kDeactivate);
    // Read before the page is removed, because the removal adds "#exit" and "#drop".
    Lines calls = probeLines();
    holder->removeChild(page);
    return calls;
  }
};

TEST_F(FocusTest, LossLossReturnPausesTwiceAndResumesOnce) {
  EXPECT_EQ(focusCalls("Custom3", "custom3", {false, false, true}),
            (Lines{"#stopMusic", "#stopMusic", "#continueMusic"}));
  EXPECT_EQ(focusCalls("fakeBucket", "FakeBucket", {false, true, false, true}),
            (Lines{"#stopMusic", "#continueMusic", "#stopMusic", "#continueMusic"}));
}

// The probe is the same FullProbe that answers in the test above, so the silence here comes from
// the pause list and not from a class without the calls.
TEST_F(FocusTest, AClassOffTheListGetsNeitherCallEvenWhenItOffersThem) {
  for (auto [cls, kind] : {std::pair{"Custom5", "custom5"}, std::pair{"Custom1", "custom1"},
                           std::pair{"SwfPlayer", "loadSwf"}}) {
    EXPECT_EQ(focusCalls(cls, kind, {false, true}), Lines{}) << cls;
  }
}

TEST_F(FocusTest, AReturnBeforeAnyLossIsNotHeard) {
  ScopedController probe("Custom3", controllerClassOf<FullProbe>());
  // The page is not there to hear this loss, and it is not made up for later. The return that
  // follows therefore resumes nothing, and the next loss is the first that pauses.
  t.deactivate();  // the page comes onto the stage while the application is in the background
  show({"x", "custom3", "", {}});
  t.logs().clear();
  t.activate();
  EXPECT_EQ(probeLines(), Lines{});
  t.deactivate();
  EXPECT_EQ(probeLines(), Lines{"#stopMusic"});
}

TEST_F(FocusTest, LeavingWhilePausedExitsWithoutAResume) {
  ScopedController probe("Custom3", controllerClassOf<FullProbe>());
  auto page = show({"x", "custom3", "", {}});
  t.deactivate();
  // Drops the "#stopMusic" of the loss just sent; what remains to be seen is the leaving and the
  // two notices after it.
  t.logs().clear();
  holder->removeChild(page);
  t.activate();
  t.deactivate();
  EXPECT_EQ(probeLines(), (Lines{"#exit", "#drop"}));
  // A loss makes the page listen for the return as well, so leaving while paused has this second
  // listener to remove.
  EXPECT_FALSE(t.stage().application().hasListener(Event::kActivate));
}

// A controller without the two calls and a page without a controller must both take the hand-over
// quietly. The kind DrawWithPhoto is served by the class DrawMain, hence the different name on the
// plain probe.
TEST_F(ContentPageTest, ToolHandOverReachesOnlyAClassThatOffersIt) {
  ScopedController full("AnsNDraw", controllerClassOf<FullProbe>());
  ScopedController plain("DrawMain", controllerClassOf<PlainProbe>());
  struct Case {
    const char* kind;
    Lines one, two;
  };
  const Case cases[] = {
      {"AnsNDraw", {"#specOne"}, {"#specTwo"}},
      {"DrawWithPhoto", {}, {}},
      {"", {}, {}},
  };
  for (const Case& c : cases) {
    auto page = show({"x", c.kind, "", {}});
    t.logs().clear();
    page->specialOne();
    EXPECT_EQ(probeLines(), c.one) << c.kind;
    t.logs().clear();
    page->specialTwo();
    EXPECT_EQ(probeLines(), c.two) << c.kind;
    holder->removeChild(page);
  }
}

// Records, at the controller's exit and at its drop, which clean-up steps have run.
class OrderProbe : public ActivityController, public Exits {
 public:
  explicit OrderProbe(ContentPage& page) : page_(page) {}
  ~OrderProbe() override { rt::log("#drop " + state()); }
  void init() {}
  void exit() override { rt::log("#exit " + state()); }

 private:
  // Describes the page at the moment of the call. Off the stage there is no Stage to ask, and the
  // words become "deaf" and "no-pointer"; a line with "watching" thus also shows that the page was
  // still on the stage.
  std::string state() {
    rt::Stage* s = page_.stage();
    std::string held = page_.controller() == this ? "held" : "dropped";
    std::string focus = s && s->application().hasListener(Event::kDeactivate) ? "watching" : "deaf";
    std::string pointer = s && s->pointerVisible() ? "pointer" : "no-pointer";
    auto back = page_.childByName("backBook");
    std::string base = back && back->hasListener(Event::kMouseDown) ? "buttons" : "no-buttons";
    return held + " " + focus + " " + pointer + " " + base;
  }
  // A reference, read even in the destructor, so the page has to outlive its controller.
  ContentPage& page_;
};

TEST_F(ContentPageTest, CleanUpExitsThenDropsThenUnwatchesStopsSoundsShowsThePointer) {
  ScopedController probe("Custom1", controllerClassOf<OrderProbe>());
  auto page = show({"x", "custom1", "", {button("backBook", 0)}});
  t.deactivate();
  // Hidden beforehand, or the later check that the pointer is visible would hold without the
  // clean-up doing anything.
  t.stage().setPointerVisible(false);
  t.logs().clear();
  holder->removeChild(page);
  // Only the first word differs between the lines: the page lets go of the controller after its
  // exit and before its destructor runs. The focus watch, the pointer and the buttons are still
  // untouched at the drop, so their steps come after it.
  EXPECT_EQ(probeLines(), (Lines{"#exit held watching no-pointer buttons",
                                 "#drop dropped watching no-pointer buttons"}));
  EXPECT_EQ(page->controller(), nullptr);
  EXPECT_FALSE(t.stage().application().hasListener(Event::kDeactivate));
  EXPECT_FALSE(t.stage().application().hasListener(Event::kActivate));
  EXPECT_TRUE(t.stage().pointerVisible());
  EXPECT_FALSE(page->childByName("backBook")->hasListener(Event::kMouseDown));
}

TEST_F(ContentPageTest, TheOlderCleanUpEndsTheControllerShowsThePointerAndLeavesTheRest) {
  ScopedController probe("GameLoader", controllerClassOf<FullProbe>());
  auto page = show({"g.lmod", "loadGame", "1", {button("backBook", 0)}, true});
  t.stage().setPointerVisible(false);
  t.logs().clear();
  holder->removeChild(page);
  EXPECT_EQ(probeLines(), (Lines{"#exit", "#drop"}));
  EXPECT_TRUE(t.stage().pointerVisible());
  EXPECT_FALSE(page->childByName("backBook")->hasListener(Event::kMouseDown));
  // The focus watch ends with the page; until then its handlers find no controller.
  EXPECT_TRUE(t.stage().application().hasListener(Event::kDeactivate));
  // Sent to the application directly, as the page still listens though it has left the stage. The
  // log is not emptied in between, so the same two lines afterwards prove that neither notice
  // added a call.
  t.stage().application().dispatchEvent(Event::kDeactivate);
  t.stage().application().dispatchEvent(Event::kActivate);
  EXPECT_EQ(probeLines(), (Lines{"#exit", "#drop"}));
}

}  // namespace
}  // namespace lectern::content::testing
