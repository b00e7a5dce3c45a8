// Sound buttons on a content page of kind "playMusic": which children are buttons, one sound at
// a time, the missing-sound line, pause and resume on the application's focus, hover frames and
// leaving the page.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/content_page.h"
#include "players/play_music.h"
#include "players/sound_button_name.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/simple_button.h"
#include "runtime/display/text_field.h"
#include "runtime/display/timeline_def.h"
#include "runtime/media/null_audio_device.h"
#include "runtime/media/sound.h"
#include "runtime/media/sound_data.h"
#include "runtime/media/sound_system.h"
#include "runtime/module/library.h"
#include "support/test_leaf.h"
#include "support/test_stage.h"

namespace lectern::players {
namespace {

using rt::make;
using State = rt::SoundChannel::State;

// Two floats per frame, interleaved stereo at a constant level: 3000 ms gives three times
// kSampleRate frames and twice as many samples. The name is what current() later reads back to
// tell which sound plays.
std::shared_ptr<const rt::SoundData> tone(const std::string& name, double ms) {
  const auto frames = static_cast<std::size_t>(rt::kSampleRate * ms / 1000);
  return std::make_shared<rt::SoundData>(std::vector<float>(frames * 2, 0.25f), name);
}

// Three frames leave room to see the hover frame 2 as well as a clip left on a frame that is
// neither 1 nor 2. At 60 wide, buttons placed 100 apart do not overlap.
std::shared_ptr<rt::MovieClip> clipButton(const std::string& name, double x) {
  auto def = std::make_shared<rt::TimelineDef>();
  def->frameCount = 3;
  auto clip = make<rt::MovieClip>(def);
  clip->setName(name);
  clip->setPosition(x, 200);
  clip->addChild(test::rect(0, 0, 60, 40));
  return clip;
}

// Each of the four states gets a rectangle of its own, because a display object can have only one
// parent.
std::shared_ptr<rt::SimpleButton> symbolButton(const std::string& name, double x) {
  auto b = make<rt::SimpleButton>(test::rect(0, 0, 60, 40), test::rect(0, 0, 60, 40),
                                  test::rect(0, 0, 60, 40), test::rect(0, 0, 60, 40));
  b->setName(name);
  b->setPosition(x, 200);
  return b;
}

// Carries a page setting that is looked up by the field's name. Just name and text are set here;
// visibility stays at its default.
std::shared_ptr<rt::TextField> hiddenField(const char* name, const char* text) {
  auto f = make<rt::TextField>();
  f->setName(name);
  f->setText(text);
  return f;
}

// Shows a content page built in code, without a module file, and reads the sounds through the
// PlayMusic controller's current channel. The stage is declared before the sound system because
// the audio device runs on the stage's loop, which also makes advance() move the sounds along.
class SoundButtonTest : public ::testing::Test {
 protected:
  test::TestStage t;
  rt::SoundSystem sounds{std::make_unique<rt::NullAudioDevice>(t.loop())};
  std::shared_ptr<rt::Library> library = std::make_shared<rt::Library>();
  std::shared_ptr<content::ContentPage> page;

  SoundButtonTest() {
    // The entries cover the lookup's cases: two ordinary sounds, "sound_" for a button named plain
    // "music", and sound_btn, which tests play themselves as a sound the controller does not own.
    // sound_3 is a clip, so a lookup for a sound of that name must fail; sound_9 is absent
    // altogether.
    library->addSound("sound_1", tone("sound_1", 3000));
    library->addSound("sound_2", tone("sound_2", 3000));
    library->addSound("sound_", tone("sound_", 500));
    library->addSound("sound_btn", tone("sound_btn", 2000));
    library->addClip("sound_3", [] { return make<rt::MovieClip>(); });
  }

