// The twelve-piece puzzle on the sample book's module: the shuffle, the level start with its
// mask and fresh fragments, drops into the right hold and every wrong kind of drop, the
// completion when the right feedback ends, the pointer leaving the stage, and replay.
#include "games/level/puzzle/puzzle_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <numeric>
#include <string>

#include "games/game_test_modules.h"
#include "runtime/display/movie_clip.h"
#include "runtime/module/loader.h"
#include "support/test_stage.h"

namespace lectern::games {
namespace {

using rt::make;

// Checks the shuffle by itself with scripted draws, then plays the puzzle through pointer events
// on a test stage. The fixture loads the packed module, clicks through to the first level and
// waits until the mask is gone, so each fixture test starts with pieces that can be dragged. A
// piece is found by the fragment it shows, since the shuffle decides which clip carries which
// number. Drops are a press, a move and a release, and results are read back from the display
// tree: a piece's parent, its position and the visible feedback clip.
TEST(PuzzleShuffleTest, EveryNumberOnceAndTheDrawsAsGiven) {
  std::deque<double> draws;
  auto from = [&draws] {
    const double r = draws.empty() ? 0 : draws.front();
    if (!draws.empty()) draws.pop_front();
    return r;
  };
  draws = {0.99, 0.99, 0.99};
  // Each position swapped with the last: 3 2 1 -> 1 2 3 -> 1 3 2 -> 1 3 2.
  EXPECT_EQ(PuzzleGame::randNum(1, 3, from), (std::vector<int>{1, 3, 2}));
  // Only one draw is scripted here, and the lambda answers any further call with 0. The list
  // starts in descending order, so 4 to 5 begins as 5 4; 0.5 leaves it so, while 0.51 below is
  // enough to swap it to 4 5.
  draws = {0.5};
  EXPECT_EQ(PuzzleGame::randNum(4, 5, from), (std::vector<int>{5, 4}));  // 0.5 keeps the order
  draws = {0.51};
  EXPECT_EQ(PuzzleGame::randNum(4, 5, from), (std::vector<int>{4, 5}));
  EXPECT_EQ(PuzzleGame::randNum(7, 7, from), (std::vector<int>{7}));
  std::uint64_t seed = 7;
  // The seed is captured by reference and carries over from round to round, so the twenty shuffles
  // get different draws, yet every run repeats the same ones. Unsigned overflow wraps by
  // definition. Dropping 11 of the 64 bits leaves 53, and dividing by 2 to the 53rd gives a value
  // from 0 up to but not including 1.
  auto lcg = [&seed] {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(seed >> 11) / 9007199254740992.0;
  };
  for (int round = 0; round < 20; ++round) {
    auto list = PuzzleGame::randNum(1, 12, lcg);
    // Sorting removes the order, so equality with 1 to 12 fails on a missing number as well as on
    // a repeated one.
    std::sort(list.begin(), list.end());
    std::vector<int> all(12);
    std::iota(all.begin(), all.end(), 1);
    EXPECT_EQ(list, all);
  }
}

class PuzzleGameTest : public ::testing::Test {
 protected:
  test::TestStage t;
  std::shared_ptr<rt::Loader> loader = make<rt::Loader>();
  // Points into the loader's content and does not own it; the loader member above keeps the module
  // alive for the test.
  PuzzleGame* game = nullptr;

