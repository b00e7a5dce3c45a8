// The dice board race on the sample book's game module: rolls and turns, the finish at square
// 39, jump squares forward and back, the void roll of square 3 (and the jump it holds back),
// two pawns on one square, replay and the clean-up.
#include "games/help_clip/dice/dice_race.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

#include "games/game_test_modules.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/module/loader.h"
#include "support/test_stage.h"

namespace lectern::games {
namespace {

using rt::make;

class DiceRaceTest : public ::testing::Test {
 protected:
  test::TestStage t;
  std::shared_ptr<rt::Loader> loader = make<rt::Loader>();
  DiceRace* game = nullptr;
  std::shared_ptr<rt::MovieClip> face, rolling, effect, help;
  std::deque<int> rolls;

  void SetUp() override {
    static const testing::Bytes bytes = testing::packBookFolder("game/dice");
    t.stage().addChild(loader);
    loader->loadBytes(bytes);
    t.advance(1);
    game = dynamic_cast<DiceRace*>(loader->content().get());
    ASSERT_NE(game, nullptr);
    game->useRandom([this] {
      const int n = rolls.empty() ? 1 : rolls.front();
      if (!rolls.empty()) rolls.pop_front();
      return (n - 0.5) / 6;
    });
    face = game->childAs<rt::MovieClip>("random_mc_2");
    rolling = game->childAs<rt::MovieClip>("random_mc");
    effect = game->childAs<rt::MovieClip>("rightsound");
    help = game->childAs<rt::MovieClip>("help_mc");
    ASSERT_TRUE(face && rolling && effect && help);
    t.frames(help->totalFrames());  // the instructions, then the set-up
    ASSERT_FALSE(help->visible());
  }