  // A page of kind "playMusic" with the children, bottom to top, placed on the stage.
  void show(std::vector<std::shared_ptr<rt::DisplayObject>> children) {
    // The kind field and the buttons go in before the page joins the stage, so the controller
    // finds them when it starts. Tests use the controller as soon as this returns.
    rt::ClassArgs args;
    args.options["form"] = "C";
    args.library = library;
    page = make<content::ContentPage>(args);
    page->addChild(hiddenField("attributeTxt", "playMusic"));
    for (auto& c : children) page->addChild(c);
    t.stage().addChild(page);
  }
  void showButtons() {
    show({clipButton("music1", 0), clipButton("music2", 100), clipButton("music9", 200),
          clipButton("music3", 300)});
  }
  // Needs a page that is still on the stage: leaving it clears the controller, and there would be
  // nothing to dereference.
  PlayMusic& controller() {
    auto* c = dynamic_cast<PlayMusic*>(page->controller());
    EXPECT_NE(c, nullptr);
    return *c;
  }
  void press(const char* name) {
    ASSERT_TRUE(t.pressNamed(name)) << name;
    // Released in the far corner, away from the button. The sound must therefore start on the
    // press itself, as no click on the button is completed.
    t.release(790, 590);
  }
  // The name of the sound on the current channel, "" without one.
  std::string current() {
    // An ended channel remains the current one until another press replaces it, so a name here
    // does not mean the sound is still audible.
    const auto& ch = controller().currentChannel();
    return ch ? ch->sound()->name() : std::string();
  }
  // Needs a channel, so call it only after a press that found its sound.
  double position() { return controller().currentChannel()->position(); }
};

// The prefix is matched from the first letter and with its case; what follows is appended to
// "sound_". So "musicBox" gives "sound_Box", and "music" with nothing after it still counts and
// gives "sound_", while "musi" falls one letter short.
TEST(SoundButtonNameTest, PrefixAndSoundName) {
  struct Case {
    const char* button;
    const char* sound;  // nullptr: no sound button
  };
  const Case cases[] = {{"music1", "sound_1"}, {"music12", "sound_12"},
                        {"music", "sound_"},   {"musicBox", "sound_Box"},
                        {"Music1", nullptr},   {"musi", nullptr},
                        {"", nullptr},         {"xmusic1", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    EXPECT_EQ(isSoundButtonName(c.button), c.sound != nullptr);
    auto name = soundNameOf(c.button);
    if (c.sound)
      EXPECT_EQ(name, c.sound);
    else
      EXPECT_FALSE(name);
  }
}

TEST_F(SoundButtonTest, ThePageOfKindPlayMusicBuildsTheController) {
  show({});
  ASSERT_NE(dynamic_cast<PlayMusic*>(page->controller()), nullptr);
  EXPECT_EQ(page->controllerClass(), "PlayMusic");
  EXPECT_EQ(current(), "");
}

TEST_F(SoundButtonTest, OnlyChildrenNamedMusicAreWiredTheTopMostToo) {
  auto music = clipButton("music", 0);
  auto capital = clipButton("Music1", 100);
  auto shortName = clipButton("musi", 200);
  auto top = clipButton("music2", 300);
  show({music, capital, shortName, top});
  // Guards the test's premise: music2 must be the last child, or a loop that stops one short of
  // the end would go unnoticed.
  ASSERT_EQ(page->childAt(page->numChildren() - 1), top);
  for (const auto& clip : {music, top}) {
    // With mouseChildren off the pointer hits the clip itself and not the rectangle inside it.
    // Together with the hand cursor this marks a wired clip; the two near misses must keep their
    // defaults.
    EXPECT_FALSE(clip->mouseChildren());
    EXPECT_TRUE(clip->handCursor());
  }
  EXPECT_TRUE(capital->mouseChildren());
  EXPECT_FALSE(capital->handCursor());

  press("Music1");
  press("musi");
  EXPECT_EQ(current(), "");
  EXPECT_EQ(sounds.playingChannels(), 0);
  press("music");
  EXPECT_EQ(current(), "sound_");
  press("music2");
  EXPECT_EQ(current(), "sound_2");
}

TEST_F(SoundButtonTest, AClipButtonStartsOnFrameOneAndHeld) {
  auto clip = clipButton("music1", 0);
  // Puts the clip on its last frame and running before the page is shown, so both expectations
  // depend on the controller resetting it.
  clip->gotoAndPlay(3);
  show({clip});
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_FALSE(clip->isPlaying());
}

TEST_F(SoundButtonTest, AnotherButtonCutsTheSoundOffAndStartsItsOwnFromTheBeginning) {
  showButtons();
  press("music1");
  EXPECT_EQ(current(), "sound_1");
  // Kept as a shared pointer, so the old channel's state can still be read after the controller
  // has let it go. Cut at 1000 of 3000 ms it must read Stopped; Ended would mean it ran out by
  // itself.
  auto first = controller().currentChannel();
  t.advance(1000);
  press("music2");
  EXPECT_EQ(first->state(), State::Stopped);
  EXPECT_EQ(current(), "sound_2");
  EXPECT_DOUBLE_EQ(position(), 0);
  EXPECT_EQ(sounds.playingChannels(), 1);
}

TEST_F(SoundButtonTest, TheSameButtonRestartsItsSound) {
  showButtons();
  press("music1");
  auto first = controller().currentChannel();
  t.advance(800);
  press("music1");
  EXPECT_EQ(first->state(), State::Stopped);
  // A restart makes a new channel instead of rewinding the old one, so a channel held from before
  // the second press is dead.
  EXPECT_NE(controller().currentChannel(), first);
  EXPECT_DOUBLE_EQ(position(), 0);
  EXPECT_EQ(sounds.playingChannels(), 1);
}

TEST_F(SoundButtonTest, APressAfterTheSoundEndedStartsTheNextOne) {
  showButtons();
  press("music1");
  // 3500 ms is past the 3000 ms tone. The finished channel must not keep the next press from
  // starting a sound.
  t.advance(3500);
  EXPECT_EQ(controller().currentChannel()->state(), State::Ended);
  press("music2");
  EXPECT_EQ(current(), "sound_2");
  EXPECT_EQ(sounds.playingChannels(), 1);
}

TEST_F(SoundButtonTest, AMissingSoundIsLoggedAndThePlayingOneGoesOnAndResumes) {
  showButtons();
  press("music1");
  t.advance(500);
  // Cleared so the whole log can be compared. Pressing music9 twice shows that the line comes with
  // every failed press and is not remembered after the first.
  t.logs().clear();
  press("music9");
  press("music3");  // a clip symbol under the name is no sound
  press("music9");
  EXPECT_EQ(t.logs().lines(), (std::vector<std::string>{
                                  "Error : 元件庫沒有 sound_9 元件,取消播放。",
                                  "Error : 元件庫沒有 sound_3 元件,取消播放。",
                                  "Error : 元件庫沒有 sound_9 元件,取消播放。",
                              }));
  EXPECT_EQ(current(), "sound_1");
  EXPECT_TRUE(controller().currentChannel()->playing());
  t.deactivate();
  t.activate();
  EXPECT_EQ(current(), "sound_1");
  // The failed presses must not have disturbed the remembered sound: it was 500 ms in, no time
  // passed since, and the resume starts there.
  EXPECT_DOUBLE_EQ(position(), 500);
  EXPECT_TRUE(controller().currentChannel()->playing());
}

TEST_F(SoundButtonTest, FocusLossKeepsThePositionAndTheReturnResumesFromThere) {
  showButtons();
  press("music1");
  t.advance(1500);
  t.deactivate();
  EXPECT_DOUBLE_EQ(controller().pausedPosition(), 1500);
  EXPECT_EQ(sounds.playingChannels(), 0);
  t.advance(4000);  // time away does not count
  t.activate();
  EXPECT_EQ(current(), "sound_1");
  EXPECT_DOUBLE_EQ(position(), 1500);
  EXPECT_DOUBLE_EQ(controller().pausedPosition(), 0);
  t.advance(300);
  t.deactivate();
  // The second round shows that a resumed channel counts from the sound's beginning and not from
  // the resume: 1500 + 300 gives 1800, where a count from the resume would give 300.
  t.activate();
  EXPECT_DOUBLE_EQ(position(), 1800);
  EXPECT_EQ(sounds.playingChannels(), 1);
}

TEST_F(SoundButtonTest, FocusLossBeforeAnyPressStopsEverySoundAndTheReturnStartsNothing) {
  showButtons();
  // Played past the controller, as a hover sound would be. The controller has no channel yet, so
  // this shows focus loss stopping sounds it did not start.
  auto hover = rt::Sound(library->sound("sound_btn")).play();
  ASSERT_TRUE(hover);
  t.deactivate();
  EXPECT_EQ(hover->state(), State::Stopped);
  t.activate();
  EXPECT_EQ(sounds.playingChannels(), 0);
  EXPECT_EQ(current(), "");
}

TEST_F(SoundButtonTest, FocusLossSilencesTheOtherSoundsForGood) {
  showButtons();
  press("music1");
  auto hover = rt::Sound(library->sound("sound_btn")).play();
  t.deactivate();
  t.activate();
  EXPECT_EQ(hover->state(), State::Stopped);
  EXPECT_EQ(sounds.playingChannels(), 1);
  EXPECT_EQ(current(), "sound_1");
}

TEST_F(SoundButtonTest, ResumingASoundThatHadEndedBringsNothingAudible) {
  showButtons();
  press("music1");
  t.advance(3200);
  t.deactivate();
  // The position stops at the tone's length, 3000, although 3200 ms went by. Resuming from there
  // leaves nothing to play; the test asks just that the channel is not Playing, without fixing
  // which resting state it has.
  EXPECT_DOUBLE_EQ(controller().pausedPosition(), 3000);
  t.activate();
  t.advance(50);
  EXPECT_NE(controller().currentChannel()->state(), State::Playing);
  EXPECT_EQ(sounds.playingChannels(), 0);
}

TEST_F(SoundButtonTest, AClipShowsFrameTwoUnderThePointerAndAPressChangesNoFrame) {
  auto clip = clipButton("music1", 0);
  show({clip});
  // The clip is 60 by 40 at (0, 200), so its centre is (30, 220). The press and release stay there
  // to keep the hover alive: frame 2 has to survive both, and going out and in again has to work
  // after them.
  const rt::Point c = t.centreOf(*clip);
  t.move(c.x, c.y);
  EXPECT_EQ(clip->currentFrame(), 2);
  EXPECT_FALSE(clip->isPlaying());
  t.press(c.x, c.y);
  t.release(c.x, c.y);
  EXPECT_EQ(clip->currentFrame(), 2);
  t.move(700, 550);
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_FALSE(clip->isPlaying());
  t.move(c.x, c.y);
  EXPECT_EQ(clip->currentFrame(), 2);
}

TEST_F(SoundButtonTest, AButtonSymbolPlaysWithItsOwnStates) {
  auto button = symbolButton("music2", 0);
  // Read before the page is shown, to prove that the controller leaves a button symbol's own
  // cursor setting alone. Moving over and off it must be harmless too, since a symbol has states
  // and no frames to set.
  const bool hand = button->handCursor();
  show({button});
  EXPECT_EQ(button->handCursor(), hand);
  const rt::Point c = t.centreOf(*button);
  t.move(c.x, c.y);
  t.move(700, 550);
  press("music2");
  EXPECT_EQ(current(), "sound_2");
}

TEST_F(SoundButtonTest, LeavingThePageStopsTheSound) {
  showButtons();
  press("music1");
  auto channel = controller().currentChannel();
  // The fixture's pointer keeps the page alive after its removal, which is why its controller can
  // still be asked for and found gone.
  t.stage().removeChild(page);
  EXPECT_EQ(page->controller(), nullptr);
  EXPECT_EQ(channel->state(), State::Stopped);
  EXPECT_EQ(sounds.playingChannels(), 0);
}

TEST_F(SoundButtonTest, LeavingWhilePausedOrBeforeAnyPressEndsQuietly) {
  showButtons();
  press("music1");
  t.deactivate();
  t.stage().removeChild(page);
  // Regaining the focus after the page has left must not resume the paused sound. It also makes
  // the stage active again for the second page, which is left without a press.
  t.activate();
  EXPECT_EQ(sounds.playingChannels(), 0);

  show({clipButton("music1", 0)});
  t.stage().removeChild(page);
  EXPECT_EQ(sounds.playingChannels(), 0);
}

}  // namespace
}  // namespace lectern::players
