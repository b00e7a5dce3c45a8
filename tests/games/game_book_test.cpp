// The sample book's game page driven through the shell: the page of section 5-2 hosts the dice
// race, which shows fitted in the page's box, plays its instructions, takes a roll and is
// silenced and unhooked when the page is left; the fire-fighting game of section 5-3 plays its
// background music. The page is also drawn to a picture in the build folder for a look.
#include <gtest/gtest.h>

#include "content/content_page.h"
#include "games/help_clip/dice/dice_race.h"
#include "games/help_clip/drag_three/drag_three.h"
#include "games/help_clip/lane_runner/lane_runner.h"
#include "games/help_clip/spray/insect_spray.h"
#include "games/host/game_loader.h"
#include "games/level/stamps/stamp_game.h"
#include "runtime/backend/png_file.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/graphics/cairo_ptr.h"
#include "runtime/media/clip_sound_bridge.h"
#include "runtime/module/loader.h"
#include "runtime/render/stage_renderer.h"
#include "support/book_session.h"

namespace lectern::games {
namespace {

// Opens game pages of the sample book, runs each game a little way and leaves again. The page's
// controller is a GameLoader, and the content of that host's loader is cast to the game class
// where the test needs it. Where a test names a help clip, its frames are run out before play. The
// pictures written on the way are compared with nothing. Leaving comes last, since the checks for
// silence and removed listeners rest on it.
class GameBookTest : public test::BookSessionTest {
 protected:
  // The session opens at section 5-2, so tests press its content buttons at once; a test of
  // another section changes pages first.
  GameBookTest()
      : BookSessionTest({.documents = "game_book_documents",
                         .open = {"dir5", "section2"},
                         .timelineSounds = true}) {}

  void writePicture(const std::string& name) {
    rt::SurfacePtr surface = rt::makeImageSurface(800, 600);
    rt::ContextPtr cr = rt::makeContext(surface.get());
    rt::StageRenderer renderer;
    renderer.drawWhole(cr.get(), t.stage(), {});
    // Cairo may still hold drawing back, so the surface is flushed before its pixels are read for
    // the file.
    cairo_surface_flush(surface.get());
    std::string error;
    EXPECT_TRUE(rt::writePng(surface.get(), std::string(LECTERN_BUILD_DIR) + "/" + name, error))
        << error;
  }
};

TEST_F(GameBookTest, TheGamePageHostsTheDiceRaceAndARollMovesThePawn) {
  t.logs().clear();
  pressAndLoad("content1");
  ASSERT_NE(page(), nullptr);
  ASSERT_EQ(page()->controllerClass(), "GameLoader");
  EXPECT_TRUE(t.logs().contains("GAME"));
  EXPECT_TRUE(t.logs().containsSubstring("path:file://"));
  EXPECT_TRUE(t.logs().containsSubstring("/game/dice.lmod"));

  // A cast to a reference throws on a wrong controller type, while the pointer cast to the game
  // below gives null, which the assertion catches.
  auto& gameHost = dynamic_cast<GameLoader&>(*page()->controller());
  ASSERT_TRUE(gameHost.loader());
  auto* game = dynamic_cast<DiceRace*>(gameHost.loader()->content().get());
  ASSERT_NE(game, nullptr);
  auto movie = page()->childAs<rt::MovieClip>("mc_movie");
  ASSERT_TRUE(movie);
  EXPECT_DOUBLE_EQ(movie->scaleX(), 0.8);  // 800 x 500 into 640 x 400
  EXPECT_EQ(gameHost.loader()->parent(), movie.get());

  auto help = game->childAs<rt::MovieClip>("help_mc");
  EXPECT_TRUE(help->visible());
  writePicture("game_page_help.png");
  t.frames(help->totalFrames());
  EXPECT_FALSE(help->visible());

  // With six equal parts counted from 1, 0.5 x 6 = 3 passes three numbers and gives 4, so pawn 1
  // goes from the start to square 4.
  game->useRandom([] { return 0.5; });  // a four
  ASSERT_TRUE(t.clickNamed("random_mc_2"));
  // The roll lasts as long as the rolling clip, so the clip's whole length is run before the
  // square is read.
  t.frames(game->childAs<rt::MovieClip>("random_mc")->totalFrames());
  EXPECT_EQ(game->square(1), 4);
  EXPECT_EQ(game->turn(), 2);
  EXPECT_TRUE(t.logs().contains("1"));
  writePicture("game_page_roll.png");
  EXPECT_FALSE(t.logs().containsSubstring("Error")) << ::testing::PrintToString(t.logs().lines());

  // gameHost belongs to the page about to be left, so the loader is fetched first to show
  // afterwards that its module is gone.
  auto loader = gameHost.loader();
  pressAndLoad("backPrev");
  EXPECT_FALSE(loader->module());
  EXPECT_EQ(sounds.playingChannels(), 0);
  EXPECT_FALSE(t.stage().application().hasListener(rt::Event::kDeactivate));
}

TEST_F(GameBookTest, TheSprayGamePageRunsItsMusicAndTakesASpray) {
  pressAndLoad("content2");
  ASSERT_NE(page(), nullptr);
  ASSERT_EQ(page()->controllerClass(), "GameLoader");
  auto& gameHost = dynamic_cast<GameLoader&>(*page()->controller());
  ASSERT_TRUE(gameHost.loader());
  auto* game = dynamic_cast<InsectSpray*>(gameHost.loader()->content().get());
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->music().channel());
  EXPECT_TRUE(game->music().channel()->playing());
  t.frames(game->childAs<rt::MovieClip>("help_mc")->totalFrames());

