// What the animation player adds to the bar: sections, instrument buttons, the two-file
// selector, the spoken explanation, and following the application's focus.
#include "content/content_page.h"
#include "players/swf_player.h"
#include "runtime/core/format.h"
#include "runtime/core/log.h"
#include "runtime/display/stage.h"
#include "runtime/media/sound_system.h"

namespace lectern::players {

using rt::Event;

namespace {

// Frames of a section button. The current frame is also the button's state: the handlers read
// kDisabled from it, and no separate flag is kept.
constexpr int kNormal = 1, kOver = 2, kDisabled = 3;

std::shared_ptr<rt::MovieClip> clipIn(rt::Container& space, const char* name) {
  return space.childAs<rt::MovieClip>(name);
}

}  // namespace

// --- Sections ---

void SwfPlayer::setSectionBtn() {
  // The movie starts in its first section, so "previous" starts disabled; with a single section
  // there is nowhere to go and "next" is disabled too.
  const bool single = startAry_.size() == 1;
  for (rt::Container* space :
       {static_cast<rt::Container*>(&nowThis_), static_cast<rt::Container*>(bars_.maxBar.get())}) {
    auto prev = clipIn(*space, "btn_prevSection");
    auto next = clipIn(*space, "btn_nextSection");
    // Each bar is judged on its own: one that lacks a button is skipped whole, and the other is
    // still wired.
    if (!prev || !next) {
      rt::log("Error : 缺少 btn_prevSection 或 btn_nextSection 元件,無法切換段落。");
      continue;
    }
    prev->gotoAndStop(kDisabled);
    next->gotoAndStop(single ? kDisabled : kNormal);
    for (auto& b : {prev, next}) {
      b->setHandCursor(true);
      b->setMouseChildren(false);
      b->on(Event::kMouseOver, this, &SwfPlayer::onSectionOver);
      b->on(Event::kMouseDown, this, &SwfPlayer::onSectionChange);
    }
  }
}

void SwfPlayer::onSectionOver(rt::Event& e) {
  auto* button = dynamic_cast<rt::MovieClip*>(e.currentTarget());
  if (!button) return;
  if (e.type() == Event::kMouseOver) {
    if (button->currentFrame() == kDisabled) return;
    button->gotoAndStop(kOver);
    button->on(Event::kMouseOut, this, &SwfPlayer::onSectionOver);
  } else {
    // Taken off before the disabled test, because a press during the hover may have disabled the
    // button; returning first would leave the listener behind.
    button->off(Event::kMouseOut, this, &SwfPlayer::onSectionOver);
    if (button->currentFrame() == kDisabled) return;
    button->gotoAndStop(kNormal);
  }
}

void SwfPlayer::onSectionChange(rt::Event& e) {
  auto* button = dynamic_cast<rt::MovieClip*>(e.currentTarget());
  // haveSection_ also guarantees that startAry_ is not empty, so `last` is at least 0 and the
  // bounds given to clamp are in order.
  if (!button || button->currentFrame() == kDisabled || !haveSection_ || !nowSwf_) return;
  const int last = static_cast<int>(startAry_.size()) - 1;
  // With starts 1, 40, 90 and index 1, the next button gives index 2 and the movie plays from
  // frame 90; the previous button gives index 0 and frame 1.
  nowIndex_ = std::clamp(nowIndex_ + (button->name() == "btn_prevSection" ? -1 : 1), 0, last);
  showSectionButtons(button);
  nowSwf_->gotoAndPlay(startAry_[nowIndex_]);
  isPlay_ = true;
  enterSwf();
}

// Repaints the buttons of both bars from nowIndex_, so the copy that was not pressed agrees with
// the other. The pressed direction shows its over frame, as the pointer is still on it, unless it
// has reached its end. With three sections, "next" from index 0 leaves "previous" normal and
// "next" over; pressed again, it becomes disabled.
void SwfPlayer::showSectionButtons(const rt::DisplayObject* pressed) {
  const int last = static_cast<int>(startAry_.size()) - 1;
  const bool prevPressed = pressed->name() == "btn_prevSection";
  for (rt::Container* space :
       {static_cast<rt::Container*>(&nowThis_), static_cast<rt::Container*>(bars_.maxBar.get())}) {
    if (auto prev = clipIn(*space, "btn_prevSection"))
      prev->gotoAndStop(nowIndex_ == 0 ? kDisabled : prevPressed ? kOver : kNormal);
    if (auto next = clipIn(*space, "btn_nextSection"))
      next->gotoAndStop(nowIndex_ == last ? kDisabled : !prevPressed ? kOver : kNormal);
  }
}

// --- Instrument buttons ---

void SwfPlayer::initMusicalInstruments(bool on) {
  if (on) {
    // The list is built when wiring and reused when unwiring, so the listeners come off the very
    // clips that received them, even if the page's children have changed meanwhile.
    instruments_.clear();
    for (int i = nowThis_.numChildren() - 1; i >= 0; --i) {
      auto clip = std::dynamic_pointer_cast<rt::MovieClip>(nowThis_.childAt(i));
      if (clip && rt::sliceChars(clip->name(), 0, 5) == "music") instruments_.push_back(clip);
    }
  }
  for (auto& clip : instruments_) {
    if (on) {
      clip->on(Event::kMouseDown, this, &SwfPlayer::MusicHandler);
      clip->on(Event::kMouseOver, this, &SwfPlayer::MusicHandler);
      clip->setHandCursor(true);
      clip->setMouseChildren(false);
      clip->gotoAndStop(1);
    } else {
      clip->off(Event::kMouseDown, this, &SwfPlayer::MusicHandler);
      clip->off(Event::kMouseOver, this, &SwfPlayer::MusicHandler);
      // This listener exists only during a hover, so it has to be removed in case the player ends
      // with the pointer on a button.
      clip->off(Event::kMouseOut, this, &SwfPlayer::MusicHandler);
    }
  }
}

void SwfPlayer::MusicHandler(rt::Event& e) {
  auto* button = dynamic_cast<rt::MovieClip*>(e.currentTarget());
  if (!button) return;
  if (e.type() == Event::kMouseDown) {
    // music12 plays "music_12" here, whereas the sound-button page maps the same name to
    // "sound_12".
    const std::string name = "music_" + rt::sliceChars(button->name(), 5);
    const auto& library = nowThis_.library();
    // A page without a library and a library without the sound both end in the same log line.
    auto data = library ? library->sound(name) : nullptr;
    if (!data) {
      rt::log("Error : 元件庫沒有 " + name + " 元件,取消播放。");
      return;
    }
    // Each press plays on a channel of its own, so quick presses overlap.
    rt::Sound(data, nowThis_.ownerScope().get()).play();
  } else if (e.type() == Event::kMouseOver) {
    button->gotoAndStop(2);
    button->on(Event::kMouseOut, this, &SwfPlayer::MusicHandler);
  } else if (e.type() == Event::kMouseOut) {
    button->off(Event::kMouseOut, this, &SwfPlayer::MusicHandler);
    button->gotoAndStop(1);
  }
}

// --- The two-file selector ---

void SwfPlayer::setUpSelector() {
  // Frame 2 marks the chosen button and frame 1 the other. switchSwf() relies on this to ignore a
  // press on the movie already chosen.
  nowAni_ = bars_.btnOne;
  for (auto& b : {bars_.btnOne, bars_.btnTwo}) {
    b->setHandCursor(true);
    b->setMouseChildren(false);
  }
  bars_.btnOne->gotoAndStop(2);
  bars_.btnTwo->gotoAndStop(1);
  bars_.btnOne->on(Event::kMouseDown, this, &SwfPlayer::switchSwf);
  bars_.btnTwo->on(Event::kMouseDown, this, &SwfPlayer::switchSwf);
}

void SwfPlayer::switchSwf(rt::Event& e) {
  auto* pressed = dynamic_cast<rt::MovieClip*>(e.currentTarget());
  if (!pressed || pressed->currentFrame() == 2) return;
  if (!firstShown_) return;  // nothing to switch from before the first movie
  const bool second = pressed == bars_.btnTwo.get();
  // A page whose load item names one file has nothing for btn_two to load.
  if (second && !targetFile2_) return;
  // Has to come before load(), which overwrites loader_: the old loader is needed to take off its
  // listeners, unload it and remove it from the holder.
  dropLoader();
  nowAni_ = second ? bars_.btnTwo : bars_.btnOne;
  bars_.toStart();
  nowAni_->gotoAndStop(2);
  (second ? bars_.btnOne : bars_.btnTwo)->gotoAndStop(1);
  // onComplete() scaled the holder for the former movie; that scale is undone before the size is
  // compared with the placed box.
  bars_.holder->setScaleX(1);
  bars_.holder->setScaleY(1);
  if (bars_.holder->width() != oriW_ || bars_.holder->height() != oriH_) {
    bars_.holder->setWidth(oriW_);
    bars_.holder->setHeight(oriH_);
  }
  // load() creates loader_ before it reads the file, so there is a loader to add below even when
  // the read fails.
  load(second ? *targetFile2_ : targetFile1_);
  // The movie switched to plays once loaded, whatever the play state was before.
  isPlay_ = true;
  bars_.holder->addChild(loader_);
}

// --- The explanation ---

void SwfPlayer::findExplain() {
  const auto& library = nowThis_.library();
  auto data = library ? library->sound("sound_explain") : nullptr;
  if (!data) {
    rt::log("Error : 元件庫沒有 sound_explain 元件,無法黏貼");
    return;
  }
  // An explanation overrides the play argument of init(): the movie then waits on its first frame
  // or first section. Without the sound, the early return leaves isPlay_ as it was given.
  isPlay_ = false;
  // Kept as a member because handleActivate() plays it again from the saved position.
  sound_.emplace(data, nowThis_.ownerScope().get());
  playExplain(0);
}

void SwfPlayer::playExplain(double fromMs) {
  explainCh_ = sound_->play(fromMs);
  isExPlay_ = explainCh_ != nullptr;  // no free channel: the explanation counts as ended
  if (explainCh_)
    explainCh_->onComplete([this, life = lifeToken()] {
      if (!life.expired()) onExplainEnd();
    });
}

void SwfPlayer::onExplainEnd() {
  rt::log("explainEnd");
  isExPlay_ = false;
}

// --- The application's focus ---

void SwfPlayer::handleDeactivate() {
  rt::Stage* s = stage();
  // Listened for only while the application is out of focus; handleActivate() removes it again.
  if (s) s->application().on(Event::kActivate, this, &SwfPlayer::handleActivate);
  if (isExPlay_ && explainCh_) {
    // The position is read before the channel is stopped. Clearing the callback keeps
    // onExplainEnd() from running here, so isExPlay_ stays true, and that is what makes
    // handleActivate() resume the explanation.
    exPos_ = explainCh_->position();
    explainCh_->onComplete({});
    explainCh_->stop();
  }
  if (rt::SoundSystem::hasCurrent()) rt::SoundSystem::current().stopAll();
  // isPlay_ is left alone on purpose: it records whether the movie was playing, and
  // handleActivate() restarts it only then.
  if (nowSwf_) nowSwf_->stop();
}

void SwfPlayer::handleActivate() {
  if (rt::Stage* s = stage())
    s->application().off(Event::kActivate, this, &SwfPlayer::handleActivate);
  if (isPlay_ && nowSwf_) nowSwf_->play();
  if (isExPlay_ && sound_) playExplain(exPos_);
}

}  // namespace lectern::players
