#pragma once
// The sounds of the explained page games (CircleGame, WaterGame): the explanation, played once
// at start, whose end lets the game begin; the end sound, held from its first start; and one
// slot for the last right or wrong sound, which a new one takes (the replaced one plays on
// untracked). Focus loss stops the feedback for good and keeps the explanation's and the end
// sound's positions; focus return plays those two on from there.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "runtime/media/sound.h"

namespace lectern::rt {
class SoundChannel;
}

namespace lectern::content {
class ContentPage;
}

namespace lectern::exercises {

class GameSounds {
 public:
  explicit GameSounds(content::ContentPage& page) : page_(page) {}
  ~GameSounds();
  GameSounds(const GameSounds&) = delete;
  GameSounds& operator=(const GameSounds&) = delete;

  // Starts the explanation; `onEnd` runs once it has played to its end. False (logged) when the
  // library has no `sound_explain`: then `onEnd` never runs.
  bool startExplain(std::function<void()> onEnd);
  // Plays `sound_right` or `sound_wrong` into the feedback slot.
  void playFeedback(std::string_view name);
  void playEnd();

  void pause();
  void resume();
  // Stops what is held (the page's leaving).
  void stop();

  bool explaining() const { return explainCh_ != nullptr; }
  const std::shared_ptr<rt::SoundChannel>& explainChannel() const { return explainCh_; }
  const std::shared_ptr<rt::SoundChannel>& endChannel() const { return endCh_; }
  const std::shared_ptr<rt::SoundChannel>& feedbackChannel() const { return feedbackCh_; }

 private:
  void playExplainFrom(double ms);
  void onExplainEnd();
  std::optional<rt::Sound> make(std::string_view name);

  content::ContentPage& page_;
  std::optional<rt::Sound> explain_, end_;
  std::shared_ptr<rt::SoundChannel> explainCh_, endCh_, feedbackCh_;
  double explainPos_ = 0, endPos_ = 0;
  std::function<void()> onExplainEnd_;
};

}  // namespace lectern::exercises