  ASSERT_TRUE(t.pressNamed("startBtn"));
  // Let go at the stage corner instead of over the button, so play is expected without a click in
  // place.
  t.release(0, 0);
  EXPECT_EQ(game->condition(), "play");
  t.advance(3000);
  t.move(400, 300);
  t.click(400, 300);
  t.frames(2);
  writePicture("game_page_spray.png");
  EXPECT_FALSE(t.logs().containsSubstring("Error")) << ::testing::PrintToString(t.logs().lines());

  pressAndLoad("backPrev");
  EXPECT_EQ(sounds.playingChannels(), 0);
  EXPECT_FALSE(t.stage().application().hasListener(rt::Event::kActivate));
}

TEST_F(GameBookTest, EveryGamePageShowsItsGameAfterItsInstructions) {
  struct Case {
    const char* button;
    std::function<bool(rt::MovieClip*)> isGame;
    std::vector<const char*> helpClips;
    const char* picture;
  };
  const Case cases[] = {
      {"content3",
       [](rt::MovieClip* m) { return dynamic_cast<LaneRunner*>(m) != nullptr; },
       {"help_mc", "help_mc2"},
       "game_page_runner.png"},
      {"content4",
       [](rt::MovieClip* m) { return dynamic_cast<DragThree*>(m) != nullptr; },
       {"help_mc"},
       "game_page_drag3.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Cleared for each case, so an error logged by one game isn't counted against the next.
    t.logs().clear();
    pressAndLoad(c.button);
    ASSERT_NE(page(), nullptr);
    ASSERT_EQ(page()->controllerClass(), "GameLoader");
    auto& gameHost = dynamic_cast<GameLoader&>(*page()->controller());
    ASSERT_TRUE(gameHost.loader());
    auto game = gameHost.loader()->content();
    ASSERT_TRUE(c.isGame(game.get()));
    // The lane runner has two instruction clips, run out one after the other in the order listed.
    for (const char* help : c.helpClips)
      t.frames(game->childAs<rt::MovieClip>(help)->totalFrames());
    t.advance(4000);
    writePicture(c.picture);
    EXPECT_FALSE(t.logs().containsSubstring("Error")) << ::testing::PrintToString(t.logs().lines());
    // Goes back to the section page, where the next case finds its button.
    pressAndLoad("backPrev");
    EXPECT_EQ(sounds.playingChannels(), 0);
  }
}

// The fire-fighting game's music clip carries its music: from the first game frame a sound plays
// with no feedback pending, and it goes quiet with the focus and when the page is left.
TEST_F(GameBookTest, TheFireFightingGamePlaysItsBackgroundMusic) {
  changePages({"section3", "content1"});
  auto* host = controllerAs<GameLoader>();
  ASSERT_TRUE(host && host->loader());
  rt::MovieClip* game = host->loader()->content().get();
  ASSERT_NE(game, nullptr);
  // The intro's length isn't assumed: frames run one at a time until frame 2, and after 2000 the
  // assertion below reports the failure.
  for (int i = 0; i < 2000 && game->currentFrame() != 2; ++i) t.frames(1);
  ASSERT_EQ(game->currentFrame(), 2);
  t.frames(24);
  EXPECT_TRUE(game->childAs<rt::MovieClip>("bgm")->isPlaying());
  EXPECT_FALSE(game->childAs<rt::MovieClip>("rightsound")->isPlaying());
  EXPECT_FALSE(game->childAs<rt::MovieClip>("wrongsound")->isPlaying());
  // Timeline sounds play on voices of the sound system.
  auto heard = [this] { return sounds.freeVoices() < rt::SoundSystem::kChannelLimit; };
  EXPECT_TRUE(heard());
  t.deactivate();
  EXPECT_FALSE(heard());
  t.activate();
  t.frames(2);
  EXPECT_TRUE(heard());
  pressAndLoad("backPrev");
  EXPECT_FALSE(heard());
}

TEST_F(GameBookTest, TheLevelGamePageFitsItsStageAndRunsToTheFirstLevel) {
  pressAndLoad("content5");
  ASSERT_NE(page(), nullptr);
  auto& gameHost = dynamic_cast<GameLoader&>(*page()->controller());
  ASSERT_TRUE(gameHost.loader());
  auto* game = dynamic_cast<StampGame*>(gameHost.loader()->content().get());
  ASSERT_NE(game, nullptr);
  // The box is 400 high, as for the dice race, and here the height sets the scale: 400 / 576 is
  // about 0.694, below the 0.8 there.
  EXPECT_DOUBLE_EQ(page()->childAs<rt::MovieClip>("mc_movie")->scaleX(), 400.0 / 576);
  ASSERT_TRUE(t.clickNamed("btn_play"));
  // The opening is checked in two stages: frame 4 forty frames after the play button, level 1
  // forty frames later.
  t.frames(40);
  EXPECT_EQ(game->currentFrame(), 4);
  t.frames(40);
  EXPECT_EQ(game->level(), 1);
  writePicture("game_page_stamps.png");
  EXPECT_FALSE(t.logs().containsSubstring("Error")) << ::testing::PrintToString(t.logs().lines());
  pressAndLoad("backBook");
  EXPECT_FALSE(t.stage().application().hasListener(rt::Event::kActivate));
}

}  // namespace
}  // namespace lectern::games