  void SetUp() override {
    // Static, so the module is packed once and shared by the tests of this fixture that run in the
    // same process.
    static const testing::Bytes bytes = testing::packBookFolder("game/puzzle");
    t.stage().addChild(loader);
    loader->loadBytes(bytes);
    t.advance(1);
    game = dynamic_cast<PuzzleGame*>(loader->content().get());
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(t.clickNamed("btn_play"));
    // The intro clip's length is read from the module, so a longer intro needs no change here; the
    // extra frame lets the game move on to frame 4.
    t.frames(clip("mc_ani1")->totalFrames() + 1);
    ASSERT_EQ(game->currentFrame(), 4);
    EXPECT_TRUE(game->mask()->visible());
    t.frames(37);
    ASSERT_FALSE(game->mask()->visible());
  }
  std::shared_ptr<rt::MovieClip> clip(std::string_view name) {
    return game->childAs<rt::MovieClip>(name);
  }
  std::shared_ptr<rt::MovieClip> hold(int n) { return clip("mc_hold" + std::to_string(n)); }
  // The piece of the current level that shows fragment n.
  std::shared_ptr<rt::MovieClip> pieceFor(int n) {
    // Fragments are unique within a level, so the first match is the only one. A number that no
    // piece shows gives a null pointer.
    for (const auto& p : game->pieces(game->level()))
      if (p.clip->currentFrame() == n) return p.clip;
    return nullptr;
  }
  // Drags the piece by its centre so that its centre lands on the stage point.
  void dropAt(const std::shared_ptr<rt::MovieClip>& piece, rt::Point to) {
    const rt::Point from = t.centreOf(*piece);
    // The press is on the centre itself, so the piece's centre follows the pointer and ends on the
    // target. The move must come before the release, or the piece would be dropped where it was
    // picked up.
    t.press(from.x, from.y);
    t.move(to.x, to.y);
    t.release(to.x, to.y);
  }
  void dropOnHold(const std::shared_ptr<rt::MovieClip>& piece, int n) {
    dropAt(piece, t.centreOf(*hold(n)));
  }
  bool inHold(const std::shared_ptr<rt::MovieClip>& piece) {
    // A search from position 0 that must match at 0 is a prefix test: mc_hold5 and mc_hold12 both
    // pass. It tells that the piece sits in some hold, not in the right one.
    return piece->parent() && piece->parent()->name().rfind("mc_hold", 0) == 0;
  }
  void endFeedback() { t.frames(19); }
  std::vector<int> fragments() {
    std::vector<int> out;
    for (const auto& p : game->pieces(game->level())) out.push_back(p.clip->currentFrame());
    return out;
  }
};

TEST_F(PuzzleGameTest, ALevelShowsItsPiecesWithEveryFragmentOnce) {
  EXPECT_EQ(game->pieces(1).size(), 12u);
  EXPECT_TRUE(clip("mc_item1")->visible());
  EXPECT_FALSE(clip("mc_item2")->visible());
  EXPECT_TRUE(clip("mc_pic1")->visible());
  EXPECT_FALSE(clip("mc_pic3")->visible());
  auto list = fragments();
  std::sort(list.begin(), list.end());
  std::vector<int> all(12);
  std::iota(all.begin(), all.end(), 1);
  EXPECT_EQ(list, all);
}

TEST_F(PuzzleGameTest, APieceOnItsHoldStaysAndEveryOtherDropGoesHome) {
  auto piece = pieceFor(5);
  const auto* home = &game->pieces(1).front();
  for (const auto& p : game->pieces(1))
    if (p.clip == piece) home = &p;

  dropOnHold(piece, 6);  // another hold
  EXPECT_FALSE(inHold(piece));
  EXPECT_EQ(piece->x(), home->home.x);
  EXPECT_TRUE(clip("mc_wrong")->visible());
  endFeedback();
  dropAt(piece, {360, 540});  // empty ground
  EXPECT_FALSE(inHold(piece));
  endFeedback();
  const rt::Point h = t.centreOf(*hold(5));
  dropAt(piece, {h.x + 60, h.y});  // over its hold, but its hit area outside
  EXPECT_FALSE(inHold(piece));
  EXPECT_TRUE(clip("mc_wrong")->visible());
  endFeedback();

  dropOnHold(piece, 5);
  ASSERT_TRUE(inHold(piece));
  testing::writeStagePicture(t.stage(), "game_puzzle.png");
  EXPECT_EQ(piece->parent(), hold(5).get());
  // The piece is now a child of the hold, so its coordinates count from the hold's origin and 0, 0
  // means exactly in place.
  EXPECT_EQ(piece->x(), 0);
  EXPECT_EQ(piece->y(), 0);
  EXPECT_TRUE(clip("mc_right")->visible());
  // Fixed: a press on it starts no drag.
  const rt::Point c = t.centreOf(*piece);
  t.press(c.x, c.y);
  EXPECT_EQ(game->dragged(), nullptr);
  t.release(c.x, c.y);
}

TEST_F(PuzzleGameTest, TheLevelEndsWhenTheFeedbackAfterTheTwelfthPieceEndsAndReplayReshuffles) {
  for (int level = 1; level <= 4; ++level) {
    SCOPED_TRACE(level);
    // There is no endFeedback between the drops: a piece can be placed while the feedback of the
    // one before still runs. The level must not change until the feedback after the twelfth ends.
    for (int n = 1; n <= 12; ++n) dropOnHold(pieceFor(n), n);
    EXPECT_EQ(game->level(), level);
    // A hold has two children of its own, as the last check of this test shows, so more than two
    // means the placed piece is still there.
    EXPECT_EQ(hold(12)->numChildren() > 2, true);  // the finished picture stays meanwhile
    testing::writeStagePicture(t.stage(), "game_puzzle_done" + std::to_string(level) + ".png");
    endFeedback();
    if (level < 4) {
      EXPECT_EQ(game->level(), level + 1);
      EXPECT_TRUE(game->mask()->visible());
      t.frames(37);
    }
  }
  // One past the fourth and last level stands for the won game.
  EXPECT_EQ(game->level(), 5);
  t.frames(30);
  ASSERT_TRUE(t.clickNamed("checkBtn"));
  EXPECT_EQ(game->level(), 1);
  // Replay has to take the pieces out of the holds again, so both the parent and the home position
  // are checked.
  for (const auto& p : game->pieces(1)) {
    EXPECT_EQ(p.clip->parent(), clip("mc_item1").get());
    EXPECT_EQ(p.clip->x(), p.home.x);
  }
  EXPECT_EQ(hold(1)->numChildren(), 2);  // its own art only
}

TEST_F(PuzzleGameTest, ThePointerLeavingTheStageSendsThePieceHomeWithoutFeedback) {
  auto piece = pieceFor(3);
  const rt::Point from = t.centreOf(*piece);
  t.press(from.x, from.y);
  // Moving away first makes the later position check meaningful. No release is sent, so leaving
  // the stage is the only thing that can end the drag.
  t.move(500, 300);
  ASSERT_EQ(game->dragged(), piece.get());
  t.leave();
  EXPECT_EQ(game->dragged(), nullptr);
  EXPECT_EQ(t.centreOf(*piece).x, from.x);
  EXPECT_FALSE(clip("mc_wrong")->visible());
  EXPECT_FALSE(clip("mc_right")->visible());
}

}  // namespace
}  // namespace lectern::games
