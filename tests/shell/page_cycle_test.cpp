/*
 * Drives PageCycle against a fake loader and a fake display, with no real modules. A request
 * applies the page rules and starts a numbered load; the test then reports that load as completed
 * or failed, in whatever order it wants to examine. The fakes log their calls with a leading "@",
 * so one log shows the shell's messages and its calls in sequence. The tests check that order, the
 * navigation state, the hand-over kind and which load is on show.
 */
#include "shell/page_cycle.h"

#include <gtest/gtest.h>

#include "shell_fakes.h"

namespace lectern::shell {
namespace {

using Lines = std::vector<std::string>;

std::string url(const std::string& file) {
  return "file:///app/" + file + testing::kModuleExt;
}
// The log names the request, the address names the file it resolved to; the two differ for
// backHome, which opens HomePage.
Lines baseLines(const std::string& name, const std::string& file) {
  return {"翻頁至" + name, "此頁路徑為:" + url(file)};
}
// Pages in the dir folder log their address three times: after "dir:", bare, and in the path line.
// Base and content pages log it once.
Lines dirLines(const std::string& name, const std::string& file) {
  const std::string u = url("dir/" + file);
  return {"翻頁至" + name, "dir:" + u, u, "此頁路徑為:" + u};
}
Lines pageLines(const std::string& name, const std::string& file) {
  return {"翻頁至" + name, "此頁路徑為:" + url("page/" + file)};
}
Lines noRule(const std::string& name) {
  return {"翻頁至" + name, "Error : 頁面名稱 " + name + " 沒有對應的頁面,取消翻頁。"};
}
// Takes the first list by value, so shared lists such as k0 can be joined many times without being
// changed.
Lines plus(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Members are initialised in the order they are declared, so cycle stands last: its initialiser
// uses rules, loader and display.
class PageCycleTest : public ::testing::Test {
 protected:
  testing::FakeLoader loader;
  testing::FakeDisplay display;
  PathRules rules{testing::desktopConstants(), "/app", testing::kModuleExt};
  PageCycle cycle{testing::desktopConstants(), rules, loader, display};

  // Requests a page and, when the request started a load, completes it.
  void open(const std::string& name) {
    // After a refusal with nothing in flight latestLoad() is empty and there is nothing to
    // complete.
    cycle.changePage(name);
    if (auto id = cycle.latestLoad()) cycle.loadCompleted(*id);
  }

  struct Step {
    const char* name;
    Lines lines;  // the shell's own log lines for the request and its completion
    const char* pageAfter;
  };
  // The log capture is new for each step, while the cycle and its state carry over. shellLines()
  // picks the shell's own lines, so the calls of the fakes are not part of these tables.
  void run(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      SCOPED_TRACE(step.name);
      rt::LogCapture log;
      open(step.name);
      EXPECT_EQ(testing::shellLines(log), step.lines);
      EXPECT_EQ(cycle.navigation().nowPage, step.pageAfter);
    }
  }
};

TEST_F(PageCycleTest, WorkedExample) {
  const Lines k0 = {"kind:0"};
  run({
      {"HomePage", plus(baseLines("HomePage", "HomePage"), k0), "HomePage"},
      {"dir2", plus(dirLines("dir2", "dir2"), k0), "dir2"},
      {"section3", plus(dirLines("section3", "section23"), k0), "section3"},
      {"content41", plus(pageLines("content41", "5-2-3-41"), k0), "content41"},
      {"backPrev", plus(dirLines("backPrev", "section23"), k0), "section3"},
      {"backDir", plus(dirLines("backDir", "dir2"), k0), "dir2"},
      {"backPrev", plus(baseLines("backPrev", "HomePage"), k0), "HomePage"},
  });
}

// open_wb, close_wb and backBook are replaced before anything is logged, so the log shows
// WhiteBoard or HomePage. backHome and backDir are resolved later by the rules and keep their own
// names in the log.
TEST_F(PageCycleTest, AliasesAreAppliedBeforeTheLog) {
  const Lines k0 = {"kind:0"};
  run({
      {"open_wb", plus(baseLines("WhiteBoard", "WhiteBoard"), k0), "WhiteBoard"},
      {"close_wb", plus(baseLines("HomePage", "HomePage"), k0), "HomePage"},
      {"backBook", plus(baseLines("HomePage", "HomePage"), k0), "HomePage"},
      {"backHome", plus(baseLines("backHome", "HomePage"), k0), "HomePage"},
      // Before any chapter page, backDir opens the first chapter.
      {"backDir", plus(dirLines("backDir", "dir1"), k0), "dir1"},
  });
}

// Here the kept section shows in the file that is loaded: dir10, section2, then dir3 and content5
// lead to 5-3-2-5.
TEST_F(PageCycleTest, LongChapterSuffixAndSectionKeptAcrossChapters) {
  const Lines k0 = {"kind:0"};
  run({
      {"dir10", plus(dirLines("dir10", "dir10"), k0), "dir10"},
      {"section2", plus(dirLines("section2", "section102"), k0), "section2"},
      {"backBook", plus(baseLines("HomePage", "HomePage"), k0), "HomePage"},
      {"dir3", plus(dirLines("dir3", "dir3"), k0), "dir3"},
      {"content5", plus(pageLines("content5", "5-3-2-5"), k0), "content5"},
  });
}

// backPrev works from a chapter page (to HomePage) and from a content page (to its section). On
// HomePage, a section page and the whiteboard it has no rule, and nowPage stays as it was. The
// first step also shows that nowPage is HomePage before any load.
TEST_F(PageCycleTest, BackPrevOnEachKindOfPage) {
  const Lines k0 = {"kind:0"};
  run({
      {"backPrev", noRule("backPrev"), "HomePage"},
      {"dir1", plus(dirLines("dir1", "dir1"), k0), "dir1"},
      {"backPrev", plus(baseLines("backPrev", "HomePage"), k0), "HomePage"},
      {"dir1", plus(dirLines("dir1", "dir1"), k0), "dir1"},
      {"section2", plus(dirLines("section2", "section12"), k0), "section2"},
      {"backPrev", noRule("backPrev"), "section2"},
      {"content3", plus(pageLines("content3", "5-1-2-3"), k0), "content3"},
      {"backPrev", plus(dirLines("backPrev", "section12"), k0), "section2"},
      {"open_wb", plus(baseLines("WhiteBoard", "WhiteBoard"), k0), "WhiteBoard"},
      {"backPrev", noRule("backPrev"), "WhiteBoard"},
  });
}

// Three pages are opened first, so content2 is load 4 and the page it replaces is load 3. The
// lines are compared as a whole list because the order of the calls is what is tested.
TEST_F(PageCycleTest, CompletionOrderAndHandOver) {
  open("HomePage");
  open("dir1");
  open("section1");
  rt::LogCapture log;
  // The kind is kept from the request until its load completes, then used for the hand-over and
  // set back to 0.
  cycle.changePageWithKind("content2", 2);
  EXPECT_EQ(cycle.kind(), 2);
  ASSERT_TRUE(cycle.latestLoad());
  const LoadId id = *cycle.latestLoad();
  cycle.loadCompleted(id);
  // Old page cleaned up, then the loading animation goes down, then the new page starts,
  // then "kind:", then the hand-over.
  const Lines expected = {"@pointer",
                          "@loadAni up",
                          "翻頁至content2",
                          "此頁路徑為:" + url("page/5-1-1-2"),
                          "@load 4 /app/page/5-1-1-2.lmod",
                          "@unload 3",
                          "@loadAni down",
                          "@show 4",
                          "kind:2",
                          "@special2 4"};
  EXPECT_EQ(log.lines(), expected);
  EXPECT_EQ(cycle.kind(), 0);
  EXPECT_EQ(cycle.shownLoad(), id);

  // A plain request after the hand-over must not repeat it: it logs "kind:0" and makes no special
  // call.
  log.clear();
  open("backPrev");
  EXPECT_TRUE(log.contains("kind:0"));
  EXPECT_FALSE(log.containsSubstring("@special"));
}

// Kinds 1 and 2 each have a hand-over call and are reset to 0 afterwards. Other values make no
// call and are left standing, so 3 stays 3 and -1 stays -1.
TEST_F(PageCycleTest, HandOverKindsOtherThanOneAndTwo) {
  struct Case {
    int kind;
    const char* special;  // the call made, or nullptr
    int after;
  };
  for (const Case& c : {Case{1, "@special1 1", 0}, Case{2, "@special2 1", 0}, Case{0, nullptr, 0},
                        Case{3, nullptr, 3}, Case{-1, nullptr, -1}}) {
    SCOPED_TRACE(c.kind);
    // A new loader and cycle per case make the load number 1 again, which the expected "@special1
    // 1" relies on.
    testing::FakeLoader l;
    PageCycle fresh(testing::desktopConstants(), rules, l, display);
    rt::LogCapture log;
    fresh.changePageWithKind("HomePage", c.kind);
    fresh.loadCompleted(*fresh.latestLoad());
    EXPECT_TRUE(log.contains("kind:" + std::to_string(c.kind)));
    EXPECT_EQ(log.containsSubstring("@special"), c.special != nullptr);
    if (c.special) {
      EXPECT_TRUE(log.contains(c.special));
    }
    EXPECT_EQ(fresh.kind(), c.after);
  }
}

// Covers names without a rule, a name with separators, and a file that cannot be read. In each
// case the animation raised for the request comes down again, the requested kind 1 is dropped, and
// load 2 stays on show.
TEST_F(PageCycleTest, FailedRequestsKeepThePageAndTheState) {
  open("HomePage");
  open("dir2");
  const NavigationState before = cycle.navigation();
  // With dir2 current, section5 resolves to section25. That request passes the rules and fails at
  // the read, so the navigation change must be undone.
  loader.unreadable.insert("/app/dir/section25.lmod");

  struct Case {
    const char* name;
    Lines lines;  // everything logged, fakes included
  };
  const Case cases[] = {
      {"backPrevious",
       plus(plus({"@pointer", "@loadAni up"}, noRule("backPrevious")), {"@loadAni down"})},
      {"bookmark", plus(plus({"@pointer", "@loadAni up"}, noRule("bookmark")), {"@loadAni down"})},
      {"dir/../../etc",
       {"@pointer", "@loadAni up", "翻頁至dir/../../etc",
        "Error : 名稱 dir/../../etc 含有路徑分隔或 ..,拒絕使用。", "@loadAni down"}},
      {"section5",
       plus(plus({"@pointer", "@loadAni up"}, dirLines("section5", "section25")),
            {"Error : 無法讀取 /app/dir/section25.lmod (No such file or directory),取消翻頁。",
             "@loadAni down"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rt::LogCapture log;
    cycle.changePageWithKind(c.name, 1);
    EXPECT_EQ(log.lines(), c.lines);
    EXPECT_EQ(cycle.navigation(), before);
    EXPECT_EQ(cycle.kind(), 0);
    EXPECT_EQ(cycle.latestLoad(), std::nullopt);
    EXPECT_EQ(cycle.shownLoad(), 2u);
  }
}

// The file was read and load 3 started, but its content is refused later through loadFailed().
// Load 3 is then unloaded and the state of dir2 restored.
TEST_F(PageCycleTest, BytesThatDoNotLoadKeepThePageAndTheState) {
  open("HomePage");
  open("dir2");
  const NavigationState before = cycle.navigation();
  cycle.changePageWithKind("section1", 2);
  const LoadId bad = *cycle.latestLoad();
  rt::LogCapture log;
  cycle.loadFailed(bad, "not a module");
  EXPECT_EQ(log.lines(), (Lines{"Error : 頁面 section1 的模組無法載入 (not a module),取消翻頁。",
                                "@unload 3", "@loadAni down"}));
  EXPECT_EQ(cycle.navigation(), before);
  EXPECT_EQ(cycle.kind(), 0);
  EXPECT_EQ(cycle.shownLoad(), 2u);
  // The next request works from the restored state.
  open("section4");
  EXPECT_EQ(*cycle.navigation().nowSection, "section4");
  // The failed load used up number 3, so the next request is load 4: numbers are not given out
  // again.
  EXPECT_EQ(cycle.shownLoad(), 4u);
}

// Loads are numbered in the order of the requests, which lets the test complete them in either
// order. A superseded load is unloaded when it completes and is not shown.
TEST_F(PageCycleTest, OnlyTheLatestRequestIsInstalled) {
  open("HomePage");          // load 1
  cycle.changePage("dir1");  // load 2
  cycle.changePage("dir2");  // load 3
  {
    rt::LogCapture log;
    cycle.loadCompleted(2);  // the earlier one: dropped, nothing shown, still loading
    // There is no "@loadAni down" here, because load 3 is still awaited.
    EXPECT_EQ(log.lines(), (Lines{"捨棄較早的翻頁 dir1,只顯示最新的請求。", "@unload 2"}));
    EXPECT_EQ(cycle.shownLoad(), 1u);
  }
  cycle.loadCompleted(3);
  EXPECT_EQ(cycle.shownLoad(), 3u);
  EXPECT_EQ(cycle.navigation().nowDir, "dir2");

  // Completing in the other order: the later one shows, the earlier one is dropped after.
  cycle.changePage("section1");  // load 4
  cycle.changePage("section2");  // load 5
  cycle.loadCompleted(5);
  rt::LogCapture log;
  cycle.loadCompleted(4);
  EXPECT_TRUE(log.contains("@unload 4"));
  EXPECT_FALSE(log.containsSubstring("@show"));
  EXPECT_EQ(cycle.shownLoad(), 5u);
  EXPECT_EQ(*cycle.navigation().nowSection, "section2");
}

// Two different fallbacks are tested: a request that fails before it starts a load returns to the
// state of the load in flight, while a load that fails later returns to the page on show.
TEST_F(PageCycleTest, AFailedRequestDoesNotDisturbALoadInFlight) {
  open("HomePage");  // load 1
  loader.unreadable.insert("/app/dir/dir3.lmod");
  cycle.changePage("dir2");  // load 2
  rt::LogCapture log;
  cycle.changePage("dir3");                     // unreadable
  cycle.changePage("nothing");                  // no rule
  EXPECT_FALSE(log.contains("@loadAni down"));  // load 2 is still under way
  // HomePage is still on show here, but the state is that of load 2, so completing it afterwards
  // installs a matching page.
  EXPECT_EQ(cycle.navigation().nowPage, "dir2");
  cycle.loadCompleted(2);
  EXPECT_EQ(cycle.shownLoad(), 2u);

  // A later load that fails after superseding one in flight: back to the page on show.
  cycle.changePage("section1");  // load 3
  cycle.changePage("section2");  // load 4
  cycle.loadFailed(4, "broken");
  EXPECT_EQ(cycle.navigation().nowPage, "dir2");
  // The state does not fall back to section1, although load 3 has not completed: that request was
  // superseded and will be dropped, so the section must be empty as it was on dir2.
  EXPECT_EQ(cycle.navigation().nowSection, std::nullopt);
  log.clear();
  cycle.loadCompleted(3);
  EXPECT_EQ(log.lines(), (Lines{"捨棄較早的翻頁 section1,只顯示最新的請求。", "@unload 3"}));
  EXPECT_EQ(cycle.shownLoad(), 2u);
}

// Expected order: the page on show, the latest load, then the superseded one. After that, late
// completions and new requests are ignored without a log line.
TEST_F(PageCycleTest, UnloadAllTakesThePageOnShowAndEveryLoadInFlight) {
  open("HomePage");          // load 1, shown
  cycle.changePage("dir1");  // load 2, superseded
  cycle.changePage("dir2");  // load 3, latest
  rt::LogCapture log;
  cycle.unloadAll();
  EXPECT_EQ(log.lines(), (Lines{"@unload 1", "@unload 3", "@unload 2"}));
  log.clear();
  cycle.loadCompleted(3);
  cycle.loadCompleted(2);
  cycle.changePage("dir3");
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(cycle.shownLoad(), std::nullopt);
}

}  // namespace
}  // namespace lectern::shell
