// btnOnly on a content page: presses on btn_up and btn_down page through the sequence by the
// paging rule, through the shell when the page was loaded into it, by the log alone otherwise.
#include "content/btn_only.h"

#include <gtest/gtest.h>

#include "content_fixture.h"
#include "runtime/display/stage.h"

namespace lectern::content::testing {
namespace {

// Each test shows a page under the holder, or straight on the stage, presses a button and compares
// the exact lines logged, so an extra or reordered line fails too.
class BtnOnlyTest : public ContentPageTest {
 protected:
  std::shared_ptr<ContentPage> pagingPage(std::string loadItem, bool loadedByShell = true,
                                          bool withUp = true) {
    // The two buttons are 60 wide and stand 100 apart, so they don't overlap.
    std::vector<std::shared_ptr<rt::DisplayObject>> children{button("btn_down", 100)};
    if (withUp) children.push_back(button("btn_up", 0));
    return show({std::move(loadItem), "BtnOnly", "", children}, loadedByShell);
  }
  Lines press(const char* name) {
    // Drops start-up lines and those of earlier presses, so the result belongs to this press
    // alone.
    t.logs().clear();
    EXPECT_TRUE(t.pressNamed(name));
    t.release(0, 0);
    Lines out;
    for (const std::string& line : t.logs().lines())
      if (line.starts_with("開啟") || line.starts_with("@")) out.push_back(line);
    return out;
  }
};

TEST_F(BtnOnlyTest, PagingTable) {
  struct Case {
    const char* item;
    const char* up;
    const char* down;
  };
  // The part after "content4" counts as a number, not a digit: content49 goes down to content410.
  // From content41, up gives content4, not content40; the x of content4x pages as 0 would, to -1
  // and 1.
  const Case cases[] = {
      {"content4", "content41", "content41"},
      {"content41", "content4", "content42"},
      {"content45", "content44", "content46"},
      {"content49", "content48", "content410"},
      {"", "content1", "content1"},
      {"content4x", "content4-1", "content41"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    auto page = pagingPage(c.item);
    EXPECT_EQ(press("btn_up"), (Lines{std::string("開啟") + c.up + "頁面，種類為0",
                                      std::string("@changePage ") + c.up}));
    // FakeShell only logs changePage, so the same page is still up and this press also starts from
    // c.item.
    EXPECT_EQ(press("btn_down"), (Lines{std::string("開啟") + c.down + "頁面，種類為0",
                                        std::string("@changePage ") + c.down}));
    // Removed so that the next case's buttons are the only ones with these names.
    holder->removeChild(page);
  }
}

TEST_F(BtnOnlyTest, APageShownAloneLogsWithoutChangingPage) {
  pagingPage("content41", false);
  EXPECT_EQ(press("btn_down"), (Lines{"開啟content42頁面，種類為0"}));
  EXPECT_EQ(press("btn_up"), (Lines{"開啟content4頁面，種類為0"}));
}

TEST_F(BtnOnlyTest, AMissingButtonIsSkippedAndTheOtherStillPages) {
  auto page = pagingPage("content42", true, false);
  EXPECT_EQ(press("btn_down"), (Lines{"開啟content43頁面，種類為0", "@changePage content43"}));
}

TEST_F(BtnOnlyTest, AnUnhookedLoadTxtPagesAsAnEmptyLoadItem) {
  // With nullopt no loadTxt field is added at all, unlike "", which adds an empty one.
  show({std::nullopt, "BtnOnly", "", {button("btn_down", 100)}});
  EXPECT_EQ(press("btn_down"), (Lines{"開啟content1頁面，種類為0", "@changePage content1"}));
}

TEST_F(BtnOnlyTest, LeavingRunsTheWholeCleanUpWithoutAnExit) {
  auto page = pagingPage("content4");
  ASSERT_NE(dynamic_cast<btnOnly*>(page->controller()), nullptr);
  EXPECT_EQ(dynamic_cast<Exits*>(page->controller()), nullptr);
  // Hidden first, so that a visible pointer after the removal shows that the clean-up ran.
  t.stage().setPointerVisible(false);
  holder->removeChild(page);
  EXPECT_EQ(page->controller(), nullptr);
  EXPECT_TRUE(t.stage().pointerVisible());
  EXPECT_FALSE(t.stage().application().hasListener(rt::Event::kDeactivate));
}

}  // namespace
}  // namespace lectern::content::testing
