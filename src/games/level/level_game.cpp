/*
 * Drives a level game from title to win clip by chaining the end of one clip to the start of the
 * next step. A click on the title leads through the opening animation to startGame(), which
 * prepares the shared clips once; readyNext() then opens a level and hands over to the game's
 * playLevel(). The game answers with showRight() or showWrong(), hears their end in rightEnded()
 * or wrongEnded(), and calls doRight() when the level is done.
 */
#include "games/level/level_game.h"

#include <string>

#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/shape.h"
#include "runtime/module/library.h"

namespace lectern::games {

using rt::Event;

// The base is built first, so form.standsAlone is read before form is moved into form_.
LevelGame::LevelGame(const rt::ClassArgs& args, Form form)
    : MainBase(args, form.standsAlone), form_(std::move(form)) {}

LevelGame::~LevelGame() = default;

std::shared_ptr<rt::MovieClip> LevelGame::createLibraryClip(const std::string& name) {
  auto clip = library() ? library()->createClip(name) : nullptr;
  if (!clip) {
    rt::log("Error : 元件庫沒有 " + name + " 元件,無法黏貼");
    return nullptr;
  }
  clip->setX(kWidth / 2);
  clip->setY(kHeight / 2);
  return clip;
}

void LevelGame::addOnTop(const std::shared_ptr<rt::DisplayObject>& object) {
  if (object) addChild(object);
}

// Each watcher is its own heap object, so the returned reference and the raw pointers mcAni0_ and
// winMc_ stay valid when the vector grows.
Mc& LevelGame::watch(const std::shared_ptr<rt::MovieClip>& clip, int loop, Mc::Callback callback) {
  watchers_.push_back(std::make_unique<Mc>(clip, loop, std::move(callback)));
  return *watchers_.back();
}

void LevelGame::setMaskShown(bool shown) {
  if (mcMask_) mcMask_->setVisible(shown);
}

void LevelGame::init() {
  MainBase::init();
  if (auto play = childAs<rt::DisplayObject>("btn_play"))
    play->on(Event::kClick, this, &LevelGame::onBtnPlayClick);
  else
    rt::log("Error : 遊戲畫面沒有 btn_play 元件");
  if (auto ani0 = childAs<rt::MovieClip>("mc_ani0")) {
    mcAni0_ = &watch(ani0, 1, nullptr);
    addLoop1Mc(ani0);
  }
}

void LevelGame::onBtnPlayClick() {
  if (mcAni0_) {
    mcAni0_->destroy();
    mcAni0_ = nullptr;
  }
  gotoAndStop(2);
  on(Event::kEnterFrame, this, &LevelGame::onMcAni1EnterFrame);
  if (auto ani1 = childAs<rt::MovieClip>("mc_ani1")) addLoop1Mc(ani1);
}

void LevelGame::onMcAni1EnterFrame() {
  auto ani1 = childAs<rt::MovieClip>("mc_ani1");
  if (!ani1 || ani1->currentFrame() != ani1->totalFrames()) return;
  // Removed before the game starts, so that the next frame does not come here again.
  off(Event::kEnterFrame, this, &LevelGame::onMcAni1EnterFrame);
  ani1->stop();
  gotoAndStop(4);
  startGame();
}

void LevelGame::startGame() {
  if (gameStarted_) return;
  gameStarted_ = true;
  setUpGame();
  for (const char* name : {"mc_right", "mc_wrong"}) {
    if (auto c = childAs<rt::MovieClip>(name)) {
      c->setVisible(false);
      c->stop();
      addLoop1Mc(c);
    } else {
      rt::log("Error : 遊戲畫面沒有 " + std::string(name) + " 元件");
    }
  }
  auto mask = rt::make<rt::Container>();
  auto cover = rt::make<rt::Shape>();
  // The fill has alpha 0: the mask covers the whole stage without being seen. Clips added later,
  // such as the ready clip, lie above it.
  cover->graphics().beginFill(0x000000, 0);
  cover->graphics().drawRect(0, 0, kWidth, kHeight);
  cover->graphics().endFill();
  mask->addChild(cover);
  mask->setName("mc_mask");
  mcMask_ = mask;
  addChild(mcMask_);
  mcMask_->setVisible(false);
  reset();
  if (auto c = childAs<rt::MovieClip>("mc_right"))
    c->addFrameScript(
        c->totalFrames(), [this] { on_mc_rightEnd(); }, this);
  if (auto c = childAs<rt::MovieClip>("mc_wrong"))
    c->addFrameScript(
        c->totalFrames(), [this] { on_mc_wrongEnd(); }, this);
  readyNext();
}

void LevelGame::reset() {
  level_ = 1;
  resetGame();
}

void LevelGame::readyNext() {
  setUpLevel();
  if (form_.maskDuringReady) setMaskShown(true);
  auto ready = createLibraryClip("mc_ready" + std::to_string(level_));
  if (!ready) return;  // the level cannot open without it
  addOnTop(ready);
  addLoop1Mc(ready);
  // destroy() clears the watcher's own callback, yet this lambda stays alive because Mc runs a
  // copy of it.
  watch(ready, 1, [this](Mc& watcher) {
    watcher.destroy();
    if (form_.hideMaskAtReadyEnd) setMaskShown(false);
    onPlayGame();
  });
}

void LevelGame::onPlayGame() {
  if (form_.questionSound != QuestionSound::None) {
    if (auto question = createLibraryClip("sound_timu" + std::to_string(level_))) {
      addOnTop(question);
      if (form_.questionSound == QuestionSound::Registered) addLoop1Mc(question);
      watch(question, 1, [](Mc& watcher) { watcher.destroy(); });
    }
  }
  // Runs at once, while the question clip, if there is one, is still playing.
  playLevel();
}

void LevelGame::showRight() {
  if (auto c = childAs<rt::MovieClip>("mc_right")) {
    c->setVisible(true);
    c->gotoAndPlay(1);
  }
}

void LevelGame::showWrong() {
  if (auto c = childAs<rt::MovieClip>("mc_wrong")) {
    c->setVisible(true);
    c->gotoAndPlay(1);
  }
}

void LevelGame::on_mc_rightEnd() {
  if (auto c = childAs<rt::MovieClip>("mc_right")) {
    // Stopped and hidden before the hook runs, because the hook may open the next level.
    c->stop();
    c->setVisible(false);
  }
  rightEnded();
}

void LevelGame::on_mc_wrongEnd() {
  if (auto c = childAs<rt::MovieClip>("mc_wrong")) {
    c->stop();
    c->setVisible(false);
  }
  wrongEnded();
}

void LevelGame::doRight() {
  // With maxLevel 4, finishing level 4 makes level_ 5 and wins; level() then reports 5 until the
  // replay resets it to 1.
  ++level_;
  if (level_ > form_.maxLevel)
    gameWin();
  else
    readyNext();
}

void LevelGame::gameWin() {
  auto win = createLibraryClip("mc_win");
  if (!win) return;
  addOnTop(win);
  addLoop1Mc(win);
  // The empty callback leaves the clip on its last frame with its button; onRePlayClick() removes
  // it through the kept pointer.
  winMc_ = &watch(win, 1, [](Mc&) {});
  if (auto check = win->childAs<rt::DisplayObject>("checkBtn"))
    check->on(Event::kClick, this, &LevelGame::onRePlayClick);
}

void LevelGame::onRePlayClick() {
  if (!form_.replayLogLine.empty()) rt::log(form_.replayLogLine);
  if (winMc_) {
    winMc_->destroy();
    winMc_ = nullptr;
  }
  reset();
  readyNext();
}

}  // namespace lectern::games
