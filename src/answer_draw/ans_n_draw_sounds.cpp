// The answer toggle and the sounds of the answer-and-draw page: the answer sound, the delayed
// explanation, the read-aloud, the praise sound and the page music clip, with their pause and
// resume on the application's focus.
#include <cmath>
#include <string>

#include "answer_draw/ans_n_draw.h"
#include "content/content_page.h"
#include "runtime/core/log.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"
#include "runtime/media/sound_channel.h"
#include "runtime/module/library.h"

namespace lectern::answer_draw {

namespace {

// Position in whole milliseconds, rounded down: 1234.7 becomes 1234. A null channel counts as 0.
int wholeMs(const std::shared_ptr<rt::SoundChannel>& ch) {
  return ch ? static_cast<int>(std::floor(ch->position())) : 0;
}

}  // namespace

// Gives an empty result when the page has no library or the library has no sound of that name;
// callers log this and leave. The sound is tied to the page's owner scope.
std::optional<rt::Sound> AnsNDraw::librarySound(const std::string& name) const {
  const auto& library = nowThis_.library();
  if (!library || !library->has(name, rt::SymbolKind::Sound)) return std::nullopt;
  return rt::Sound(library->sound(name), nowThis_.ownerScope().get());
}

void AnsNDraw::onAnsDown() {
  clearAll();
  std::optional<rt::Sound> s = librarySound("sound_ans");
  if (!s) {
    rt::log("Error : 元件庫沒有 sound_ans 元件,取消播放。");
    return;
  }
  soundAns_ = std::move(s);
  soundAns_->play();
  auto toggle = clip("btn_ans");
  auto ans = child("ans");
  if (!toggle) return;
  // The toggle's own frame is the state: on frame 1 the answer is closed, on any other it counts
  // as open. No separate flag has to be kept in step with it.
  if (toggle->currentFrame() == 1) {
    toggle->gotoAndStop(2);
    if (ans) ans->setVisible(true);
  } else {
    toggle->gotoAndStop(1);
    if (ans) ans->setVisible(false);
    if (edition_.pieces) showOri();
  }
}

void AnsNDraw::findExplain() {
  std::optional<rt::Sound> s = librarySound("sound_explain");
  if (!s) {
    rt::log("Error : 元件庫沒有 sound_explain 元件,無法黏貼");
    return;
  }
  sound_ = std::move(s);
  // Both values are set before the check for an active application. If that check returns early,
  // they are what continueMusic() needs to start the explanation from 0 later.
  isExPlay_ = true;
  exPos_ = 0;
  // Falling due while the application is away, it waits at its start for the focus to return.
  const rt::Stage* stage = nowThis_.stage();
  if (stage && !stage->applicationActive()) return;
  explainCh_ = sound_->play();
  if (explainCh_)
    explainCh_->onComplete([this, alive = lifeToken()] {
      // The channel may outlive this controller, so the handler tests the life token before it
      // touches any member.
      if (!alive.expired()) onExplainEnd();
    });
}

void AnsNDraw::onExplainEnd() {
  rt::log("explainEnd");
  isExPlay_ = false;
}

void AnsNDraw::onVolDown() {
  std::optional<rt::Sound> s = librarySound("sound_explain1");
  if (!s) {
    rt::log("Error : 元件庫沒有 sound_explain1 元件,取消播放。");
    return;
  }
  // Ends the previous reading first, so that a second press starts again from the beginning and
  // does not play over the first.
  if (sc_) sc_->stop();
  readAloud_ = std::move(s);
  sc_ = readAloud_->play();
  if (sc_)
    sc_->onComplete([this, alive = lifeToken()] {
      if (!alive.expired()) onSoundComp();
    });
  isPlay_ = true;
}

void AnsNDraw::onSoundComp() {
  isPlay_ = false;
}

void AnsNDraw::goodSnd() {
  std::optional<rt::Sound> s = librarySound("sound_good");
  if (!s) {
    rt::log("Error : 元件庫沒有 sound_good 元件,無法黏貼");
    return;
  }
  if (goodCh_) goodCh_->stop();
  goodSound_ = std::move(s);
  goodCh_ = goodSound_->play();
}

// Runs the music clip hidden, from frame 2 to its last frame. The script on the last frame stops
// it there and clears bgmPlay_, so a later continueMusic() leaves finished music alone.
void AnsNDraw::startBgm() {
  auto bgm = clip("sound_bgm");
  if (!bgm) return;
  bgm->setVisible(false);
  bgm->addFrameScript(
      bgm->totalFrames(), [this] { endBgm(); }, this);
  bgmPlay_ = true;
  bgm->gotoAndPlay(2);
}

void AnsNDraw::endBgm() {
  if (auto bgm = clip("sound_bgm")) bgm->stop();
  bgmPlay_ = false;
}

// Pauses without clearing isPlay_, bgmPlay_ or isExPlay_: these flags tell continueMusic() what to
// take up again. The praise sound has no such flag or stored place and is not resumed.
void AnsNDraw::stopMusic() {
  if (isPlay_ && sc_) {
    chPos_ = wholeMs(sc_);
    sc_->stop();
  }
  if (child("goodBtn") && goodCh_) goodCh_->stop();
  if (auto bgm = clip("sound_bgm")) bgm->stop();
  if (explainCh_) {
    // A channel that has ended reports the sound's length; one not yet started holds 0.
    if (explainCh_->playing()) exPos_ = wholeMs(explainCh_);
    // The end handler goes before the stop, so that a pause cannot be taken for the end of the
    // explanation and clear isExPlay_.
    explainCh_->onComplete({});
    explainCh_->stop();
  }
}

// Resuming opens a new channel at the stored place, for example 1234 ms. The end handler belonged
// to the old channel, so it has to be set again on the new one.
void AnsNDraw::continueMusic() {
  if (isPlay_ && readAloud_) {
    sc_ = readAloud_->play(chPos_);
    if (sc_)
      sc_->onComplete([this, alive = lifeToken()] {
        if (!alive.expired()) onSoundComp();
      });
  }
  if (bgmPlay_)
    if (auto bgm = clip("sound_bgm")) bgm->play();
  if (isExPlay_ && sound_) {
    explainCh_ = sound_->play(exPos_);
    if (explainCh_)
      explainCh_->onComplete([this, alive = lifeToken()] {
        if (!alive.expired()) onExplainEnd();
      });
  }
}

}  // namespace lectern::answer_draw
