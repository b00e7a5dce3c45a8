// The four-pairs game on the sample book's module: picking and dropping the pick, wrong pairs,
// matched pairs fixed with their reveal picture, and the end frame after the fourth pair's
// right feedback, then replay.
#include "games/timeline/four_pairs/four_pairs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "games/game_test_modules.h"
#include "runtime/display/movie_clip.h"
#include "runtime/module/loader.h"
#include "support/test_stage.h"

namespace lectern::games {
namespace {

using rt::make;

// SetUp plays the intro to its end, so a test body begins on frame 2, the game frame, with no card
// picked.
class FourPairsTest : public ::testing::Test {
 protected:
  test::TestStage t;
  std::shared_ptr<rt::Loader> loader = make<rt::Loader>();
  FourPairs* game = nullptr;

  void SetUp() override {
    // Static, so the book folder is packed once per run however many tests load the bytes.
    static const testing::Bytes bytes = testing::packBookFolder("game/pairs");
    t.stage().addChild(loader);
    loader->loadBytes(bytes);
    t.advance(1);
    game = dynamic_cast<FourPairs*>(loader->content().get());
    ASSERT_NE(game, nullptr);
    // One frame more than the length of ani1, because the game has to leave frame 1 after the last
    // intro frame has been shown.
    t.frames(clip("ani1")->totalFrames() + 1);
    ASSERT_EQ(game->currentFrame(), 2);
  }
  std::shared_ptr<rt::MovieClip> clip(std::string_view name) {
    return game->childAs<rt::MovieClip>(name);
  }
  // The release is at the stage corner, whatever card was pressed, so a pick has to come from the
  // press alone. A failed press ends only this helper, and the test goes on.
  void tap(const std::string& name) {
    ASSERT_TRUE(t.pressNamed(name)) << name;
    t.release(0, 0);
  }
  void pair(int k) {
    tap("a" + std::to_string(k));
    tap("b" + std::to_string(k));
  }
  void rightEnds() { t.frames(clip("rightsound")->totalFrames()); }
};

TEST_F(FourPairsTest, ThePickedCardPressedAgainDropsThePick) {
  for (int k = 1; k <= 4; ++k) EXPECT_FALSE(clip("q" + std::to_string(k))->visible());
  tap("a1");
  EXPECT_EQ(clip("a1")->currentFrame(), 2);
  tap("a1");
  EXPECT_EQ(clip("a1")->currentFrame(), 1);
  EXPECT_EQ(game->nowItem(), nullptr);
  EXPECT_FALSE(clip("wrongsound")->isPlaying());
  EXPECT_EQ(game->matches(), 0);
}

TEST_F(FourPairsTest, CardsOfDifferentPairsPlayTheWrongFeedback) {
  tap("a1");
  tap("a2");
  EXPECT_TRUE(clip("wrongsound")->isPlaying());
  EXPECT_EQ(clip("a1")->currentFrame(), 1);
  EXPECT_EQ(clip("a2")->currentFrame(), 1);
  // After exactly its own length the feedback has to be back at rest on frame 1, ready for the
  // next wrong pair.
  t.frames(clip("wrongsound")->totalFrames());
  EXPECT_EQ(clip("wrongsound")->currentFrame(), 1);
  EXPECT_FALSE(clip("wrongsound")->isPlaying());
}

TEST_F(FourPairsTest, AMatchedPairStaysWithItsPictureAndTheFourthEndsTheGame) {
  tap("b3");
  tap("a3");  // either order
  EXPECT_EQ(game->matches(), 1);
  EXPECT_TRUE(clip("q3")->visible());
  EXPECT_EQ(clip("a3")->currentFrame(), 2);
  EXPECT_EQ(clip("b3")->currentFrame(), 2);
  // A matched card can no longer be picked, so the press leaves no current item.
  tap("a3");
  EXPECT_EQ(game->nowItem(), nullptr);
  testing::writeStagePicture(t.stage(), "game_pairs.png");
  pair(1);  // while the feedback still plays
  pair(2);
  pair(4);
  EXPECT_EQ(game->matches(), 4);
  // The fourth match alone does not leave the game frame; the change waits for the right feedback
  // to play out.
  EXPECT_EQ(game->currentFrame(), 2);
  // Cleared after the last match, so the line found below comes from the feedback that ends the
  // game.
  t.logs().clear();
  rightEnds();
  EXPECT_TRUE(t.logs().contains("rightEnd"));
  EXPECT_EQ(game->currentFrame(), game->endFrame());
  ASSERT_TRUE(t.clickNamed("next"));
  EXPECT_EQ(game->currentFrame(), 1);
  // Replay passes through the intro again, so the count and the pictures are checked once the game
  // frame is back.
  t.frames(clip("ani1")->totalFrames() + 1);
  EXPECT_EQ(game->matches(), 0);
  EXPECT_FALSE(clip("q3")->visible());
}

}  // namespace
}  // namespace lectern::games
