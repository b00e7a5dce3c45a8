/*
 * Plays the two sounds through channels that double as state: a null channel means there is
 * nothing to resume. start() leads to the two play-from methods, which replace the channel and put
 * a completion listener on the new one. stopMusic() stores the positions that continueMusic()
 * starts from, and exit() drops the channels, so a later continueMusic() does nothing.
 */
#include "drawing/board/board_sounds.h"

#include <string>
#include <utility>

#include "runtime/core/log.h"
#include "runtime/media/sound_channel.h"
#include "runtime/media/sound_system.h"
#include "runtime/module/library.h"

namespace lectern::drawing::board {

namespace {
constexpr const char* kExplain = "sound_explain";
constexpr const char* kBgm = "sound_bgm";
constexpr const char* kCancelled = " 元件,取消播放。";
constexpr const char* kNotPasted = " 元件,無法黏貼";
}  // namespace

BoardSounds::BoardSounds(std::shared_ptr<const rt::Library> library, rt::Scope* owner)
    : library_(std::move(library)), owner_(owner) {}

BoardSounds::~BoardSounds() {
  // Completions are never heard after this: the listeners hold the life token only.
  if (bgmCh_) bgmCh_->onComplete({});
  if (explainCh_) explainCh_->onComplete({});
}

std::optional<rt::Sound> BoardSounds::soundOf(const char* symbol, const char* missingTail) {
  // A symbol of another kind under the name is no sound: it counts as missing.
  if (!library_ || !library_->has(symbol, rt::SymbolKind::Sound)) {
    rt::log(std::string("Error : 元件庫沒有 ") + symbol + missingTail);
    return std::nullopt;
  }
  auto data = library_->sound(symbol);
  if (!data) return std::nullopt;
  return rt::Sound(std::move(data), owner_);
}

void BoardSounds::start() {
  if (!library_ || !library_->has(kExplain, rt::SymbolKind::Sound)) {
    rt::log(std::string("Error : 元件庫沒有 ") + kExplain + kCancelled);
    return;
  }
  playBgm();
  playExplain();
}

void BoardSounds::playBgm() {
  // A channel already held keeps a repeated start() from laying a second loop over the first.
  if (bgmCh_) return;
  bgmSound_ = soundOf(kBgm, kNotPasted);
  if (bgmSound_) playBgmFrom(0);
}

void BoardSounds::continueBgm() {
  playBgmFrom(0);
}

void BoardSounds::playBgmFrom(double fromMs) {
  if (!bgmSound_) return;
  bgmCh_ = bgmSound_->play(fromMs);
  if (!bgmCh_) return;
  // The listener holds a bare this, so the life token must be tested first. The loop restarts at 0
  // even when this play began at a resumed position.
  bgmCh_->onComplete([this, life = lifeToken()] {
    if (!life.expired()) continueBgm();
  });
}

void BoardSounds::playExplain() {
  explainSound_ = soundOf(kExplain, kNotPasted);
  if (explainSound_) playExplainFrom(0);
}

void BoardSounds::playExplainFrom(double fromMs) {
  if (!explainSound_) return;
  explainCh_ = explainSound_->play(fromMs);
  if (!explainCh_) return;
  explainCh_->onComplete([this, life = lifeToken()] {
    if (!life.expired()) endExplain();
  });
}

void BoardSounds::endExplain() {
  // continueMusic() tests this channel, so clearing it keeps a finished explanation from being
  // played again.
  explainCh_ = nullptr;
}

void BoardSounds::stopMusic() {
  if (bgmCh_) {
    bgmPos_ = bgmCh_->position();
    bgmCh_->stop();
  }
  if (explainCh_) {
    // Detached before the stop, so that stopping cannot run endExplain() and lose the channel that
    // continueMusic() tests.
    explainCh_->onComplete({});
    explainPos_ = explainCh_->position();
    explainCh_->stop();
  }
  if (rt::SoundSystem::hasCurrent()) rt::SoundSystem::current().stopAll();
}

void BoardSounds::continueMusic() {
  // A position of 4000 kept by stopMusic() becomes the start of a new play with its own channel
  // and listener.
  if (bgmCh_) playBgmFrom(bgmPos_);
  if (explainCh_) playExplainFrom(explainPos_);
}

void BoardSounds::exit() {
  if (bgmCh_) {
    bgmCh_->onComplete({});
    bgmCh_->stop();
    bgmCh_ = nullptr;
  }
  if (explainCh_) {
    explainCh_->onComplete({});
    explainCh_->stop();
    explainCh_ = nullptr;
  }
}

}  // namespace lectern::drawing::board
