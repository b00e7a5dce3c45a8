// Every game of the sample book with dragged pieces, on its page through the shell: a piece let
// go over a navigation button (which lies above the game) or on the page outside the game's box
// stops following the pointer and goes home, and the page stays.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "content/content_page.h"
#include "games/host/game_loader.h"
#include "games/level/level_game.h"
#include "games/level/puzzle/puzzle_game.h"
#include "games/level/stamps/stamp_game.h"
#include "runtime/display/movie_clip.h"
#include "runtime/module/loader.h"
#include "support/book_session.h"

namespace lectern::games {
namespace {

class GameReleaseBookTest : public test::BookSessionTest {
 protected:
  GameReleaseBookTest() : BookSessionTest({.documents = "game_release_documents", .open = {}}) {}

  rt::MovieClip* game() {
    auto* host = controllerAs<GameLoader>();
    return host && host->loader() ? host->loader()->content().get() : nullptr;
  }
  std::shared_ptr<rt::MovieClip> clip(const char* name) {
    return game()->childAs<rt::MovieClip>(name);
  }
  // Runs frames until `done` holds, within a generous limit.
  bool runUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 2000 && !done(); ++i) t.frames(1);
    return done();
  }
  // No wrong feedback on show, in either family's clip.
  bool feedbackOver() {
    auto level = clip("mc_wrong");
    auto timeline = clip("wrongsound");
    return !(level && level->visible()) && !(timeline && timeline->isPlaying());
  }
  // The timeline games: their intro runs to the first game frame.
  void pastTheIntro() {
    ASSERT_TRUE(runUntil([this] { return game()->currentFrame() == 2; }));
  }
  // The level games: the play button, the opening and the ready clip of level 1.
  void toTheFirstLevel() {
    ASSERT_TRUE(t.clickNamed("btn_play"));
    auto* level = dynamic_cast<LevelGame*>(game());
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(runUntil([level] { return level->started() && !level->mask()->visible(); }));
  }
};

TEST_F(GameReleaseBookTest, APieceLetGoOverANavigationButtonOrOutsideTheGameGoesHome) {
  struct Case {
    const char* page;  // the content page of its section
    const char* dir;
    const char* section;
    std::function<void()> toPlay;
    std::function<std::shared_ptr<rt::DisplayObject>()> piece;
  };
  auto named = [this](const char* name) {
    return [this, name] { return std::static_pointer_cast<rt::DisplayObject>(clip(name)); };
  };
  auto helpRun = [this] {
    auto help = clip("help_mc");
    ASSERT_TRUE(help);
    ASSERT_TRUE(runUntil([help] { return !help->visible(); }));
  };
  auto firstPiece = [this]() -> std::shared_ptr<rt::DisplayObject> {
    auto* puzzle = dynamic_cast<PuzzleGame*>(game());
    return puzzle ? puzzle->pieces(1).front().clip : nullptr;
  };
  auto rightStamp = [this]() -> std::shared_ptr<rt::DisplayObject> {
    auto* stamps = dynamic_cast<StampGame*>(game());
    return stamps ? stamps->rightStamp() : nullptr;
  };
  const Case cases[] = {
      {"content3", "dir4", "section2", [this] { toTheFirstLevel(); }, firstPiece},
      {"content4", "dir4", "section2", [this] { pastTheIntro(); }, named("a1")},
      {"content3", "dir5", "section1", [this] { pastTheIntro(); }, named("a2")},
      {"content4", "dir5", "section2", helpRun, named("a1")},
      {"content5", "dir5", "section2", [this] { toTheFirstLevel(); }, rightStamp},
      {"content1", "dir5", "section3", [this] { pastTheIntro(); }, named("a2")},
      {"content4", "dir5", "section3", [this] { toTheFirstLevel(); }, rightStamp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dir) + " " + c.section + " " + c.page);
    changePages({c.dir, c.section, c.page});
    ASSERT_NE(game(), nullptr);
    c.toPlay();
    const std::string shown = nowPage();
    const rt::Point home = [&] {
      auto p = c.piece();
      return p ? rt::Point{p->x(), p->y()} : rt::Point{};
    }();
    const rt::DisplayObject* button = t.find("backBook");
    ASSERT_NE(button, nullptr);
    const rt::Point outside{400, 60};  // the title band above the game's box
    for (const rt::Point to : {t.centreOf(*button), outside}) {
      SCOPED_TRACE(::testing::Message() << "let go at " << to.x << ", " << to.y);
      auto piece = c.piece();
      ASSERT_TRUE(piece);
      const rt::Point from = t.centreOf(*piece);
      t.press(from.x, from.y);
      t.move(to.x, to.y);
      ASSERT_TRUE(piece->x() != home.x || piece->y() != home.y) << "it did not follow the pointer";
      t.release(to.x, to.y);
      EXPECT_DOUBLE_EQ(piece->x(), home.x);
      EXPECT_DOUBLE_EQ(piece->y(), home.y);
      t.move(from.x + 37, from.y + 23);  // no longer dragged: it stays at home
      EXPECT_DOUBLE_EQ(piece->x(), home.x);
      EXPECT_DOUBLE_EQ(piece->y(), home.y);
      EXPECT_EQ(nowPage(), shown);
      EXPECT_TRUE(runUntil([this] { return feedbackOver(); }));
    }
  }
}

}  // namespace
}  // namespace lectern::games
