#pragma once
// The insect spray game (module family "game.insectSpray", document class `main`): insects
// come and go on 15 spots while a one-second timer counts 60 seconds down; the player carries
// the spray can with the pointer and clicks to spray. 20 hits win; a spray that hits nothing
// costs 3 seconds. The background music loops.
#include <memory>
#include <string>
#include <vector>

#include "games/help_clip/help_clip_game.h"
#include "runtime/core/loop.h"

namespace lectern::rt {
class TextField;
}

namespace lectern::games {

class InsectSpray : public HelpClipGame {
 public:
  static constexpr int kSpots = 15;
  static constexpr int kGameTime = 60;
  static constexpr int kHitsToWin = 20;
  static constexpr int kMissPenalty = 3;
  static constexpr double kSprayShowMs = 200;

  explicit InsectSpray(const rt::ClassArgs& args);

  int count() const { return count_; }
  bool gameWin() const { return gameWin_; }
  const std::string& condition() const { return condition_; }
  const std::vector<int>& bugAry() const { return bugAry_; }
  bool timerRunning() const { return timer_ != 0; }
  // The seconds left, as `timer_txt` shows them.
  int secondsLeft() const;

  // The source of random numbers in [0, 1) (the loop's by default).
  void useRandom(std::function<double()> random) { random_ = std::move(random); }

 protected:
  void setUpControls() override;
  void setUpGame() override;
  void onReplay() override;
  void onNamedClick(std::string_view name, rt::Event& e) override;
  void pauseGame() override;
  void resumeGame() override;

 private:
  void onStartPress();
  void tick();
  void spray();
  void endGame();
  void startTimer();
  void stopTimer();
  void showSeconds(int seconds);
  // A whole number from 1 to n, each equally likely.
  int draw(int n);
  std::shared_ptr<rt::Container> spot(int n) const;
  std::shared_ptr<rt::TextField> field(std::string_view holder, std::string_view name) const;
  std::shared_ptr<rt::DisplayObject> hitArea() const;

  int count_ = 0;
  bool gameWin_ = false;
  int sixCount_ = 0;
  std::vector<int> bugAry_;
  std::string condition_ = "stop";
  rt::TaskId timer_ = 0;
  std::function<double()> random_;
};

}  // namespace lectern::games
