// The drawing board's set-up, tool switch, sounds, paging, clear and exit, on a page hosted as
// the shell hosts it.
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "runtime/media/sound_channel.h"

namespace lectern::drawing::board::testing {
namespace {

using Lines = std::vector<std::string>;

TEST_F(BoardTest, SetUpStartsWithTheMouseAndEverythingHidden) {
  show();
  DrawBoard& b = boardCtl();
  EXPECT_EQ(page->controllerClass(), "DrawBoard");
  EXPECT_EQ(b.nowTool(), "mouse");
  EXPECT_EQ(b.nowColor(), 0xFF0000u);
  EXPECT_EQ(b.brushSize(), 3);
  // The pen exists once the brush has been chosen, so callers must expect null before that.
  EXPECT_EQ(b.pen(), nullptr);
  EXPECT_FALSE(penCursor->visible());
  EXPECT_FALSE(bucketCursor->visible());
  EXPECT_FALSE(panel->visible());
  EXPECT_FALSE(hitMc->mouseEnabled());
  EXPECT_TRUE(knob->handCursor());
  EXPECT_TRUE(track->handCursor());
  EXPECT_TRUE(t.stage().pointerVisible());
  // The order is top, bottom, left, right: the drawing area spans x 100 to 500 and y 100 to 400,
  // smaller than the 560 by 500 board checked next.
  EXPECT_EQ((std::vector<int>{b.upLimit(), b.buttomLimit(), b.leftLimit(), b.rightLimit()}),
            (std::vector<int>{100, 400, 100, 500}));
  EXPECT_EQ(b.oriWidth(), 560);
  EXPECT_EQ(b.oriHeight(), 500);
  // Set-up adds no listener to the page or the stage.
  EXPECT_FALSE(page->hasListener(rt::Event::kMouseDown));
  EXPECT_FALSE(t.stage().hasListener(rt::Event::kMouseDown));
  // Both cursors carry a 25 by 25 mark that already shows the start colour, before either tool has
  // been chosen.
  for (const auto& cursor : {penCursor, bucketCursor}) {
    SCOPED_TRACE(cursor->name());
    auto mark = markOf(*cursor);
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->fill.color, 0xFF0000u);
    const rt::Box& m = mark->box;
    EXPECT_EQ((std::vector<double>{m.minX, m.minY, m.maxX, m.maxY}),
              (std::vector<double>{0, 0, 25, 25}));
  }
}

TEST_F(BoardTest, APageWithOnlyTheBoardAndTheAreaStartsAndExits) {
  // Without the brush, bucket, palette and buttons, both set-up and exit have to cope with absent
  // parts. Removing the page from its parent is what triggers the exit, which then clears the
  // hand-made "dmc" stroke.
  show({.brush = false, .bucket = false, .palette = false, .buttons = false});
  EXPECT_EQ(boardCtl().nowTool(), "mouse");
  board->addChild(clip("dmc"));
  page->parent()->removeChild(page);
  EXPECT_TRUE(strokes().empty());
}

// The count follows the presses: one for the mouse, two more for the bucket chosen twice, one for
// the brush. A tool is stopped and started again even when it is already the current one.
TEST_F(BoardTest, EverySwitchWritesStopToolOnceTheSameToolAgainToo) {
  show();
  pressAndRelease("btn_mouse");
  EXPECT_EQ(count("stopTOOL"), 1);
  EXPECT_EQ(boardCtl().nowTool(), "mouse");
  pressAndRelease("bucketBtn");
  pressAndRelease("bucketBtn");
  EXPECT_EQ(count("stopTOOL"), 3);
  pressAndRelease("brushBtn");
  EXPECT_EQ(count("stopTOOL"), 4);
  pressAndRelease("brushBtn");  // the panel toggles: no switch
  EXPECT_EQ(count("stopTOOL"), 4);
}

TEST_F(BoardTest, ACursorIsPlacedAtThePressOnTopAndFollowsThePointer) {
  show();
  t.press(610, 170);  // on bucketBtn
  t.release(610, 170);
  EXPECT_TRUE(bucketCursor->visible());
  EXPECT_EQ(bucketCursor->x(), 610);
  EXPECT_EQ(bucketCursor->y(), 170);
  // The cursor has to be the page's last child, or other page content would be drawn over it.
  EXPECT_EQ(page->childAt(page->numChildren() - 1), bucketCursor);
  t.move(300, 250);
  EXPECT_EQ(bucketCursor->x(), 300);
  EXPECT_EQ(bucketCursor->y(), 250);
  // Pressing the button again restarts the bucket at the new point.
  t.press(650, 190);
  // The x jumps from 300 to 650 on the press itself, with no move at the new point.
  EXPECT_EQ(bucketCursor->x(), 650);
  EXPECT_EQ(boardCtl().nowTool(), "bucket");
  EXPECT_TRUE(t.stage().pointerVisible());
}

TEST_F(BoardTest, TheBrushThenTheBucketRemovesThePenAndHidesItsCursorAndPanel) {
  show();
  pressAndRelease("brushBtn");
  ASSERT_NE(boardCtl().pen(), nullptr);
  EXPECT_TRUE(penCursor->visible());
  EXPECT_TRUE(panel->visible());
  pressAndRelease("bucketBtn");
  EXPECT_FALSE(penCursor->visible());
  EXPECT_FALSE(panel->visible());
  EXPECT_TRUE(bucketCursor->visible());
  // The count is taken after the switch and compared later, instead of expecting zero, because the
  // press on bucketBtn happened while the pen was still active and may have left an empty stroke.
  const auto before = strokes().size();
  drag({150, 150}, {250, 200});
  EXPECT_EQ(strokes().size(), before);
  // And back to the mouse: nothing follows the pointer any more.
  pressAndRelease("btn_mouse");
  EXPECT_FALSE(bucketCursor->visible());
  t.move(20, 20);
  EXPECT_NE(bucketCursor->x(), 20);
}

// --- Sounds ---

TEST_F(BoardTest, TheMusicLoopsAndTheExplanationPlaysOnceBothFromSetUp) {
  show();
  const BoardSounds& s = *boardCtl().sounds();
  ASSERT_TRUE(s.bgmChannel() && s.explainChannel());
  EXPECT_TRUE(s.bgmChannel()->playing());
  EXPECT_TRUE(s.explainChannel()->playing());
  t.advance(kExplainMs + 100);
  // A finished explanation is dropped to null, so code that uses this channel must check it first.
  // The music's channel stays set across its loops.
  EXPECT_EQ(s.explainChannel(), nullptr);
  ASSERT_TRUE(s.bgmChannel());
  t.advance(kBgmMs);  // past the music's first end
  ASSERT_TRUE(s.bgmChannel());
  EXPECT_TRUE(s.bgmChannel()->playing());
  // The total time run is one full music length plus kExplainMs + 100, so after the loop the
  // position is that remainder. This holds as long as the remainder is shorter than the music.
  EXPECT_NEAR(s.bgmChannel()->position(), kExplainMs + 100, 50);
  t.advance(2 * kBgmMs);
  EXPECT_TRUE(s.bgmChannel()->playing());
}

TEST_F(BoardTest, FocusLossPausesBothAndTheReturnResumesThemWhereTheyStood) {
  show();
  const BoardSounds& s = *boardCtl().sounds();
  t.advance(500);
  t.deactivate();
  // Pausing keeps the channel objects reachable and merely stops them playing, unlike a sound that
  // has ended.
  EXPECT_FALSE(s.bgmChannel()->playing());
  EXPECT_FALSE(s.explainChannel()->playing());
  t.advance(5000);  // paused: nothing runs on, the explanation does not end
  t.activate();
  ASSERT_TRUE(s.explainChannel());
  EXPECT_TRUE(s.explainChannel()->playing());
  EXPECT_NEAR(s.explainChannel()->position(), 500, 50);
  EXPECT_NEAR(s.bgmChannel()->position(), 500, 50);
  // The resumed music still loops from its start at its end.
  t.advance(kBgmMs - 500 + 200);
  ASSERT_TRUE(s.bgmChannel());
  EXPECT_TRUE(s.bgmChannel()->playing());
  // Playback resumed at 500 and ran for kBgmMs - 300, which reaches kBgmMs + 200, so the loop
  // leaves it at 200. Had the resume offset been kept as the loop start, it would read about 700.
  EXPECT_NEAR(s.bgmChannel()->position(), 200, 50);
  EXPECT_EQ(s.explainChannel(), nullptr);
}

TEST_F(BoardTest, AfterTheExplanationHasEndedOnlyTheMusicComesBack) {
  show();
  const BoardSounds& s = *boardCtl().sounds();
  t.advance(kExplainMs + 100);
  t.deactivate();
  t.activate();
  EXPECT_EQ(s.explainChannel(), nullptr);
  EXPECT_TRUE(s.bgmChannel()->playing());
  // The system-wide count also catches a stray channel that the board no longer points to, which
  // the null check above cannot see.
  EXPECT_EQ(rt::SoundSystem::current().playingChannels(), 1);
}

TEST_F(BoardTest, MissingSoundsAreLoggedWithTheirOwnTexts) {
  struct Case {
    const char* name;
    bool explain, bgm;
    Lines lines;
    bool explainPlays, bgmPlays;
  };
  // The two sounds are not symmetric: a missing explanation silences the music as well, while
  // missing music leaves the explanation playing. Each case expects exactly one error line.
  const Case cases[] = {
      {"no explanation: silence",
       false,
       true,
       {"Error : 元件庫沒有 sound_explain 元件,取消播放。"},
       false,
       false},
      {"no music: the explanation alone",
       true,
       false,
       {"Error : 元件庫沒有 sound_bgm 元件,無法黏貼"},
       true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new library, so that a sound registered for one case cannot satisfy the
    // next.
    library = std::make_shared<rt::Library>();
    t.logs().clear();
    show({.explain = c.explain, .bgm = c.bgm});
    Lines errors;
    for (const auto& l : t.logs().lines())
      if (l.starts_with("Error")) errors.push_back(l);
    EXPECT_EQ(errors, c.lines);
    const BoardSounds& s = *boardCtl().sounds();
    EXPECT_EQ(s.explainChannel() != nullptr, c.explainPlays);
    EXPECT_EQ(s.bgmChannel() != nullptr, c.bgmPlays);
    // Taking the page off runs the board's exit, which stops its sounds before the next case shows
    // another page.
    holder->removeChild(page);
  }
}

// --- Paging ---

TEST_F(BoardTest, PagingOpensTheNeighbourThroughTheShell) {
  struct Case {
    const char* loadItem;
    const char* up;
    const char* down;
  };
  // The neighbours are not simply one less and one more: content3 leads to content31 in both
  // directions, and content310 has the same two neighbours as content31.
  const Case cases[] = {{"content3", "content31", "content31"},
                        {"content31", "content3", "content32"},
                        {"content35", "content34", "content36"},
                        {"content39", "content38", "content310"},
                        {"content310", "content3", "content32"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loadItem);
    library = std::make_shared<rt::Library>();
    show({.loadItem = c.loadItem});
    t.logs().clear();
    pressAndRelease("btn_up");
    pressAndRelease("btn_down");
    // For each press the board's own line comes first and the shell's "@changePage" line follows.
    // The type at the end of the board's line is empty here.
    const Lines want = {
        std::string("開啟") + c.up + "頁面，種類為", std::string("@changePage ") + c.up,
        std::string("開啟") + c.down + "頁面，種類為", std::string("@changePage ") + c.down};
    Lines got;
    for (const auto& l : t.logs().lines())
      if (l.starts_with("開啟") || l.starts_with("@")) got.push_back(l);
    EXPECT_EQ(got, want);
    EXPECT_EQ(boardCtl().nowTool(), "mouse");
    holder->removeChild(page);
  }
}

TEST_F(BoardTest, APageShownAloneOnlyLogsThePaging) {
  show({.hosted = false});
  pressAndRelease("btn_down");
  EXPECT_EQ(count("開啟content32頁面，種類為"), 1);
  // The board's line is written either way; the "@changePage" line needs a host.
  EXPECT_EQ(count("@changePage content32"), 0);
}

// --- Clear and exit ---

TEST_F(BoardTest, ClearRemovesStrokesAndPlacedObjectsOnlyAndKeepsTheTool) {
  show();
  pressAndRelease("brushBtn");
  drag({150, 150}, {250, 200});
  // Three names probe the match: "immage1234" goes by its prefix, whereas "dmcx" and "imag" are
  // near misses that must survive.
  board->addChild(clip("immage1234"));
  board->addChild(clip("dmcx"));
  board->addChild(clip("imag"));
  pressAndRelease("clearBtn");
  Lines left;
  for (const auto& c : board->children()) left.push_back(c->name());
  // The press on clearBtn was a pen press too: its empty stroke lies above the clear.
  EXPECT_EQ(left, (Lines{"paper", "dmcx", "imag", "dmc"}));
  EXPECT_EQ(boardCtl().nowTool(), "brush");
  drag({150, 150}, {250, 200});
  // The empty stroke left by the clearBtn press is still on the board, so this helper has to count
  // just the strokes with something drawn in them.
  EXPECT_EQ(drawnStrokes(), 1);
}

TEST_F(BoardTest, ExitSilencesTheBoardEmptiesItAndLeavesNoPenOnTheStage) {
  show();
  pressAndRelease("brushBtn");
  drag({150, 150}, {250, 200});
  // The channel is held here before the page goes, so that its state can still be read after the
  // exit.
  const std::shared_ptr<rt::SoundChannel> music = boardCtl().sounds()->bgmChannel();
  holder->removeChild(page);
  EXPECT_FALSE(music->playing());
  EXPECT_EQ(rt::SoundSystem::current().playingChannels(), 0);
  EXPECT_TRUE(strokes().empty());
  EXPECT_FALSE(penCursor->visible());
  EXPECT_FALSE(t.stage().hasListener(rt::Event::kMouseDown));
  EXPECT_FALSE(t.stage().hasListener(rt::Event::kMouseMove));
  // Ten music lengths give a leftover loop handler time to start the music again; the count must
  // still be zero.
  t.advance(10 * kBgmMs);
  EXPECT_EQ(rt::SoundSystem::current().playingChannels(), 0);
}

}  // namespace
}  // namespace lectern::drawing::board::testing
