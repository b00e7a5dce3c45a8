// The content page's rules as data and pure functions: the dispatch table by kind and form,
// the two-file and photo rules, the pause list, the focus watch and the paging rule's names and
// log texts.
#include <gtest/gtest.h>

#include <set>

#include "content/dispatch_table.h"
#include "content/focus_watch.h"
#include "content/paging_rule.h"
#include "content/pause_list.h"
#include "content/photo_rule.h"
#include "content/two_file_rule.h"

namespace lectern::content {
namespace {

// A later form keeps the rows of the earlier ones and adds its own: MusicWithAni is missing in the
// first and found in the second, BtnOnly and FakeBucket are found only in the third. Case, a
// trailing blank and a line break all count, so "LoadSwf" and "loadSwf " find nothing even in the
// widest form.
TEST(DispatchTable, KindsMatchExactlyWithinTheRowsOfTheForm) {
  struct Case {
    const char* kind;
    DispatchForm form;
    const char* controller;  // nullptr: no row
  };
  const Case cases[] = {
      {"loadSwf", DispatchForm::First, "SwfPlayer"},
      {"loadGame", DispatchForm::First, "GameLoader"},
      {"loadVideo", DispatchForm::Second, "MoviePlayer"},
      {"wordTime", DispatchForm::Third, "WordCard"},
      {"DrawWithPhoto", DispatchForm::First, "DrawMain"},
      {"custom4", DispatchForm::First, "Custom4"},
      {"custom19", DispatchForm::First, "Custom19"},
      {"PhotoViewer", DispatchForm::First, "PhotoViewer"},
      {"WaterGame", DispatchForm::First, "WaterGame"},
      {"MusicWithAni", DispatchForm::First, nullptr},
      {"MusicWithAni", DispatchForm::Second, "MusicWithAni"},
      {"BtnOnly", DispatchForm::Second, nullptr},
      {"FakeBucket", DispatchForm::Second, nullptr},
      {"BtnOnly", DispatchForm::Third, "btnOnly"},
      {"FakeBucket", DispatchForm::Third, "fakeBucket"},
      {"LoadSwf", DispatchForm::Third, nullptr},
      {"loadSwf ", DispatchForm::Third, nullptr},
      {"loadSwf\n", DispatchForm::Third, nullptr},
      {"custom20", DispatchForm::Third, nullptr},
      {"", DispatchForm::Third, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const DispatchRow* row = findDispatchRow(c.kind, c.form);
    if (!c.controller) {
      EXPECT_EQ(row, nullptr);
      continue;
    }
    // An assertion and not an expectation, because the next line reads through the pointer.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->controllerClass, c.controller);
  }
}

// The start rule decides what the controller is given, such as two paths, one path, the load item
// as text or nothing. An empty log text means that the kind has no line of its own.
TEST(DispatchTable, RowsLogAndStartAsTheirKindSays) {
  struct Case {
    const char* kind;
    const char* log;
    StartRule start;
  };
  const Case cases[] = {
      {"loadSwf", "SWF", StartRule::TwoFileSwf},
      {"loadGame", "GAME", StartRule::GameFile},
      {"loadVideo", "VIDEO", StartRule::TwoFileMovie},
      {"PhotoViewer", "photoViewer", StartRule::PhotoFile},
      {"custom4", "", StartRule::LoadItemText},
      {"custom5", "", StartRule::None},
      {"BtnOnly", "", StartRule::None},
  };
  for (const Case& c : cases) {
    // The third form is used because BtnOnly has no row in the other two.
    const DispatchRow* row = findDispatchRow(c.kind, DispatchForm::Third);
    ASSERT_NE(row, nullptr) << c.kind;
    EXPECT_EQ(row->logLine, c.log) << c.kind;
    EXPECT_EQ(row->start, c.start) << c.kind;
  }
}

// As many different kinds and classes as rows means that none occurs twice. A kind therefore leads
// to one row at most, and a class name, by which the pause list works, belongs to a single kind.
TEST(DispatchTable, ThirtyFiveRowsInOrderWithOneKindAndOneClassEach) {
  std::set<std::string_view> kinds, classes;
  int number = 0;
  for (const DispatchRow& row : dispatchTable()) {
    EXPECT_EQ(row.number, ++number);
    kinds.insert(row.kind);
    classes.insert(row.controllerClass);
  }
  EXPECT_EQ(number, 35);
  EXPECT_EQ(kinds.size(), 35u);
  EXPECT_EQ(classes.size(), 35u);
}

// Only the empty option falls back to the third form. An unknown one such as "4" gives no value,
// so the caller can tell a wrong option from one left out.
TEST(DispatchForm, OptionOfThePageModule) {
  EXPECT_EQ(parseDispatchForm(""), DispatchForm::Third);
  EXPECT_EQ(parseDispatchForm("1"), DispatchForm::First);
  EXPECT_EQ(parseDispatchForm("2"), DispatchForm::Second);
  EXPECT_EQ(parseDispatchForm("3"), DispatchForm::Third);
  EXPECT_EQ(parseDispatchForm("4"), std::nullopt);
  EXPECT_EQ(parseDispatchForm("third"), std::nullopt);
}

TEST(TwoFileRule, SplitsAtEveryUnderscoreAndKeepsTwoPieces) {
  struct Case {
    const char* item;
    const char* first;
    // No value means that there was no underscore, and an empty string that nothing followed it.
    // The difference matters to the start: "a" leads to one path, "a_" to two.
    std::optional<std::string> second;
  };
  const Case cases[] = {
      {"a_b", "a", "b"},
      {"a_b_c", "a", "b"},
      {"a_", "a", ""},
      {"a", "a", std::nullopt},
      {"_b", "", "b"},
      {"", "", std::nullopt},
      {"my_movie.lmod", "my", "movie.lmod"},  // a single name with "_" is split all the same
  };
  for (const Case& c : cases) {
    TwoFileNames names = splitTwoFiles(c.item);
    EXPECT_EQ(names.first, c.first) << c.item;
    EXPECT_EQ(names.second, c.second) << c.item;
  }
}

TEST(PhotoRule, TheModuleExtensionInTheSameCaseMeansAnAnimation) {
  const std::string ext(rt::kModuleExtension);
  std::string upper = ext;
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char can hold.
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  // If the extension had no letters, its upper-case form would be the same text and the check on
  // case below would mean nothing.
  ASSERT_NE(upper, ext);
  EXPECT_EQ(photoFolderFor("photos" + ext), PhotoFolder::Swf);
  EXPECT_EQ(photoFolderFor("a" + ext + ".bak"), PhotoFolder::Swf);  // anywhere in the item
  EXPECT_EQ(photoFolderFor("photos" + upper), PhotoFolder::Movie);
  EXPECT_EQ(photoFolderFor("photos" + ext.substr(1)), PhotoFolder::Movie);  // the dot counts
  EXPECT_EQ(photoFolderFor("photos.mp4"), PhotoFolder::Movie);
  EXPECT_EQ(photoFolderFor(""), PhotoFolder::Movie);
}

// The list holds class names, not kinds, and case counts: the class "fakeBucket" is on it, its
// kind "FakeBucket" is not. The loop names fourteen of the twenty, so the size check is what
// notices a change among the others.
TEST(PauseList, TwentyClassesByName) {
  EXPECT_EQ(pauseList().size(), 20u);
  for (const char* cls : {"AnsNDraw", "EventImport", "PhotoViewer", "Custom4", "DrawBoard",
                          "DrawMain", "WordCard", "Custom3", "Custom12", "PlayMusic", "CircleGame",
                          "WaterGame", "MusicWithAni", "fakeBucket"})
    EXPECT_TRUE(onPauseList(cls)) << cls;
  for (const char* cls :
       {"SwfPlayer", "MoviePlayer", "btnOnly", "Custom5", "Custom1", "Custom2", "Custom13",
        "Custom19", "OpActivity", "GameLoader", "FakeBucket", "drawBoard", ""})
    EXPECT_FALSE(onPauseList(cls)) << cls;
}

// loss() and focusReturn() move the watch on and also tell whether the notice is to be acted on. A
// loss opens the wait for a return, a return closes it, and end() shuts both from either state.
TEST(FocusWatch, ReturnIsHeardOnlyAfterALoss) {
  FocusWatch w;
  EXPECT_FALSE(w.loss());  // before the start-up has ended
  w.start();
  EXPECT_FALSE(w.focusReturn());
  EXPECT_EQ(w.state(), FocusWatch::State::WatchingLoss);
  EXPECT_TRUE(w.loss());
  EXPECT_TRUE(w.loss());  // a second loss pauses again
  EXPECT_TRUE(w.hearsReturn());
  EXPECT_TRUE(w.focusReturn());
  EXPECT_FALSE(w.focusReturn());  // one resume per run of losses
  EXPECT_EQ(w.state(), FocusWatch::State::WatchingLoss);
  EXPECT_TRUE(w.loss());
  w.end();  // left while paused: nothing is heard any more
  EXPECT_FALSE(w.focusReturn());
  EXPECT_FALSE(w.loss());
  EXPECT_FALSE(w.hearsLoss());
}

// The 8th character is the title and the 9th the sub-page S; the result is "content", the title,
// and S less or plus one. For "content42" that is "content41" up and "content43" down. At S = 1,
// up drops the number and gives the title's main page, "content4". A main page has no S, and both
// buttons lead to its sub-page 1.
TEST(PagingRule, NeighboursOfTheLoadItem) {
  struct Case {
    const char* item;
    const char* up;
    const char* down;
  };
  // Down from "content49" gives 9 + 1 = 10, so "content410". Read back, that name has S = 1, and
  // down leads to "content42" instead of an eleventh page. With S = 0, as in "content40", up gives
  // 0 - 1 and so "content4-1".
  const Case cases[] = {
      {"content4", "content41", "content41"},
      {"content41", "content4", "content42"},
      {"content45", "content44", "content46"},
      {"content49", "content48", "content410"},
      {"content410", "content4", "content42"},  // S is the 9th character alone
      {"content12", "content11", "content13"},
      {"", "content1", "content1"},
      {"content4x", "content4-1", "content41"},  // a non-digit counts as 0
      {"content40", "content4-1", "content41"},
      {"xxxxxxx3", "content31", "content31"},  // the first seven characters are not read
  };
  for (const Case& c : cases) {
    EXPECT_EQ(neighbourPage(c.item, PagingButton::Up), c.up) << c.item;
    EXPECT_EQ(neighbourPage(c.item, PagingButton::Down), c.down) << c.item;
  }
}

TEST(PagingRule, TitleAndSubPageAreCharactersNotBytes) {
  // Each of the eight Chinese characters takes three bytes in UTF-8, so the 8th byte would fall
  // inside the third character. Counted as characters, the 8th is the title 五 and the 9th is 2,
  // which down raises to 3.
  EXPECT_EQ(neighbourPage("內容頁一二三四五2", PagingButton::Down), "content五3");
}

// The number is written only by WithKind. BlankKind keeps the label and leaves the value out, and
// Short drops both, so the 1 passed to them does not show.
TEST(PagingRule, LogTextOfEachForm) {
  EXPECT_EQ(pagingLogLine("content42", PagingLog::WithKind, 0), "開啟content42頁面，種類為0");
  EXPECT_EQ(pagingLogLine("content42", PagingLog::WithKind, 2), "開啟content42頁面，種類為2");
  EXPECT_EQ(pagingLogLine("content4", PagingLog::BlankKind, 1), "開啟content4頁面，種類為");
  EXPECT_EQ(pagingLogLine("content4", PagingLog::Short, 1), "開啟content4頁面");
}

// The whole name must match, in the same case. "btn_upper" begins with "btn_up", so a comparison
// of the beginning alone would take it for the up button.
TEST(PagingRule, ButtonsByInstanceName) {
  EXPECT_EQ(pagingButtonOf("btn_up"), PagingButton::Up);
  EXPECT_EQ(pagingButtonOf("btn_down"), PagingButton::Down);
  EXPECT_EQ(pagingButtonOf("btn_Up"), std::nullopt);
  EXPECT_EQ(pagingButtonOf("btn_upper"), std::nullopt);
}

}  // namespace
}  // namespace lectern::content
