/*
 * Runs the life of a help-clip game from its arrival on the stage to its removal. start hooks up
 * the listeners, then calls the game's setUpControls; from there events drive the game, with the
 * help clip's over notice leading to setUpGame and clicks sorted by name in onClick. Focus changes
 * stop and resume sound, clips and the game's own steps. cleanUp is built from small removal
 * steps, so that a game overriding it can put them in its own order.
 */
#include "games/help_clip/help_clip_game.h"

#include <stdexcept>
#include <string>

#include "games/help_clip/help_mc.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/stage.h"
#include "runtime/media/sound_system.h"

namespace lectern::games {

using rt::Event;

namespace {

// Runs `fn`, writing the text of an error it raises to the log; the caller goes on.
template <class F>
void logErrors(F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    rt::log(e.what());
  }
}

}  // namespace

// form_ is filled first and music_ then reads form_.hasMusic, so form_ must stay declared before
// music_ in the class.
HelpClipGame::HelpClipGame(const rt::ClassArgs& args, Form form)
    : rt::ModuleClip(args),
      form_(std::move(form)),
      music_(form_.hasMusic, args.library.get(), args.scope.get()) {
  gotoAndStop(1);
  // Modules are built off the stage; the start comes with the stage.
  on(Event::kAddedToStage, this, &HelpClipGame::start);
}

HelpClipGame::~HelpClipGame() = default;

void HelpClipGame::logMissingControl(std::string_view name) {
  rt::log("Error : 遊戲畫面沒有 " + std::string(name) + " 元件");
}

void HelpClipGame::start() {
  // Removed at once, so a later return to the stage does not start the game twice.
  off(Event::kAddedToStage, this, &HelpClipGame::start);
  started_ = true;
  music_.replay();
  // A missing stage is logged and costs only the focus listeners; the rest of the start still
  // runs.
  logErrors([this] {
    rt::Stage* s = stage();
    if (!s) throw std::runtime_error("Error : 無法取得舞台,焦點通知未註冊");
    stage_ = s->self();
    s->application().on(Event::kDeactivate, this, &HelpClipGame::onFocusLoss);
    s->application().on(Event::kActivate, this, &HelpClipGame::onFocusReturn);
  });
  on(Event::kRemovedFromStage, this, &HelpClipGame::onRemoved);
  on(Event::kClick, this, &HelpClipGame::onClick);
  on(kHelpMcOver, this, &HelpClipGame::onHelpOver);
  setUpControls();
}

void HelpClipGame::onClick(Event& e) {
  rt::DisplayObject* clicked = e.target();
  if (!clicked) return;
  const std::string& name = clicked->name();
  if (name == "play_btn") return;
  if (name == "reGame_btn") {
    // The game's own reset comes before the notice that sets the help clip playing; setUpGame
    // follows when that clip ends.
    onReplay();
    dispatchEvent(kHelpMcRun);
    return;
  }
  onNamedClick(name, e);
}

void HelpClipGame::onHelpOver() {
  setUpGame();
}

// resumeClip makes the same frame test, so a 40-frame clip halted at 12 plays on from 12, while
// one at 1 or 40 is neither halted nor set going.
void HelpClipGame::haltClip(std::string_view name) {
  auto clip = childAs<rt::MovieClip>(name);
  if (clip && clip->currentFrame() != 1 && clip->currentFrame() != clip->totalFrames())
    clip->stop();
}

void HelpClipGame::resumeClip(std::string_view name) {
  auto clip = childAs<rt::MovieClip>(name);
  if (clip && clip->currentFrame() != 1 && clip->currentFrame() != clip->totalFrames())
    clip->play();
}

void HelpClipGame::onFocusLoss() {
  music_.stop();
  if (rt::SoundSystem::hasCurrent()) rt::SoundSystem::current().stopAll();
  haltClip("you_win");
  for (const auto& name : form_.helpClips) haltClip(name);
  pauseGame();
}

void HelpClipGame::onFocusReturn() {
  music_.replay();
  resumeClip("you_win");
  for (const auto& name : form_.helpClips) resumeClip(name);
  resumeGame();
}

void HelpClipGame::onRemoved() {
  cleanUp();
}

void HelpClipGame::cleanUp() {
  removeOwnListeners();
  music_.forgetCompletion();
  removeFocusListeners();
}

void HelpClipGame::removeOwnListeners() {
  off(Event::kRemovedFromStage, this, &HelpClipGame::onRemoved);
  off(Event::kClick, this, &HelpClipGame::onClick);
}

void HelpClipGame::removeHelpOverListener() {
  off(kHelpMcOver, this, &HelpClipGame::onHelpOver);
}

std::shared_ptr<rt::Stage> HelpClipGame::startStage() const {
  return std::dynamic_pointer_cast<rt::Stage>(stage_.lock());
}

void HelpClipGame::removeFocusListeners() {
  logErrors([this] {
    auto s = startStage();
    if (!s) return;  // the stage has gone, and its listeners with it
    s->application().off(Event::kDeactivate, this, &HelpClipGame::onFocusLoss);
    s->application().off(Event::kActivate, this, &HelpClipGame::onFocusReturn);
  });
}

}  // namespace lectern::games
