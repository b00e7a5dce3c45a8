/*
 * Plays a page game's explanation, feedback and end sounds from the page's library and holds their
 * channels, so that focus changes and page exit can act on them. Sounds are built in make, which
 * yields nothing for a missing symbol or absent data, so callers test its result before playing.
 * The explanation's channel also serves as the "still explaining" state: it is set when playback
 * starts and dropped at completion, before the stored callback runs.
 */
#include "exercises/game_sounds.h"

#include "content/content_page.h"
#include "exercises/exercise_kit.h"
#include "runtime/core/log.h"
#include "runtime/media/sound_channel.h"
#include "runtime/module/library.h"

namespace lectern::exercises {

GameSounds::~GameSounds() {
  // The listener captures this object, and the shared channel may outlive it.
  if (explainCh_) explainCh_->onComplete(nullptr);
}

std::optional<rt::Sound> GameSounds::make(std::string_view name) {
  if (!hasLibrarySound(page_, name)) {
    rt::log(missingSymbolLine(name, MissingLine::Attach));
    return std::nullopt;
  }
  auto data = page_.library()->sound(name);
  if (!data) return std::nullopt;
  return rt::Sound(std::move(data), page_.ownerScope().get());
}

bool GameSounds::startExplain(std::function<void()> onEnd) {
  if (!hasLibrarySound(page_, "sound_explain")) {
    rt::log(missingSymbolLine("sound_explain", MissingLine::Attach));
    return false;
  }
  onExplainEnd_ = std::move(onEnd);
  explain_ = make("sound_explain");
  if (!explain_) return true;  // a program without a sound decoder: no end ever comes
  playExplainFrom(0);
  return true;
}

void GameSounds::playExplainFrom(double ms) {
  // Needs explain_ to be set; both callers check it first. The listener is attached to each new
  // channel, so a resumed explanation still ends in onExplainEnd.
  explainCh_ = explain_->play(ms);
  if (explainCh_) explainCh_->onComplete([this] { onExplainEnd(); });
}

void GameSounds::onExplainEnd() {
  explainCh_.reset();  // released before the game begins
  if (onExplainEnd_) onExplainEnd_();
}

void GameSounds::playFeedback(std::string_view name) {
  if (auto sound = make(name)) feedbackCh_ = sound->play();
}

void GameSounds::playEnd() {
  end_ = make("sound_end");
  if (end_) endCh_ = end_->play();
}

void GameSounds::pause() {
  if (feedbackCh_) feedbackCh_->stop();
  if (endCh_) {
    endPos_ = endCh_->position();
    endCh_->stop();
  }
  if (explainCh_) {
    explainPos_ = explainCh_->position();
    // Detached before the stop, so a pause cannot count as the explanation's end.
    explainCh_->onComplete(nullptr);
    explainCh_->stop();
  }
  // Also reaches replaced feedback sounds, which no slot holds any more.
  stopAllSounds();
}

void GameSounds::resume() {
  if (endCh_ && end_) endCh_ = end_->play(endPos_);
  if (explainCh_ && explain_) playExplainFrom(explainPos_);
}

void GameSounds::stop() {
  if (endCh_) endCh_->stop();
  if (feedbackCh_) feedbackCh_->stop();
  if (explainCh_) {
    explainCh_->onComplete(nullptr);
    explainCh_->stop();
  }
}

}  // namespace lectern::exercises
