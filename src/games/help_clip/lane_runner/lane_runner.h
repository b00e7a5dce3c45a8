#pragma once
// The lane runner (module family "game.laneRunner", document class `main`): after two help
// clips a 30-second run starts; the pointer over a lane moves the runner there, obstacles grow
// from the vanishing point towards the lanes and make the runner stumble when they meet it, and
// at the end a finish clip grows over the scene before the win screen. The music loops.
#include <functional>
#include <memory>
#include <string>

#include "games/help_clip/help_clip_game.h"
#include "games/tween/property_tween.h"
#include "runtime/core/loop.h"

namespace lectern::games {

class LaneRunner : public HelpClipGame {
 public:
  static constexpr int kGameTime = 30;
  static constexpr int kFirstStumbleFrame = 19;
  static constexpr int kRunFrame = 7;
  static constexpr double kSecondChanceMs = 3000;
  static constexpr const char* kFinishName = "_overgamemc";

  explicit LaneRunner(const rt::ClassArgs& args);

  int timeLeft() const { return timenum_; }
  const std::string& condition() const { return condition_; }
  bool timerRunning() const { return timer_ != 0; }
  const std::shared_ptr<PropertyTween>& obstacleTween() const { return obstacleTween_; }
  const std::shared_ptr<PropertyTween>& finishTween() const { return finishTween_; }

  // The source of random numbers in [0, 1) (the loop's by default).
  void useRandom(std::function<double()> random) { random_ = std::move(random); }

 protected:
  void setUpControls() override;
  void setUpGame() override;
  void pauseGame() override;
  void resumeGame() override;
  void cleanUp() override;

 private:
  void onRunStart();
  void onPointerOver(rt::Event& e);
  void tick();
  void secondChance();
  void makeObstacle(double seconds);
  void testCollisions();
  void arrive(const std::shared_ptr<rt::DisplayObject>& clip);
  void finish();
  void endGame();
  void startTimer();
  void stopTimer();
  double random();
  int draw(int n);

  int timenum_ = 0;
  std::string condition_ = "stop";
  rt::TaskId timer_ = 0;
  std::shared_ptr<PropertyTween> obstacleTween_;
  std::shared_ptr<PropertyTween> finishTween_;
  std::weak_ptr<rt::MovieClip> overgamemc_;
  std::function<double()> random_;
};

}  // namespace lectern::games
