/*
 * Checks the page rules as plain functions on a NavigationState, without a loader or display. The
 * table tests send button names through applyPageAliases and then applyPageRules, carrying one
 * state from step to step, so a target can depend on the pages opened before it. The refusal tests
 * call applyPageRules directly and compare the state with a copy taken earlier.
 */
#include "shell/navigation.h"

#include <gtest/gtest.h>

#include <vector>

namespace lectern::shell {
namespace {

struct Step {
  const char* name;
  std::optional<PageTarget> target;
  const char* pageAfter;
};

// One state lives through the whole table, so the order of the steps matters. The third argument
// "5" becomes the first number of content targets such as "5-2-3-41".
void runSteps(const std::vector<Step>& steps) {
  NavigationState state;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    auto target = applyPageRules(state, applyPageAliases(step.name), "5");
    EXPECT_EQ(target, step.target);
    EXPECT_EQ(state.nowPage, step.pageAfter);
  }
}

TEST(PageRules, WorkedExampleThroughChapterSectionAndContent) {
  // A section target joins the chapter and section suffixes: dir2 then section3 gives the file
  // "section23", while nowPage keeps the pressed name "section3". content41 then gives "5-2-3-41".
  // Each way back rebuilds its target from the remembered chapter and section.
  runSteps({
      {"dir2", PageTarget{PageFolder::Dir, "dir2"}, "dir2"},
      {"section3", PageTarget{PageFolder::Dir, "section23"}, "section3"},
      {"content41", PageTarget{PageFolder::Page, "5-2-3-41"}, "content41"},
      {"backPrev", PageTarget{PageFolder::Dir, "section23"}, "section3"},
      {"backDir", PageTarget{PageFolder::Dir, "dir2"}, "dir2"},
      {"backPrev", PageTarget{PageFolder::Base, "HomePage"}, "HomePage"},
  });
}

TEST(PageRules, AliasesAndFixedNames) {
  runSteps({
      {"open_wb", PageTarget{PageFolder::Base, "WhiteBoard"}, "WhiteBoard"},
      {"close_wb", PageTarget{PageFolder::Base, "HomePage"}, "HomePage"},
      {"backBook", PageTarget{PageFolder::Base, "HomePage"}, "HomePage"},
      {"backHome", PageTarget{PageFolder::Base, "HomePage"}, "HomePage"},
      // Before any chapter page, backDir opens the first chapter.
      {"backDir", PageTarget{PageFolder::Dir, "dir1"}, "dir1"},
  });
}

// The suffix is everything after "dir", so dir10 with section2 gives "section102", not
// "section12". Opening dir3 does not clear the section, hence 5-3-2-1 for content1.
TEST(PageRules, ChapterSuffixIsTakenWholeAndSectionOutlivesItsChapter) {
  runSteps({
      {"dir10", PageTarget{PageFolder::Dir, "dir10"}, "dir10"},
      {"section2", PageTarget{PageFolder::Dir, "section102"}, "section2"},
      {"HomePage", PageTarget{PageFolder::Base, "HomePage"}, "HomePage"},
      {"dir3", PageTarget{PageFolder::Dir, "dir3"}, "dir3"},
      // The section of the earlier chapter is still current.
      {"content1", PageTarget{PageFolder::Page, "5-3-2-1"}, "content1"},
  });
}

// The names include a wrong case, the empty name and content1 without a section. A refusal must
// leave the whole state equal, since callers go on using it.
TEST(PageRules, NamesWithoutARuleChangeNothing) {
  NavigationState state;
  const NavigationState before = state;
  for (const char* name : {"backPrev", "backSomething", "bookmark", "exitBtn2", "Dir1", "",
                           "content1" /* no section yet */}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(applyPageRules(state, name, "5"), std::nullopt);
    EXPECT_EQ(state, before);
  }
  // backPrev on a section page and on the whiteboard matches no rule either.
  applyPageRules(state, "section1", "5");
  EXPECT_EQ(applyPageRules(state, "backPrev", "5"), std::nullopt);
  applyPageRules(state, "WhiteBoard", "5");
  EXPECT_EQ(applyPageRules(state, "backPrev", "5"), std::nullopt);
}

// A section is opened first so that content..1 is not refused merely for want of one. Separators
// of both kinds and ".." are covered.
TEST(PageRules, NamesThatWouldLeaveTheirFolderAreRefused) {
  NavigationState state;
  applyPageRules(state, "section1", "5");
  const NavigationState before = state;
  for (const char* name : {"dir/../../etc", "content..1", "section1/x", "dir\\x"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(applyPageRules(state, name, "5"), std::nullopt);
    EXPECT_EQ(state, before);
  }
}

}  // namespace
}  // namespace lectern::shell
