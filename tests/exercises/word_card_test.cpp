// WordCard on a page of kind "wordTime": stepping through the cards with the arrows hiding at
// the ends, the card sounds by number, a sound going on over the next card, focus loss and
// return by position, missing sounds and leaving.
#include <gtest/gtest.h>

#include <span>

#include "exercises/exercise_fixture.h"
#include "exercises/word_card.h"
#include "runtime/display/event.h"

namespace lectern::exercises {
namespace {

// Shows a page with one card clip and three buttons, taps the buttons and checks the card's frame,
// the arrows and the sound channel. The number given to showCards is the card clip's frame count,
// so a card's number is its frame number. The helpers ask the current page and its WordCard afresh
// at each call, so showCards has to come first.
class WordCardTest : public testing::ExerciseTest {
 protected:
  void showCards(int cards) {
    show("wordTime", {testing::clip("mc_card", 200, 150, {{0, 0, 400, 250}}, cards),
                      testing::clip("btn_prev", 100, 450, {{0, 0, 60, 40}}, 1),
                      testing::clip("btn_next", 640, 450, {{0, 0, 60, 40}}, 1),
                      testing::clip("btn_read", 370, 450, {{0, 0, 60, 40}}, 1)});
  }
  WordCard& cards() { return controller<WordCard>(); }
  int card() { return at("mc_card").currentFrame(); }
  bool prevShown() { return at("btn_prev").visible(); }
  bool nextShown() { return at("btn_next").visible(); }
  // An empty name stands both for no channel yet and for a channel that has stopped, so a match
  // with a sound name also proves that it is playing.
  std::string playing() {
    const auto& ch = cards().channel();
    return ch && ch->playing() ? ch->sound()->name() : std::string();
  }
};

TEST_F(WordCardTest, TheArrowsFollowTheCardShown) {
  struct Step {
    const char* press;  // nullptr: the start
    int card;
    bool prev, next;
  };
  const Step oneCard[] = {{nullptr, 1, false, false}};
  const Step twoCards[] = {
      {nullptr, 1, false, true}, {"btn_next", 2, true, false}, {"btn_prev", 1, false, true}};
  const Step threeCards[] = {{nullptr, 1, false, true},
                             {"btn_next", 2, true, true},
                             {"btn_next", 3, true, false},
                             {"btn_prev", 2, true, true}};
  struct Set {
    int cards;
    std::span<const Step> steps;
  };
  // With three cards, two taps on next lead from 1 to 3, where next hides; one tap back to 2 shows
  // both arrows.
  for (const Set& set : {Set{1, oneCard}, Set{2, twoCards}, Set{3, threeCards}}) {
    SCOPED_TRACE(set.cards);
    showCards(set.cards);
    for (const Step& s : set.steps) {
      SCOPED_TRACE(s.press ? s.press : "start");
      if (s.press) tap(s.press);
      EXPECT_EQ(card(), s.card);
      EXPECT_EQ(cards().nowFrame(), s.card);
      EXPECT_FALSE(at("mc_card").isPlaying());
      EXPECT_EQ(prevShown(), s.prev);
      EXPECT_EQ(nextShown(), s.next);
    }
    t.stage().removeChild(page.get());
  }
}

TEST_F(WordCardTest, EachCardReadsItsOwnSound) {
  for (int n = 1; n <= 12; ++n) {
    const std::string name = "sound_" + std::to_string(n);
    library->addSound(name, testing::tone(name, 2000));
  }
  showCards(12);
  tap("btn_read");
  EXPECT_EQ(playing(), "sound_1");
  // Eleven steps from card 1 reach card 12, whose two digits must both appear in the sound name.
  for (int i = 0; i < 11; ++i) tap("btn_next");
  tap("btn_read");
  EXPECT_EQ(playing(), "sound_12");
  EXPECT_EQ(sounds.playingChannels(), 1);  // the read stopped card 1's sound
}

TEST_F(WordCardTest, ASoundGoesOnOverTheNextCardUntilItIsRead) {
  addSounds({"sound_2", "sound_3"});
  showCards(3);
  tap("btn_next");
  tap("btn_read");
  // Keeps card 2's channel itself, because cards().channel() gives card 3's after the next read.
  auto two = cards().channel();
  tap("btn_next");
  EXPECT_TRUE(two->playing());
  tap("btn_read");
  EXPECT_FALSE(two->playing());
  EXPECT_EQ(playing(), "sound_3");
  // Lets the sound move on, so that a position near 0 has to come from a new start.
  t.advance(300);
  tap("btn_read");  // again: from its start
  EXPECT_NEAR(cards().channel()->position(), 0, 1);
}

TEST_F(WordCardTest, FocusLossAndReturnResumeTheSoundLastRead) {
  addSounds({"sound_1"});
  showCards(2);
  t.deactivate();  // nothing read yet
  t.activate();
  EXPECT_EQ(sounds.playingChannels(), 0);
  tap("btn_read");
  t.advance(500);
  t.deactivate();
  EXPECT_EQ(sounds.playingChannels(), 0);
  // The card changes to 2 while the focus is away, yet sound_1 comes back: the return follows the
  // last read, not the card shown.
  tap("btn_next");
  t.activate();
  EXPECT_EQ(playing(), "sound_1");
  EXPECT_NEAR(cards().channel()->position(), 500, 30);
}

TEST_F(WordCardTest, AMissingCardSoundStopsTheOneBeforeAndResumesNothing) {
  addSounds({"sound_1"});
  showCards(2);
  tap("btn_read");
  auto one = cards().channel();
  tap("btn_next");
  tap("btn_read");
  EXPECT_EQ(logCount("Error : 元件庫沒有 sound_2 元件,取消播放。"), 1);
  EXPECT_FALSE(one->playing());
  // After the failed read sound_1 may not resume either, so the return of focus stays silent.
  t.deactivate();
  t.activate();
  EXPECT_EQ(sounds.playingChannels(), 0);
  tap("btn_read");
  EXPECT_EQ(logCount("Error : 元件庫沒有 sound_2 元件,取消播放。"), 2);
}

TEST_F(WordCardTest, LeavingStopsTheCardSound) {
  addSounds({"sound_1"});
  showCards(2);
  tap("btn_read");
  // Channel and button are fetched while the page is on the stage, to be asked after it has gone.
  auto ch = cards().channel();
  auto read = page->childByName("btn_read");
  t.stage().removeChild(page.get());
  EXPECT_FALSE(ch->playing());
  EXPECT_FALSE(read->hasListener(rt::Event::kMouseDown));
}

}  // namespace
}  // namespace lectern::exercises
