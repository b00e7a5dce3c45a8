/*
 * Plays a timeline clip as music and keeps the page's bar in step with it. While the music runs,
 * detectSwf turns its current frame into a fraction that moves the knob and the fill; a seek goes
 * the other way, from a pointer position through changeProgess to a frame. `isPlay_` holds what
 * the user wants rather than what the clip is doing, and the focus handlers rely on that
 * difference. The volume pop-up works apart from this, through `sndTr_`.
 */
#include "players/custom4.h"

#include "content/content_page.h"
#include "content/controller_registry.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"

namespace lectern::players {

LECTERN_ACTIVITY_CONTROLLER("Custom4", Custom4);

using rt::Event;
namespace pm = placed_music;

void Custom4::init(const std::string& /*path*/) {
  isPlay_ = true;
  play_ = nowThis_.childByName("btn_play");
  pause_ = nowThis_.childByName("btn_pause");
  stop_ = nowThis_.childByName("btn_stop");
  timeline_ = nowThis_.childAs<rt::MovieClip>("btn_timeline");
  timebar_ = nowThis_.childAs<rt::MovieClip>("mc_timebar");
  volume_ = nowThis_.childAs<rt::MovieClip>("btn_volume");
  if (volume_) vol_ = volume_->childByName("btn_vol");

  // The art of every page of this kind carries the bar; a page that lacks a control still
  // runs with the rest.
  if (timebar_) timebar_->setHandCursor(true);
  if (timeline_) {
    timeline_->setHandCursor(true);
    timeline_->gotoAndStop(1);
    // The range comes from the knob's placed x and the fill's width, so both are read before the
    // knob moves and before the fill is sent to frame 1.
    bar_ = pm::TimeBar::of(timeline_->x(), timebar_ ? timebar_->width() : 0);
  }
  if (timebar_) timebar_->gotoAndStop(1);

  for (const auto& button : {play_, pause_, stop_})
    if (button) button->on(Event::kMouseDown, this, &Custom4::btnHandler);
  if (timeline_) timeline_->on(Event::kMouseDown, this, &Custom4::timelineHandler);
  if (timebar_) timebar_->on(Event::kMouseDown, this, &Custom4::onTimebarDown);
  if (vol_) vol_->on(Event::kMouseDown, this, &Custom4::onVolumeBtnDown);

  if (timebar_) timeFrame_ = timebar_->totalFrames();

  music_ = nowThis_.childAs<rt::MovieClip>("mc_music");
  if (music_) {
    music_->play();
    // The script sits on the clip's last frame, so reaching the end rewinds the music instead of
    // letting the timeline loop.
    music_->addFrameScript(
        music_->totalFrames(), [this] { onMusicStop(); }, this);
    aniFrame_ = music_->totalFrames();
    enterSwf();
  }
}

void Custom4::closePopUp() {
  if (volume_) volume_->gotoAndStop(1);
}

void Custom4::holdMusic() {
  if (music_) music_->stop();
}

void Custom4::playMusic() {
  if (music_) music_->play();
}

void Custom4::btnHandler(Event& e) {
  rt::DisplayObject* button = e.currentTarget();
  if (!button) return;
  closePopUp();
  const std::string& name = button->name();
  // Drops the four characters of "btn_", so "btn_pause" gives "pause"; a name of four characters
  // or fewer gives an empty action that matches nothing.
  const std::string action = name.size() > 4 ? name.substr(4) : std::string();
  if (action == "play") {
    if (isPlay_) return;
    playMusic();
    isPlay_ = true;
    enterSwf();
  } else if (action == "pause") {
    isPlay_ = false;
    holdMusic();
  } else if (action == "stop") {
    isPlay_ = false;
    if (timeline_) timeline_->setX(bar_.min);
    if (timebar_) timebar_->gotoAndStop(1);
    // Unlike pause, stop loses the position: a later play starts from frame 1.
    if (music_) music_->gotoAndStop(1);
  }
}

// Serves both ends of a knob drag. The release is awaited on the stage because the pointer may
// leave the knob before the button goes up, and `awaitingRelease_` makes sure a release is handled
// once per press.
void Custom4::timelineHandler(Event& e) {
  rt::Stage* stage = nowThis_.stage();
  if (e.type() == Event::kMouseDown) {
    closePopUp();
    isPlay_ = false;
    holdMusic();
    // Tracking is off during the drag; otherwise detectSwf would pull the knob back to the music's
    // own frame while the user moves it.
    if (music_) music_->off(Event::kEnterFrame, this, &Custom4::detectSwf);
    // The zero height keeps the knob on its line, and the right limit lies 5 units before the end
    // of the range.
    if (timeline_)
      timeline_->startDrag(true, rt::Rect{bar_.min, timeline_->y(), bar_.max - bar_.min - 5, 0});
    if (stage) stage->on(Event::kMouseUp, this, &Custom4::timelineHandler);
    awaitingRelease_ = true;
  } else if (e.type() == Event::kMouseUp && awaitingRelease_) {
    awaitingRelease_ = false;
    if (stage) stage->off(Event::kMouseUp, this, &Custom4::timelineHandler);
    if (timeline_) timeline_->stopDrag();
    // The seek takes the pointer's x, not the knob's, so it can lie beyond the limits of the drag.
    changeProgess(e.stageX);
    // The press cleared `isPlay_`, so letting go starts the music even if it was paused before the
    // drag.
    if (!isPlay_) {
      isPlay_ = true;
      playMusic();
      enterSwf();
    }
  }
}

void Custom4::onTimebarDown(Event& e) {
  closePopUp();
  if (timeline_) timeline_->setX(e.stageX);
  changeProgess(e.stageX);
  // No playMusic is needed here, as changeProgess has already set the clip playing; only the flag
  // and the tracking are brought up to date.
  if (!isPlay_) {
    isPlay_ = true;
    enterSwf();
  }
}

void Custom4::changeProgess(double x) {
  const double p = bar_.fraction(x);
  if (timebar_) timebar_->gotoAndStop(pm::fillFrame(timeFrame_, p));
  if (music_) music_->gotoAndPlay(pm::seekFrame(p, aniFrame_));
}

void Custom4::enterSwf() {
  if (music_) music_->on(Event::kEnterFrame, this, &Custom4::detectSwf);
}

void Custom4::detectSwf() {
  if (!music_) return;
  // Frame 50 of 200 gives 0.25. Frames count from 1, so the fraction is never quite 0 and reaches
  // 1 on the last frame.
  const double p = static_cast<double>(music_->currentFrame()) / music_->totalFrames();
  if (timebar_) timebar_->gotoAndStop(pm::fillFrame(timeFrame_, p));
  if (timeline_) timeline_->setX(bar_.knobX(p));
}

void Custom4::onMusicStop() {
  if (music_) music_->gotoAndStop(1);
  // Cleared so that a focus return after the end does not start the music again.
  isPlay_ = false;
}

void Custom4::onVolumeBtnDown(Event&) {
  if (!volume_) return;
  if (volume_->currentFrame() != 1) {
    volume_->gotoAndStop(1);
    return;
  }
  volume_->gotoAndStop(2);
  // The slider parts are looked up only after the move to frame 2, the open state of the pop-up,
  // and again at each opening.
  volSlider_ = volume_->childByName("volSlider");
  slideBar_ = volume_->childByName("slideBar");
  if (slideBar_) {
    slideBar_->setHandCursor(true);
    slideBar_->on(Event::kMouseDown, this, &Custom4::onBarDown);
  }
  if (volSlider_) {
    volSlider_->setHandCursor(true);
    volSlider_->on(Event::kMouseDown, this, &Custom4::onBtnDown);
    // Places the knob from the stored volume, so reopening the pop-up shows the last setting.
    volSlider_->setY(pm::volumeKnobY(sndTr_.volume));
  }
  nowThis_.on(Event::kMouseUp, this, &Custom4::onBtnUp);
}

void Custom4::onBtnDown(Event& e) {
  rt::DisplayObject* pressed = e.target();
  // The press may land on a child of the knob, so the target's parent is checked as well.
  const bool onKnob = pressed && (pressed->name() == "volSlider" ||
                                  (pressed->parent() && pressed->parent()->name() == "volSlider"));
  if (onKnob) isVolSlide_ = true;
  nowThis_.on(Event::kMouseMove, this, &Custom4::onMove);
}

void Custom4::onMove(Event& e) {
  if (isVolSlide_) changeVolume(e.stageY);
}

void Custom4::onBtnUp(Event&) {
  isVolSlide_ = false;
  nowThis_.off(Event::kMouseMove, this, &Custom4::onMove);
}

void Custom4::onBarDown(Event& e) {
  changeVolume(e.stageY);
}

void Custom4::changeVolume(double stageY) {
  if (!volume_) return;
  // Subtracting the pop-up's y turns the stage position into pop-up coordinates, which holds while
  // the pop-up's parent sits at the stage origin unscaled.
  const int y = pm::volumeKnobFromPointer(stageY - volume_->y());
  if (volSlider_) volSlider_->setY(y);
  sndTr_.volume = pm::volumeOfKnob(y);
  if (music_) music_->setSoundTransform(sndTr_);
}

void Custom4::stopMusic() {
  // `isPlay_` stays set here, so continueMusic can tell music held by focus loss from music the
  // user paused.
  if (isPlay_) holdMusic();
}

void Custom4::continueMusic() {
  if (isPlay_) playMusic();
}

void Custom4::exit() {
  for (const auto& button : {play_, pause_, stop_})
    if (button) button->off(Event::kMouseDown, this, &Custom4::btnHandler);
  if (timeline_) timeline_->off(Event::kMouseDown, this, &Custom4::timelineHandler);
  if (timebar_) timebar_->off(Event::kMouseDown, this, &Custom4::onTimebarDown);
  if (vol_) vol_->off(Event::kMouseDown, this, &Custom4::onVolumeBtnDown);
  // A knob drag under way would otherwise outlive the page: its release listener is on the
  // stage.
  if (awaitingRelease_) {
    awaitingRelease_ = false;
    if (rt::Stage* stage = nowThis_.stage())
      stage->off(Event::kMouseUp, this, &Custom4::timelineHandler);
    if (timeline_) timeline_->stopDrag();
  }
}

}  // namespace lectern::players
