// Two-clip video pages as a teacher meets them: a second clip as long as the first, shorter,
// missing, cut off half-way, or of sound only, driven through the page's own controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "players/movie_player.h"
#include "players/video_page_fixture.h"
#include "runtime/platform/file_location.h"

namespace lectern::players::testing {
namespace {

using State = rt::VideoStream::State;

struct Pair {
  const char* name;
  const char* second;  // the second clip; the first is short.mp4 (3 s)
  double seconds;      // the second clip's duration (about); 0 when it does not play
  const char* why;     // what its log line says is wrong, when it does not play
  bool pictures;
};

TEST_F(VideoPageTest, TwoClipPagesPlayEachClipByItsOwnTimeAndReportTheOnesThatDoNot) {
  const Pair pairs[] = {
      {"equal lengths", "third.mp4", kShort, "", true},
      {"different lengths", "second.mp4", kSecond, "", true},
      {"second missing", "nothing.mp4", 0, "no such file", false},
      {"second cut off", "broken.mp4", 0, "neither pictures nor sound", false},
      {"second of sound only", "tone.mp4", kShort, "", false},
  };
  // The knob follows the clip over its own duration, and a press mid-bar seeks to its middle.
  const auto knobAndSeek = [this](double d) {
    t.frames(24);
    EXPECT_NEAR(control("btn_timeline")->x(), 300 + 300 * (time() / d) * 0.97, 1e-9);
    t.press(450, 523);
    t.release(450, 523);
    EXPECT_NEAR(time(), d / 2, 1e-9);
  };
  for (const Pair& c : pairs) {
    SCOPED_TRACE(c.name);
    t.logs().clear();
    open(VideoArt().load(std::string("short.mp4_") + c.second).withSelector().withBlock());

    // The first clip plays at once; pause and play resume it.
    knobAndSeek(kShort);
    tap("btn_pause");
    const double held = time();
    t.frames(12);
    tap("btn_play");
    EXPECT_EQ(stream().state(), State::Playing);
    EXPECT_DOUBLE_EQ(time(), held);

    tap("btn_two");
    t.frames(2);
    const std::string failure = "Error : 影片 " + rt::fileUrl(video(c.second)) + " 無法播放(";
    const auto& lines = t.logs().lines();
    const auto failed = std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.rfind(failure, 0) == 0 && l.find(c.why) != std::string::npos;
    });
    if (c.seconds == 0) {
      EXPECT_EQ(failed, 1) << ::testing::PrintToString(lines);  // naming the clip and why
      EXPECT_EQ(player()->video()->frame(), nullptr);  // nothing of the first clip stays up
      EXPECT_TRUE(control("mc_block")->visible());
      EXPECT_EQ(clip("btn_two")->currentFrame(), 1);  // not marked as if it played
      EXPECT_EQ(clip("btn_one")->currentFrame(), 1);
      EXPECT_FALSE(player()->isPlay());
      tap("btn_one");  // the first clip still plays
      t.frames(2);
      EXPECT_EQ(player()->playing(), video("short.mp4"));
      EXPECT_NE(player()->video()->frame(), nullptr);
      EXPECT_FALSE(control("mc_block")->visible());
      leave();
      continue;
    }
    EXPECT_EQ(failed, 0);
    EXPECT_FALSE(t.logs().containsSubstring("無法播放"));
    const double d = player()->totalTime();
    EXPECT_NEAR(d, c.seconds, 0.05);  // its own duration
    if (!c.pictures) {
      EXPECT_EQ(player()->video()->frame(), nullptr);  // not the first clip's last picture
    }

    knobAndSeek(d);

    // Pause and play after the switch resume it.
    tap("btn_pause");
    const double at = time();
    tap("btn_play");
    EXPECT_EQ(stream().state(), State::Playing);
    EXPECT_DOUBLE_EQ(time(), at);

    // Play after its end plays it again, and the selector shows it chosen.
    t.frames(24 * 2);
    ASSERT_TRUE(t.logs().contains("finish"));
    tap("btn_play");
    EXPECT_EQ(player()->playing(), video(c.second));
    EXPECT_EQ(clip("btn_two")->currentFrame(), 2);
    t.frames(12);
    EXPECT_NEAR(time(), 0.5, 0.05);
    leave();
  }
}

}  // namespace
}  // namespace lectern::players::testing
