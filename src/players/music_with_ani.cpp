/*
 * Moves a music clip's playhead from presses on the page's bar, and moves the bar from that
 * playhead on each frame. The handlers share isPlay_, which records whether the user wants music,
 * and start or end the per-frame tracking along with it. Both drags start on a control but end at
 * a mouse-up on the stage, with a flag marking the one under way. The handlers need init() to have
 * found the controls, and exit() takes their press listeners off and ends a drag still held.
 */
#include "players/music_with_ani.h"

#include <string_view>

#include "content/content_page.h"
#include "content/controller_registry.h"
#include "players/music_with_ani_volume.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"
#include "shell/shell_api.h"

namespace lectern::players {

LECTERN_ACTIVITY_CONTROLLER("MusicWithAni", MusicWithAni);

using rt::Event;
namespace pm = placed_music;
namespace mv = music_volume;

namespace {

// The second piece of the name cut at "_": "btn_play" gives "play".
std::string_view actionOf(std::string_view name) {
  // A name without "_" gives an empty action, which matches no button. A further piece is cut off,
  // so "btn_play_2" also gives "play".
  const auto first = name.find('_');
  if (first == std::string_view::npos) return {};
  const auto rest = name.substr(first + 1);
  return rest.substr(0, rest.find('_'));
}

}  // namespace

void MusicWithAni::init() {
  isPlay_ = false;
  play_ = nowThis_.childByName("btn_play");
  pause_ = nowThis_.childByName("btn_pause");
  stop_ = nowThis_.childByName("btn_stop");
  timeline_ = nowThis_.childAs<rt::MovieClip>("btn_timeline");
  timebar_ = nowThis_.childAs<rt::MovieClip>("mc_timebar");
  volline_ = nowThis_.childByName("btn_volline");
  volbar_ = nowThis_.childAs<rt::MovieClip>("mc_volbar");

  // The art of every page of this kind carries the bar; a control it lacks is left out.
  if (timebar_) timebar_->setHandCursor(true);
  if (timeline_) {
    timeline_->setHandCursor(true);
    timeline_->gotoAndStop(1);
    // The range is built from where the page places the knob, so this has to run before any
    // handler moves it. Without a fill the width is 0.
    bar_ = pm::TimeBar::of(timeline_->x(), timebar_ ? timebar_->width() : 0);
  }
  if (timebar_) timebar_->gotoAndStop(1);

  for (const auto& button : {play_, pause_, stop_})
    if (button) button->on(Event::kMouseDown, this, &MusicWithAni::btnHandler);
  if (timeline_) timeline_->on(Event::kMouseDown, this, &MusicWithAni::timelineHandler);
  if (timebar_) timebar_->on(Event::kMouseDown, this, &MusicWithAni::onTimebarDown);
  if (volline_) {
    volline_->on(Event::kMouseDown, this, &MusicWithAni::vollineHandler);
    volline_->setHandCursor(true);
  }
  if (volbar_) {
    volbar_->on(Event::kMouseDown, this, &MusicWithAni::onVolBarDown);
    volbar_->setHandCursor(true);
  }

  if (timebar_) timeFrame_ = timebar_->totalFrames();

  // Without a shell the transform keeps its own starting volume. The bar and the handle are set
  // from the result, so they agree with what is heard.
  if (shell::ShellApi* shell = shell::shellOf(nowThis_)) sndTr_.volume = shell->nowVolume();
  if (volbar_) volbar_->gotoAndStop(mv::barFrame(volbar_->totalFrames(), sndTr_.volume));
  if (volline_) volline_->setX(mv::handleX(sndTr_.volume));

  music_ = nowThis_.childAs<rt::MovieClip>("mc_music");
  if (music_) {
    ani_ = nowThis_.childAs<rt::MovieClip>("mc_ani");
    music_->stop();
    if (ani_) ani_->stop();
    // The script on the last frame is how the player learns that the music has ended.
    music_->addFrameScript(
        music_->totalFrames(), [this] { onMusicStop(); }, this);
    aniFrame_ = music_->totalFrames();
    // The start volume holds from the first note.
    music_->setSoundTransform(sndTr_);
  }
}

// The caller must have checked music_; only the animation is optional here and in playBoth().
void MusicWithAni::holdBoth() {
  music_->stop();
  if (ani_) ani_->stop();
}

void MusicWithAni::playBoth() {
  music_->play();
  if (ani_) ani_->play();
}

void MusicWithAni::btnHandler(Event& e) {
  rt::DisplayObject* button = e.currentTarget();
  if (!button || !music_) return;
  const std::string_view action = actionOf(button->name());
  if (action == "play") {
    // A second press while playing is ignored.
    if (isPlay_) return;
    playBoth();
    isPlay_ = true;
    enterSwf();
  } else if (action == "pause") {
    rt::log("pause");
    // Clearing the flag also keeps continueMusic() from restarting paused music when the focus
    // returns.
    isPlay_ = false;
    holdBoth();
    endTracking();
  } else if (action == "stop") {
    isPlay_ = false;
    // The bar is put back by hand, because the tracking that would move it ends here.
    if (timeline_) timeline_->setX(bar_.min);
    if (timebar_) timebar_->gotoAndStop(1);
    music_->gotoAndStop(1);
    if (ani_) ani_->gotoAndStop(1);
    endTracking();
    rt::log("stop");
  }
}

// Serves the press on the knob and the release on the stage, since the pointer may be off the knob
// when it is let go.
void MusicWithAni::timelineHandler(Event& e) {
  if (!music_) return;
  rt::Stage* stage = nowThis_.stage();
  if (e.type() == Event::kMouseDown) {
    isPlay_ = false;
    holdBoth();
    // Tracking has to end before the drag starts, or detectSwf() would pull the knob back to the
    // playhead on each frame.
    endTracking();
    if (timeline_)
      timeline_->startDrag(true, rt::Rect{bar_.min, timeline_->y(), bar_.max - bar_.min - 5, 0});
    if (stage) stage->on(Event::kMouseUp, this, &MusicWithAni::timelineHandler);
    awaitingKnobRelease_ = true;
  } else if (e.type() == Event::kMouseUp && awaitingKnobRelease_) {
    endKnobDrag();
    // The seek uses the pointer's x, not the knob's, so it is not bound by the drag's range.
    changeProgess(e.stageX);
    // Tested after the seek, because a seek to the last frame runs the end script, which clears
    // the flag. The press cleared it too, so a release also starts music that was paused before
    // the drag.
    if (!isPlay_) {
      isPlay_ = true;
      playBoth();
      enterSwf();
    }
  }
}

// Shared by the release and exit(); it neither seeks nor plays, so leaving the page mid-drag
// starts nothing.
void MusicWithAni::endKnobDrag() {
  awaitingKnobRelease_ = false;
  if (rt::Stage* stage = nowThis_.stage())
    stage->off(Event::kMouseUp, this, &MusicWithAni::timelineHandler);
  if (timeline_) timeline_->stopDrag();
}

void MusicWithAni::onTimebarDown(Event& e) {
  if (!music_) return;
  if (timeline_) timeline_->setX(e.stageX);
  changeProgess(e.stageX);
  // While music is playing the seek alone is enough. Otherwise the animation and the tracking have
  // to be started to go with it.
  if (!isPlay_) {
    isPlay_ = true;
    playBoth();
    enterSwf();
  }
}

// Moves the music only: the animation runs on from its own frame.
void MusicWithAni::changeProgess(double x) {
  // With a fill of 100 frames and music of 200, a fraction of 0.25 shows fill frame 26 and plays
  // from music frame 50.
  const double p = bar_.fraction(x);
  if (timebar_) timebar_->gotoAndStop(pm::fillFrame(timeFrame_, p));
  music_->gotoAndPlay(pm::seekFrame(p, aniFrame_));
}

void MusicWithAni::vollineHandler(Event& e) {
  if (!music_) return;
  rt::Stage* stage = nowThis_.stage();
  if (e.type() == Event::kMouseDown) {
    if (volline_)
      volline_->startDrag(true, rt::Rect{static_cast<double>(mv::kVolumeMin), volline_->y(),
                                         static_cast<double>(mv::kDragWidth), 0});
    if (stage) stage->on(Event::kMouseUp, this, &MusicWithAni::vollineHandler);
    awaitingHandleRelease_ = true;
  } else if (e.type() == Event::kMouseUp && awaitingHandleRelease_) {
    endHandleDrag();
    // Read after the drag has stopped, so the volume comes from the handle's final place.
    changeVolume();
  }
}

void MusicWithAni::endHandleDrag() {
  awaitingHandleRelease_ = false;
  if (rt::Stage* stage = nowThis_.stage())
    stage->off(Event::kMouseUp, this, &MusicWithAni::vollineHandler);
  if (volline_) volline_->stopDrag();
}

void MusicWithAni::onVolBarDown(Event& e) {
  if (!music_) return;
  // The handle is moved first because changeVolume() reads the volume from its x; on a page
  // without a handle the press changes nothing.
  if (volline_) volline_->setX(e.stageX);
  changeVolume();
}

void MusicWithAni::changeVolume() {
  if (!volline_) return;
  // A handle at x 726 gives 28/57, about 0.49, and a bar of 100 frames then shows frame 49.
  // Callers check music_ first.
  const double v = mv::volumeOfHandle(volline_->x());
  if (volbar_) volbar_->gotoAndStop(mv::barFrame(volbar_->totalFrames(), v));
  sndTr_.volume = v;
  music_->setSoundTransform(sndTr_);
}

// Registering the same handler again changes nothing, so at most one runs.
void MusicWithAni::enterSwf() {
  music_->on(Event::kEnterFrame, this, &MusicWithAni::detectSwf);
}

void MusicWithAni::endTracking() {
  music_->off(Event::kEnterFrame, this, &MusicWithAni::detectSwf);
}

void MusicWithAni::detectSwf() {
  // The cast matters: whole-number division would give 0 until the last frame. At frame 100 of 200
  // the fraction is 0.5, and a fill of 60 frames shows frame 31.
  const double p = static_cast<double>(music_->currentFrame()) / music_->totalFrames();
  if (timebar_) timebar_->gotoAndStop(pm::fillFrame(timeFrame_, p));
  if (timeline_) timeline_->setX(bar_.knobX(p));
}

// The tracking goes on, so the knob and the fill show frame 1 from the next frame.
void MusicWithAni::onMusicStop() {
  music_->gotoAndStop(1);
  // Without this the play button would ignore the next press.
  isPlay_ = false;
  if (ani_) ani_->stop();
}

void MusicWithAni::stopMusic() {
  // The flag stays set, which is how continueMusic() knows that the music was playing and may go
  // on.
  if (music_ && isPlay_) music_->stop();
}

void MusicWithAni::continueMusic() {
  if (music_ && isPlay_) music_->play();
}

void MusicWithAni::exit() {
  for (const auto& button : {play_, pause_, stop_})
    if (button) button->off(Event::kMouseDown, this, &MusicWithAni::btnHandler);
  if (timeline_) timeline_->off(Event::kMouseDown, this, &MusicWithAni::timelineHandler);
  if (timebar_) timebar_->off(Event::kMouseDown, this, &MusicWithAni::onTimebarDown);
  if (volline_) volline_->off(Event::kMouseDown, this, &MusicWithAni::vollineHandler);
  if (volbar_) volbar_->off(Event::kMouseDown, this, &MusicWithAni::onVolBarDown);
  // A drag under way would otherwise outlive the page: its release listener is on the stage.
  if (awaitingKnobRelease_) endKnobDrag();
  // Ends the drag without calling changeVolume(), so the volume stays as it was.
  if (awaitingHandleRelease_) endHandleDrag();
}

}  // namespace lectern::players