  // Clicks the die and runs the roll to its end with the number given.
  void roll(int n) {
    rolls.push_back(n);
    ASSERT_TRUE(t.clickNamed("random_mc_2"));
    EXPECT_FALSE(face->visible());
    EXPECT_TRUE(rolling->visible());
    t.frames(rolling->totalFrames());
    EXPECT_TRUE(face->visible());
    EXPECT_FALSE(rolling->visible());
    EXPECT_EQ(face->currentFrame(), n);
  }
  // A roll, then the special-square effect played out.
  void rollAndSettle(int n) {
    roll(n);
    t.frames(effect->totalFrames());
  }
  void rollEach(std::initializer_list<int> ns) {
    for (int n : ns) rollAndSettle(n);
  }
  rt::Point pawnAt(int pawn) {
    auto p = game->childAs<rt::MovieClip>("npc_mc_" + std::to_string(pawn));
    return {p->x(), p->y()};
  }
  rt::Point squareAt(int square) {
    auto s = game->childAs<rt::MovieClip>("num_mc_" + std::to_string(square));
    return {s->x(), s->y()};
  }
  void expectOn(int pawn, int square) {
    EXPECT_EQ(game->square(pawn), square) << "pawn " << pawn;
    EXPECT_EQ(pawnAt(pawn).x, squareAt(square).x + (pawn == 1 ? -5 : 5));
    EXPECT_EQ(pawnAt(pawn).y, squareAt(square).y);
  }
  bool won() {
    auto win = game->childAs<rt::MovieClip>("you_win");
    return game->childAs<rt::MovieClip>("regame_mc")->visible() && win->isPlaying();
  }
  // The pawn that the win box names: its frame.
  int winnerShown() { return game->childAs<rt::MovieClip>("regame_mc")->currentFrame(); }
};

TEST_F(DiceRaceTest, PawnsTakeTurnsAndTheTurnIsLoggedAtEveryRoll) {
  EXPECT_EQ(game->turn(), 1);
  t.logs().clear();
  roll(4);
  EXPECT_TRUE(t.logs().contains("1"));
  expectOn(1, 4);
  EXPECT_EQ(game->turn(), 2);
  EXPECT_EQ(game->rolled(), 0);
  roll(2);
  EXPECT_TRUE(t.logs().contains("2"));
  expectOn(2, 2);
  EXPECT_EQ(game->turn(), 1);
}

TEST_F(DiceRaceTest, ReachingSquare39NeedsNoExactRollAndWins) {
  // Pawn 1 to 36 on plain squares, pawn 2 along beside it.
  rollEach({6, 1, 6, 1, 5, 2, 2, 1, 6, 1, 6, 2, 5, 2});
  expectOn(1, 36);
  expectOn(2, 10);
  EXPECT_FALSE(won());
  roll(5);
  expectOn(1, 39);
  EXPECT_TRUE(won());
  EXPECT_EQ(winnerShown(), 1);
  // The die stays live: the other pawn rolls on, and its arrival leaves the first winner named.
  roll(3);
  expectOn(2, 13);
  rollEach({1, 3, 1, 3, 1, 5, 1, 6, 1, 4, 1, 5});
  expectOn(2, 39);
  EXPECT_EQ(winnerShown(), 1);
}

TEST_F(DiceRaceTest, JumpSquaresMoveThePawnAtTheEffectsEnd) {
  roll(6);
  roll(1);  // pawn 2 to 1
  t.logs().clear();
  roll(1);  // pawn 1 to 7
  expectOn(1, 7);
  EXPECT_TRUE(effect->isPlaying());
  t.frames(effect->totalFrames());
  expectOn(1, 9);
  EXPECT_TRUE(t.logs().contains("npc_mc_1"));
  EXPECT_TRUE(t.logs().contains("9"));
  rollAndSettle(1);  // pawn 2
  rollAndSettle(2);  // pawn 1 to 11, on to 14
  expectOn(1, 14);
}

TEST_F(DiceRaceTest, AJumpOntoTheLastSquareWins) {
  // Pawn 1 to 30 on plain squares, pawn 2 along beside it, then a 5 lands pawn 1 on 35.
  rollEach({6, 1, 6, 1, 5, 2, 2, 1, 6, 1, 5, 2});
  expectOn(1, 30);
  roll(5);
  expectOn(1, 35);
  EXPECT_FALSE(won());
  t.frames(effect->totalFrames());
  expectOn(1, 39);
  EXPECT_TRUE(won());
  EXPECT_EQ(winnerShown(), 1);
}

TEST_F(DiceRaceTest, SquareFifteenSendsThePawnBackToEight) {
  rollEach({6, 1, 6, 1});
  rollAndSettle(3);  // pawn 1: 12 + 3
  expectOn(1, 8);
  rollAndSettle(1);
  rollAndSettle(2);
  expectOn(1, 10);
}

TEST_F(DiceRaceTest, SquareThreeVoidsTheNextRollOfThatPawn) {
  rollAndSettle(3);
  expectOn(1, 3);
  EXPECT_FALSE(game->canRun(1));
  rollAndSettle(2);  // pawn 2 moves next
  expectOn(2, 2);
  rollAndSettle(4);  // shown, void
  EXPECT_EQ(face->currentFrame(), 4);
  expectOn(1, 3);
  EXPECT_TRUE(game->canRun(1));
  EXPECT_TRUE(game->canRun(2));
  EXPECT_EQ(game->turn(), 1);
  rollAndSettle(2);
  expectOn(1, 5);
}

TEST_F(DiceRaceTest, AVoidRollPendingHoldsBackAJump) {
  rollAndSettle(1);  // pawn 1 to 1
  rollAndSettle(3);  // pawn 2 to 3: its next roll is void
  rollAndSettle(6);  // pawn 1 to 7: the effect ends before anyone rolls
  expectOn(1, 7);
  EXPECT_EQ(game->pendingPawn(), "npc_mc_1");
  EXPECT_EQ(game->pendingSquare(), 9);
}

TEST_F(DiceRaceTest, PawnsOnOneSquareStandApart) {
  rollEach({2, 2});
  expectOn(1, 2);
  expectOn(2, 2);
  EXPECT_EQ(pawnAt(2).x - pawnAt(1).x, 10);
}

TEST_F(DiceRaceTest, ReplaySendsBothPawnsHomeAndTheNextTurnGoesOn) {
  const rt::Point home1 = pawnAt(1), home2 = pawnAt(2);
  const std::initializer_list<int> to36and10 = {6, 1, 6, 1, 5, 2, 2, 1, 6, 1, 6, 2, 5, 2};
  rollEach(to36and10);
  roll(5);
  ASSERT_TRUE(won());
  EXPECT_EQ(winnerShown(), 1);
  auto win = game->childAs<rt::MovieClip>("you_win");
  t.frames(win->totalFrames());  // played out; a replay does not rewind it
  EXPECT_TRUE(win->bounds(game).isEmpty()) << "the win clip rests on an empty frame";
  ASSERT_TRUE(t.clickNamed("reGame_btn"));
  EXPECT_TRUE(help->visible());
  t.frames(help->totalFrames());
  EXPECT_FALSE(game->childAs<rt::MovieClip>("regame_mc")->visible());
  EXPECT_EQ(game->square(1), 0);
  EXPECT_EQ(game->square(2), 0);
  EXPECT_EQ(pawnAt(1).x, home1.x);
  EXPECT_EQ(pawnAt(2).x, home2.x);
  EXPECT_EQ(pawnAt(2).y, home2.y);
  EXPECT_EQ(game->turn(), 2);

  // The next win shows its win screen as the first did.
  rollEach(to36and10);
  expectOn(2, 36);
  roll(5);
  EXPECT_TRUE(won());
  EXPECT_EQ(winnerShown(), 2);
  t.frames(win->totalFrames() / 2);
  EXPECT_FALSE(win->bounds(game).isEmpty()) << "the win clip shows on the second win";
}

TEST_F(DiceRaceTest, AClickOnAPawnDoesNothingAndLeavingRemovesTheFocusListeners) {
  ASSERT_TRUE(t.clickNamed("npc_mc_1"));
  EXPECT_TRUE(face->visible());
  EXPECT_FALSE(rolling->visible());
  EXPECT_FALSE(game->music().channel());
  ASSERT_TRUE(t.stage().application().hasListener(rt::Event::kDeactivate));
  t.stage().removeChild(loader);
  EXPECT_FALSE(t.stage().application().hasListener(rt::Event::kDeactivate));
  EXPECT_FALSE(t.stage().application().hasListener(rt::Event::kActivate));
}

}  // namespace
}  // namespace lectern::games
