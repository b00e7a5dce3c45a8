// The sample book's video pages driven through the shell: the full-kind page opened from its
// section page (the video waits behind the explanation, plays with pictures, goes full screen
// over its backdrop and back, switches to the second video, plays to its end and rewinds; the
// volume set on it carries to the next visit), and the pages of the three simple kinds.
#include <gtest/gtest.h>

#include "content/content_page.h"
#include "players/movie_player.h"
#include "runtime/platform/standard_folders.h"
#include "support/book_session.h"

namespace lectern::players {
namespace {

const std::filesystem::path kApp = LECTERN_APP_DIR;

class VideoBookTest : public test::BookSessionTest {
 protected:
  VideoBookTest()
      : BookSessionTest({.documents = "video_book_documents",
                         .open = {"dir1", "section1"},
                         .releaseOnButton = true,
                         .loadFrames = 3}) {}

  MoviePlayer* player() { return controllerAs<MoviePlayer>(); }
  double time() { return player()->stream()->time(); }
  rt::MovieClip* clip(const char* path) { return dynamic_cast<rt::MovieClip*>(t.find(path)); }
};

TEST_F(VideoBookTest, TheVideoPageFromItsSectionPageOnward) {
  t.logs().clear();
  pressAndLoad("content3");
  ASSERT_EQ(nowPage(), "content3");
  ASSERT_NE(player(), nullptr);
  ASSERT_TRUE(player()->ready());
  EXPECT_EQ(player()->kind(), VideoKind::Full);
  const auto& log = t.logs();
  for (const char* line :
       {"VIDEO", "welcome to Video", "464  261", "464", "261", "Start [0.000 seconds]"})
    EXPECT_TRUE(log.contains(line)) << line;
  EXPECT_TRUE(log.contains(rt::fileUrl(kApp / "video" / "morning1.mp4")));
  EXPECT_TRUE(log.containsSubstring("metaData16"));
  EXPECT_NEAR(player()->totalTime(), 16, 0.1);
  EXPECT_FALSE(t.find("mc_block")->visible());
  EXPECT_FALSE(t.find("maxBg")->visible());

  // The explanation plays; the video waits paused on its first picture.
  EXPECT_TRUE(player()->explanationPlaying());
  EXPECT_FALSE(player()->isPlay());
  EXPECT_EQ(clip("btn_one")->currentFrame(), 2);
  t.advance(3000);
  EXPECT_TRUE(log.contains("explainEnd"));
  EXPECT_DOUBLE_EQ(time(), 0);
  ASSERT_NE(player()->video()->frame(), nullptr);
  EXPECT_EQ(player()->video()->videoWidth(), 1280);
  EXPECT_EQ(player()->video()->videoHeight(), 720);

  press("btn_play");
  EXPECT_TRUE(log.contains("play"));
  const auto serial = player()->video()->frameSerial();
  t.frames(24);
  EXPECT_NEAR(time(), 1, 0.1);
  EXPECT_GT(player()->video()->frameSerial(), serial);  // the pictures move on
  EXPECT_GT(t.find("btn_timeline")->x(), player()->pageRange().min);

  // Full screen over the backdrop: the width fills 800, the height is centred.
  press("btn_max");
  const rt::DisplayObject* holder = t.find("mc_ani");
  EXPECT_DOUBLE_EQ(holder->scaleX(), 800.0 / 464);
  EXPECT_DOUBLE_EQ(holder->scaleY(), 800.0 / 464);
  EXPECT_DOUBLE_EQ(holder->x(), 0);
  EXPECT_NEAR(holder->y(), (600 - 261 * 800.0 / 464) / 2, 1e-9);
  EXPECT_TRUE(t.find("maxBg")->visible());
  t.advance(3100);
  EXPECT_FALSE(player()->maxBarShown());
  t.press(400, 300);  // the bar comes back over the video
  t.release(400, 300);
  EXPECT_TRUE(player()->maxBarShown());
  press("maxBar.btn_min");
  EXPECT_FALSE(player()->maximised());
  EXPECT_DOUBLE_EQ(holder->x(), 40);
  EXPECT_DOUBLE_EQ(holder->scaleX(), 1);

  // The second video to its end: the bar rewinds and neither button shows chosen.
  press("btn_two");
  EXPECT_EQ(player()->playing(), kApp / "video" / "morning2.mp4");
  t.frames(24 * 16 + 12);
  EXPECT_TRUE(log.contains("finish"));
  EXPECT_FALSE(player()->isPlay());
  EXPECT_DOUBLE_EQ(time(), 0);
  EXPECT_EQ(clip("btn_one")->currentFrame(), 1);
  EXPECT_EQ(clip("btn_two")->currentFrame(), 1);
  EXPECT_DOUBLE_EQ(t.find("btn_timeline")->x(), player()->pageRange().min);

  // Stop shows the cover; play hides it and opens the video anew.
  press("btn_stop");
  EXPECT_TRUE(t.find("mc_block")->visible());
  press("btn_play");
  EXPECT_FALSE(t.find("mc_block")->visible());
  EXPECT_TRUE(player()->onPlay());

  // A press on the volume track at its middle: volume 0.5, carried to the next visit.
  press("btn_volume.btn_vol");
  const rt::DisplayObject* popUp = t.find("btn_volume");
  t.press(popUp->x() + 18, popUp->y() - 64);
  t.release(popUp->x() + 18, popUp->y() - 64);
  EXPECT_DOUBLE_EQ(player()->volume(), 0.5);
  pressAndLoad("backDir");
  EXPECT_EQ(nowPage(), "dir1");
  EXPECT_DOUBLE_EQ(shell().nowVolume(), 0.5);
  pressAndLoad("section1");
  pressAndLoad("content3");
  ASSERT_NE(player(), nullptr);
  EXPECT_DOUBLE_EQ(player()->volume(), 0.5);
  EXPECT_DOUBLE_EQ(player()->stream()->soundTransform().volume, 0.5);
}

// The pages of the three simple kinds open their videos behind their explanations, without an
// error, and play them from the play button.
TEST_F(VideoBookTest, TheSimpleKindsPlayTheirVideos) {
  struct Case {
    const char* section;
    const char* content;
    VideoKind kind;
    const char* video;
  };
  const Case cases[] = {{"section1", "content2", VideoKind::FixedScreen, "ch1staff.mp4"},
                        {"section2", "content2", VideoKind::Stage, "ch1baton.mp4"},
                        {"section2", "content3", VideoKind::StageAtLoad, "ch1metronome.mp4"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.video);
    changePages({c.section});
    t.logs().clear();
    changePages({c.content});
    ASSERT_NE(player(), nullptr);
    EXPECT_EQ(player()->kind(), c.kind);
    EXPECT_TRUE(player()->explanationPlaying());
    EXPECT_TRUE(t.logs().contains(rt::fileUrl(kApp / "video" / c.video)));
    EXPECT_FALSE(player()->isPlay());
    press("btn_play");
    t.advance(1000);
    EXPECT_TRUE(player()->isPlay());
    EXPECT_GT(time(), 0.5);
    EXPECT_FALSE(t.logs().containsSubstring("Error"));
  }
}

}  // namespace
}  // namespace lectern::players
