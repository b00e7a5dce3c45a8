/*
 * Drives a game laid out on a timeline: frame 1 plays the intro `ani1`, the frames up to
 * `endFrame_` are game frames, and `endFrame_` offers a replay. `init` installs the frame scripts;
 * each game frame then stops the timeline, zeroes `count_` and calls the subclass's `addEvt`. A
 * drag runs from `grab` through the stage release to the subclass's `release`, which has to finish
 * with `putBack`. The stage is remembered in `stage_`, so listeners come off the same stage they
 * were put on.
 */
#include "games/timeline/timeline_game.h"

#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"
#include "runtime/media/sound_system.h"

namespace lectern::games {

using rt::Event;

TimelineGame::TimelineGame(const rt::ClassArgs& args, int endFrame)
    : rt::ModuleClip(args), endFrame_(endFrame) {
  gotoAndStop(1);
  // Modules are built off the stage; the start comes with the stage.
  on(Event::kAddedToStage, this, &TimelineGame::onAdded);
}

TimelineGame::~TimelineGame() = default;

std::shared_ptr<rt::MovieClip> TimelineGame::clip(std::string_view name) const {
  auto found = childAs<rt::MovieClip>(name);
  if (!found) rt::log("Error : 遊戲畫面沒有 " + std::string(name) + " 元件");
  return found;
}

std::shared_ptr<rt::Stage> TimelineGame::startStage() const {
  return std::dynamic_pointer_cast<rt::Stage>(stage_.lock());
}

void TimelineGame::onAdded() {
  init();
}

void TimelineGame::init() {
  // `init` runs once from the stage event and then again from `again`, so being added to a stage
  // later must not start it a second time.
  off(Event::kAddedToStage, this, &TimelineGame::onAdded);
  nowStage_ = 1;
  if (auto ani1 = clip("ani1")) {
    ani1->addFrameScript(
        ani1->totalFrames(), [this] { aniEnd(); }, this);
    ani1->play();
  }
  // On the first run `stage_` is still unset here, so `startGame` cannot rely on `startStage`.
  startGame();
  // With `endFrame_` 4, frames 2 and 3 become game frames and frame 4 gets the end script.
  for (int frame = 2; frame < endFrame_; ++frame)
    addFrameScript(
        frame, [this] { onGameStart(); }, this);
  addFrameScript(
      endFrame_, [this] { onGameEnd(); }, this);
  on(Event::kRemovedFromStage, this, &TimelineGame::removeSwf);
  if (rt::Stage* s = stage()) {
    stage_ = s->self();
    s->application().on(Event::kDeactivate, this, &TimelineGame::handleDeactivate);
  }
}

void TimelineGame::aniEnd() {
  if (auto ani1 = childAs<rt::MovieClip>("ani1")) ani1->stop();
  nextFrame();
}

void TimelineGame::onGameStart() {
  setBtn();
}

void TimelineGame::setBtn() {
  rt::log("reset");
  stop();
  // The count restarts on each game frame, so it holds finds of the current frame and not of the
  // whole game.
  count_ = 0;
  addEvt();
}

void TimelineGame::onGameEnd() {
  if (auto ani2 = clip("ani2")) ani2->gotoAndPlay(2);
  if (auto next = childAs<rt::DisplayObject>("next"))
    next->on(Event::kClick, this, &TimelineGame::again);
  else
    rt::log("Error : 遊戲畫面沒有 next 元件");
}

void TimelineGame::again() {
  // Called while the end frame is still showing, so a subclass can still reach that frame's clips.
  // The jump to frame 1 must come before `init`, which looks up `ani1` there.
  beforeReplay();
  gotoAndStop(1);
  init();
}

void TimelineGame::removeSwf() {
  off(Event::kRemovedFromStage, this, &TimelineGame::removeSwf);
  stopHearingRelease();
  if (auto s = startStage()) {
    s->application().off(Event::kDeactivate, this, &TimelineGame::handleDeactivate);
    s->application().off(Event::kActivate, this, &TimelineGame::handleActivate);
  }
  cleanUpGame();
}

void TimelineGame::handleDeactivate() {
  // The activate listener is added on losing focus and removed on regaining it, so resuming always
  // follows a pause.
  if (auto s = startStage())
    s->application().on(Event::kActivate, this, &TimelineGame::handleActivate);
  if (currentFrame() == 1) {
    if (auto ani1 = childAs<rt::MovieClip>("ani1")) ani1->stop();
  } else if (currentFrame() == endFrame_) {
    if (auto ani2 = childAs<rt::MovieClip>("ani2")) ani2->stop();
  } else {
    stop();
  }
  pauseGame();
  if (rt::SoundSystem::hasCurrent()) rt::SoundSystem::current().stopAll();
}

void TimelineGame::handleActivate() {
  if (auto s = startStage())
    s->application().off(Event::kActivate, this, &TimelineGame::handleActivate);
  // Game frames have no branch here: `setBtn` stopped the timeline on them, and playing it would
  // skip the question.
  if (currentFrame() == 1) {
    if (auto ani1 = childAs<rt::MovieClip>("ani1")) ani1->play();
  } else if (currentFrame() == endFrame_) {
    if (auto ani2 = childAs<rt::MovieClip>("ani2")) ani2->play();
  }
  resumeGame();
}

void TimelineGame::playFeedback(std::string_view name) {
  if (auto c = clip(name)) c->gotoAndPlay(2);
}

void TimelineGame::grab(rt::DisplayObject& item) {
  // The start position is shared by all items, so one drag at a time is assumed; `putBack` reads
  // it.
  orix_ = item.x();
  oriy_ = item.y();
  nowItem_ = item.self();
  item.startDrag(false);
  // Heard on the stage, because the mouse may go up away from the item.
  if (auto s = startStage()) s->on(Event::kMouseUp, this, &TimelineGame::onStageRelease);
}

void TimelineGame::putBack(rt::DisplayObject& item) {
  item.setPosition(orix_, oriy_);
  item.stopDrag();
  nowItem_.reset();
  stopHearingRelease();
}

void TimelineGame::onStageRelease() {
  // If the held item no longer exists there is nothing to judge, so just the listener is dropped.
  if (nowItem_.expired())
    stopHearingRelease();
  else
    release();
}

void TimelineGame::stopHearingRelease() {
  if (auto s = startStage()) s->off(Event::kMouseUp, this, &TimelineGame::onStageRelease);
}

}  // namespace lectern::games
