// Channels on the null device: position, stop, completion, play from a position, stop-all, owner
// scopes and the channel limit, all on the virtual clock.
#include <gtest/gtest.h>

#include "media_fixture.h"
#include "runtime/core/log.h"
#include "runtime/core/scope.h"
#include "runtime/media/sound.h"

namespace lectern::rt::testing {
namespace {

// Each test plays a Sound, moves the virtual clock and reads the channel's position, state and
// completions. No real time passes, so positions can be compared exactly.
class SoundChannelTest : public MediaTest {
 protected:
  // Has no owner scope, so ending a scope must not touch its channels.
  Sound twoSeconds{levelSound(2000, 0.1f)};
};

TEST_F(SoundChannelTest, PositionFollowsTheClockAndFreezesOnStop) {
  auto ch = twoSeconds.play();
  ASSERT_TRUE(ch);
  EXPECT_DOUBLE_EQ(ch->position(), 0);
  loop.advance(1500);
  EXPECT_DOUBLE_EQ(ch->position(), 1500);
  EXPECT_TRUE(ch->playing());
  ch->stop();
  // The sound has 500 ms left, so a position still following the clock would read 1800 here.
  loop.advance(300);
  EXPECT_DOUBLE_EQ(ch->position(), 1500);
  EXPECT_EQ(ch->state(), SoundChannel::State::Stopped);
  EXPECT_EQ(system->playingChannels(), 0);
}

TEST_F(SoundChannelTest, CompletesOnceAtTheNaturalEndWithPositionAtTheLength) {
  auto ch = twoSeconds.play();
  int completions = 0;
  double positionAtCompletion = -1;
  ch->onComplete([&] {
    ++completions;
    // Read inside the callback, because the position must already be at the length when the
    // listener runs.
    positionAtCompletion = ch->position();
  });
  loop.advance(1999);
  EXPECT_EQ(completions, 0);
  loop.advance(1);
  EXPECT_EQ(completions, 1);
  EXPECT_DOUBLE_EQ(positionAtCompletion, 2000);
  loop.advance(5000);
  // Stopping a channel that has ended changes nothing: it stays Ended and does not complete again.
  ch->stop();
  EXPECT_EQ(completions, 1);
  EXPECT_DOUBLE_EQ(ch->position(), 2000);
  EXPECT_EQ(ch->state(), SoundChannel::State::Ended);
}

TEST_F(SoundChannelTest, NoCompletionAfterStopStopAllOrScopeEnd) {
  Scope scope;
  Sound owned{levelSound(2000, 0.1f), &scope};
  enum class How { Stop, StopAll, ScopeEnd };
  // ScopeEnd has to come last: it ends the scope that owned plays in, and a sound whose scope has
  // ended gives no channel.
  for (How how : {How::Stop, How::StopAll, How::ScopeEnd}) {
    auto ch = (how == How::ScopeEnd ? owned : twoSeconds).play();
    ASSERT_TRUE(ch);
    bool completed = false;
    ch->onComplete([&] { completed = true; });
    loop.advance(700);
    switch (how) {
      case How::Stop:
        ch->stop();
        break;
      case How::StopAll:
        system->stopAll();
        break;
      case How::ScopeEnd:
        scope.end();
        break;
    }
    // Well past the 1300 ms that were left, so a completion still pending would have fired by now.
    loop.advance(5000);
    EXPECT_FALSE(completed) << static_cast<int>(how);
    EXPECT_DOUBLE_EQ(ch->position(), 700) << static_cast<int>(how);
    EXPECT_EQ(system->playingChannels(), 0) << static_cast<int>(how);
  }
}

TEST_F(SoundChannelTest, PlaysFromAStartPosition) {
  struct Case {
    double startMs;
    double expectedStart;  // held to 0..length
  };
  for (Case c : {Case{500, 500}, Case{-20, 0}, Case{0, 0}}) {
    auto ch = twoSeconds.play(c.startMs);
    ASSERT_TRUE(ch);
    int completions = 0;
    ch->onComplete([&] { ++completions; });
    EXPECT_DOUBLE_EQ(ch->position(), c.expectedStart);
    loop.advance(1000);
    EXPECT_DOUBLE_EQ(ch->position(), c.expectedStart + 1000);
    // Plays exactly what remains: from 500 that is 2000 - 500 - 1000 = 500 ms, and from -20, held
    // to 0, it is 1000 ms.
    loop.advance(2000 - c.expectedStart - 1000);
    EXPECT_EQ(completions, 1) << c.startMs;
  }
}

TEST_F(SoundChannelTest, PlayingAtOrPastTheEndCompletesOnTheNextTurn) {
  // A start past the end is held to the length, so 2500 also reports position 2000.
  for (double start : {2000.0, 2500.0}) {
    auto ch = twoSeconds.play(start);
    ASSERT_TRUE(ch);
    int completions = 0;
    ch->onComplete([&] { ++completions; });
    EXPECT_EQ(completions, 0);  // the listener is set after play() returns
    // The completion comes from the loop, not from play(), and needs no advance of the clock.
    loop.runDue();
    EXPECT_EQ(completions, 1);
    EXPECT_DOUBLE_EQ(ch->position(), 2000);
    loop.advance(100);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(SoundChannelTest, ADroppedChannelPlaysOnToItsEnd) {
  // The returned pointer is dropped at once, so playback must not depend on the caller keeping the
  // channel.
  twoSeconds.play();
  EXPECT_EQ(system->playingChannels(), 1);
  loop.advance(2000);
  EXPECT_EQ(system->playingChannels(), 0);
}

TEST_F(SoundChannelTest, StopAllStopsEveryChannelAndPlayingWorksAfterwards) {
  std::vector<std::shared_ptr<SoundChannel>> channels;
  for (int i = 0; i < 5; ++i) channels.push_back(twoSeconds.play(i * 100.0));
  loop.advance(250);
  system->stopAll();
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(channels[static_cast<std::size_t>(i)]->state(), SoundChannel::State::Stopped);
    // Channels started at 0 to 400 ms, so after 250 ms they freeze at 250 to 650, each at its own
    // place.
    EXPECT_DOUBLE_EQ(channels[static_cast<std::size_t>(i)]->position(), i * 100.0 + 250);
  }
  EXPECT_EQ(system->playingChannels(), 0);
  // Stopping must also give the voices back, or later plays would run into the channel limit.
  EXPECT_EQ(system->freeVoices(), SoundSystem::kChannelLimit);
  auto again = twoSeconds.play();
  ASSERT_TRUE(again);
  loop.advance(100);
  EXPECT_TRUE(again->playing());
}

TEST_F(SoundChannelTest, EndingTheOwnerScopeStopsOnlyItsChannels) {
  auto scope = std::make_unique<Scope>();
  Sound owned{levelSound(2000, 0.1f), scope.get()};
  auto mine = owned.play();
  auto other = twoSeconds.play();
  loop.advance(400);
  // Destroying a scope stops its channels just as end() does. The pointer given to owned is no
  // longer valid after this, so owned must not be played again.
  scope.reset();
  EXPECT_EQ(mine->state(), SoundChannel::State::Stopped);
  EXPECT_DOUBLE_EQ(mine->position(), 400);
  EXPECT_TRUE(other->playing());
  // The sound object outlives its module's scope: it no longer plays.
  Scope ended;
  ended.end();
  Sound late{levelSound(2000, 0.1f), &ended};
  EXPECT_EQ(late.play(), nullptr);
}

TEST_F(SoundChannelTest, ChannelsThatEndOrStopLeaveNothingInTheOwnerScope) {
  Scope scope;
  Sound owned{levelSound(100, 0.1f), &scope};
  owned.play();
  owned.play()->stop();
  loop.advance(100);
  // One channel ended by itself and one was stopped; both must take their entry out of the scope,
  // or a long-lived scope would grow with each play.
  EXPECT_EQ(scope.size(), 0u);
}

TEST_F(SoundChannelTest, TheChannelLimitGivesNoChannelAndIsLogged) {
  LogCapture log;
  std::vector<std::shared_ptr<SoundChannel>> channels;
  // The clock stands still throughout, so no channel ends and frees its voice while the limit is
  // being filled.
  for (int i = 0; i < SoundSystem::kChannelLimit; ++i) {
    channels.push_back(twoSeconds.play());
    ASSERT_TRUE(channels.back()) << i;
  }
  EXPECT_EQ(twoSeconds.play(), nullptr);
  EXPECT_TRUE(log.containsSubstring("no free channel"));
  channels[3]->stop();
  // One stop frees exactly one voice: this play takes it and the next is refused again.
  EXPECT_TRUE(twoSeconds.play());
  EXPECT_EQ(twoSeconds.play(), nullptr);
}

TEST_F(SoundChannelTest, TheTransformIsKeptAndTakesEffectOnAStoppedChannelToo) {
  auto ch = twoSeconds.play(0, SoundTransform{0.5, -1});
  EXPECT_EQ(ch->transform(), (SoundTransform{0.5, -1}));
  ch->stop();
  // Nothing is sounding any more, but the channel still stores the value and gives it back.
  ch->setTransform(SoundTransform{0.25, 0});
  EXPECT_EQ(ch->transform(), (SoundTransform{0.25, 0}));
}

TEST_F(SoundChannelTest, ChannelsOutliveTheSoundSystemStopped) {
  auto ch = twoSeconds.play();
  loop.advance(300);
  // The test still holds ch, so the system has to stop it at its current position on the way out.
  // Later calls on the channel must work without a system, and a new play gives null.
  system.reset();
  EXPECT_EQ(ch->state(), SoundChannel::State::Stopped);
  EXPECT_DOUBLE_EQ(ch->position(), 300);
  ch->stop();
  ch->setTransform(SoundTransform{0.5, 0});
  EXPECT_EQ(twoSeconds.play(), nullptr);
}

TEST_F(SoundChannelTest, AnEmptySoundGivesNoChannel) {
  // A sound without data can still be used: play() gives null and the length is 0.
  Sound none{nullptr};
  EXPECT_EQ(none.play(), nullptr);
  EXPECT_DOUBLE_EQ(none.length(), 0);
}

}  // namespace
}  // namespace lectern::rt::testing
