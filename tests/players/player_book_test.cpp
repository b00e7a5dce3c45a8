// The sample book's animation pages driven through the shell: the sectioned page opened from its
// section page (the movie waits behind the explanation, plays, steps sections, goes full screen,
// switches to the second movie, plays instruments; the volume set on it carries to the next
// visit), the fixed-screen page, and the pages of the two stage kinds.
#include <gtest/gtest.h>

#include "content/content_page.h"
#include "players/swf_player.h"
#include "runtime/platform/standard_folders.h"
#include "support/book_session.h"
#include "support/need.h"

namespace lectern::players {
namespace {

const std::filesystem::path kApp = LECTERN_APP_DIR;

class PlayerBookTest : public test::BookSessionTest {
 protected:
  PlayerBookTest()
      : BookSessionTest({.documents = "player_book_documents",
                         .open = {"dir1", "section2"},
                         .releaseOnButton = true,
                         .loadFrames = 3}) {}

  SwfPlayer* player() { return controllerAs<SwfPlayer>(); }
  rt::MovieClip* movie() {
    return test::need(test::need(player(), "the player")->movie(), "the movie");
  }
  int movieFrame() { return movie()->currentFrame(); }
};

TEST_F(PlayerBookTest, TheAnimationPageFromItsSectionPageOnward) {
  t.logs().clear();
  pressAndLoad("content5");
  ASSERT_EQ(nowPage(), "content5");
  ASSERT_NE(player(), nullptr);
  ASSERT_TRUE(player()->ready());
  ASSERT_NE(player()->movie(), nullptr);
  const auto& log = t.logs();
  for (const char* line : {"SWF", "歡迎光臨SWF播放器", "onComplete", "yo1", "haveSection",
                           "haveSection3", "width:800   height600", "width2:800   height600"})
    EXPECT_TRUE(log.contains(line)) << line;
  EXPECT_TRUE(log.contains(rt::fileUrl(kApp / "swf" / "demo.lmod")));
  // The explanation plays; the movie waits on the first section's first frame.
  EXPECT_TRUE(player()->explanationPlaying());
  t.frames(5);
  EXPECT_EQ(movieFrame(), 1);
  EXPECT_EQ(dynamic_cast<rt::MovieClip*>(t.find("btn_prevSection"))->currentFrame(), 3);
  t.advance(1500);
  EXPECT_TRUE(log.contains("explainEnd"));
  EXPECT_EQ(movieFrame(), 1);

  press("btn_play");
  t.frames(10);
  EXPECT_EQ(movieFrame(), 11);
  press("btn_nextSection");
  EXPECT_EQ(movieFrame(), 97);
  EXPECT_EQ(player()->sectionIndex(), 1);
  t.frames(96);
  EXPECT_EQ(movieFrame(), 97);  // the second section ended and rests on its first frame
  EXPECT_FALSE(player()->isPlay());

  press("btn_max");
  EXPECT_TRUE(player()->maximised());
  press("maxBar.btn_min");
  EXPECT_FALSE(player()->maximised());

  press("btn_two");
  t.frames(3);
  ASSERT_NE(player()->movie(), nullptr);
  EXPECT_EQ(movie()->totalFrames(), 72);
  // The ball is one section: both section buttons show disabled.
  EXPECT_TRUE(player()->haveSection());
  EXPECT_EQ(dynamic_cast<rt::MovieClip*>(t.find("btn_prevSection"))->currentFrame(), 3);
  EXPECT_EQ(dynamic_cast<rt::MovieClip*>(t.find("btn_nextSection"))->currentFrame(), 3);
  EXPECT_TRUE(player()->isPlay());
  EXPECT_TRUE(log.contains("width:640   height400"));

  const int channels = sounds.playingChannels();
  press("music1");
  press("music2");
  EXPECT_EQ(sounds.playingChannels(), channels + 2);

  // A press on the volume track at its middle: volume 0.5, carried to the next visit.
  press("btn_volume.btn_vol");
  const rt::DisplayObject* popUp = t.find("btn_volume");
  t.press(popUp->x() + 18, popUp->y() - 64);
  t.release(popUp->x() + 18, popUp->y() - 64);
  EXPECT_DOUBLE_EQ(player()->volume(), 0.5);
  pressAndLoad("backDir");
  EXPECT_EQ(nowPage(), "dir1");
  EXPECT_DOUBLE_EQ(shell().nowVolume(), 0.5);
  EXPECT_EQ(sounds.playingChannels(), 0);
  pressAndLoad("section2");
  pressAndLoad("content5");
  ASSERT_NE(player(), nullptr);
  EXPECT_DOUBLE_EQ(player()->volume(), 0.5);
}

TEST_F(PlayerBookTest, TheFixedScreenPageStretchesItsMovieToTheScreen) {
  shell().changePage("dir2");
  t.frames(3);
  shell().changePage("section2");
  t.frames(3);
  t.logs().clear();
  pressAndLoad("content1");
  ASSERT_EQ(nowPage(), "content1");
  ASSERT_NE(player(), nullptr);
  EXPECT_EQ(player()->kind(), SwfKind::FixedScreen);
  ASSERT_NE(player()->movie(), nullptr);
  const auto& log = t.logs();
  EXPECT_TRUE(player()->explanationPlaying());
  EXPECT_FALSE(log.containsSubstring("Error"));
  EXPECT_FALSE(log.containsSubstring("yo"));
  EXPECT_FALSE(log.contains("haveSection"));
  press("btn_play");
  t.frames(12);
  EXPECT_EQ(movieFrame(), 13);
  press("btn_max");
  EXPECT_TRUE(log.contains("1:800   600"));
  EXPECT_TRUE(log.contains("2:640   400"));
  const rt::DisplayObject* holder = t.find("mc_ani");
  EXPECT_DOUBLE_EQ(holder->scaleX(), 1.25);
  EXPECT_DOUBLE_EQ(holder->scaleY(), 1.5);
  EXPECT_DOUBLE_EQ(holder->x(), 0);
  EXPECT_DOUBLE_EQ(holder->y(), 0);
  t.advance(3100);
  EXPECT_FALSE(player()->maximised());
  t.press(400, 200);  // the bar comes back over the movie
  t.release(400, 200);
  EXPECT_TRUE(player()->maximised());
  press("maxBar.btn_min");
  EXPECT_FALSE(player()->maximised());
  EXPECT_DOUBLE_EQ(holder->x(), 40);
  EXPECT_DOUBLE_EQ(holder->scaleX(), 464.0 / 640);
  EXPECT_DOUBLE_EQ(holder->scaleY(), 348.0 / 400);
  // The 72 frames have run out meanwhile: the movie rests on its first frame.
  EXPECT_FALSE(player()->isPlay());
  EXPECT_EQ(movieFrame(), 1);
}

// The pages of the two stage kinds: each opens its movie behind its explanation, without an
// error, and plays it from the play button; the stage-at-load page is of the first form.
TEST_F(PlayerBookTest, TheStagePagesPlayTheirMovies) {
  struct Case {
    const char* dir;
    const char* section;
    const char* content;
    SwfKind kind;
    const char* movie;
  };
  const Case cases[] = {{"dir1", "section1", "content1", SwfKind::Stage, "ch1morning"},
                        {"dir2", "section1", "content44", SwfKind::StageAtLoad, "ch2recorder"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    changePages({c.dir, c.section});
    t.logs().clear();
    changePages({c.content});
    ASSERT_NE(player(), nullptr);
    EXPECT_EQ(player()->kind(), c.kind);
    EXPECT_TRUE(player()->explanationPlaying());
    EXPECT_TRUE(t.logs().contains(rt::fileUrl(kApp / "swf" / (std::string(c.movie) + ".lmod"))));
    EXPECT_FALSE(t.logs().containsSubstring("Error"));
    ASSERT_NE(player()->movie(), nullptr);
    press("btn_play");
    t.frames(12);
    EXPECT_EQ(movieFrame(), 13);
  }
  EXPECT_EQ(page()->dispatchForm(), content::DispatchForm::First);
}

}  // namespace
}  // namespace lectern::players
