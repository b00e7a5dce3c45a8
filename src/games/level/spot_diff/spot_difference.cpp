/*
 * Plays a spot-the-difference game on the level flow of LevelGame, with two pictures per level
 * that carry click zones and answer clips under matching numbers. setUpLevel() readies the zones,
 * a click on one goes to onItemClick(), and the end of the feedback clip goes to rightEnded() or
 * wrongEnded(). The zones' visible flag is the record of progress: a found difference has its zone
 * hidden in both pictures, and found() and rightEnded() rely on that.
 */
#include "games/level/spot_diff/spot_difference.h"

#include <charconv>
#include <string>

#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"

namespace lectern::games {

LECTERN_MODULE_CLASS("game.spotDiff", "GameMain", SpotDifferenceOnBase);
LECTERN_MODULE_CLASS("game.spotDiffAlone", "GameMain", SpotDifferenceAlone);

using rt::Event;

namespace {

constexpr std::string_view kZonePrefix = "mc_click";

// The number after "mc_click" in a zone's name, 0 when there is none.
int zoneNumberOf(std::string_view name) {
  const auto at = name.find(kZonePrefix);
  if (at == std::string_view::npos) return 0;
  const std::string_view digits = name.substr(at + kZonePrefix.size());
  int k = 0;
  // Stops at the first character that is no digit and leaves k alone on failure: mc_click12b gives
  // 12, mc_clickA gives 0.
  std::from_chars(digits.data(), digits.data() + digits.size(), k);
  return k;
}

std::string numbered(const char* prefix, int n) {
  return prefix + std::to_string(n);
}

}  // namespace

SpotDifference::SpotDifference(const rt::ClassArgs& args, bool standsAlone)
    : LevelGame(args,
                Form{kLevels, false, false, QuestionSound::None, "onRePlayClick : ", standsAlone}),
      standsAlone_(standsAlone) {}

std::shared_ptr<rt::Container> SpotDifference::picture(int level, int side) const {
  // Level 2, side 1 is the child named t2_1.
  return childAs<rt::Container>("t" + std::to_string(level) + "_" + std::to_string(side));
}

void SpotDifference::setUpGame() {
  for (int n = 1; n <= 5; ++n) {
    auto help = childAs<rt::MovieClip>(numbered("mc_help", n));
    if (!help) continue;
    if (auto open = help->childAs<rt::DisplayObject>("btn_open"))
      open->on(Event::kClick, this, &SpotDifference::onHelpClick);
    help->gotoAndStop(1);
    addLoop1Mc(help);
  }
}

void SpotDifference::onHelpClick(Event& e) {
  rt::DisplayObject* open = e.currentTarget();
  if (!open) return;
  if (auto* help = dynamic_cast<rt::MovieClip*>(open->parent())) help->gotoAndPlay(2);
}

void SpotDifference::showLives(int count) {
  // With a count of 2, clips 1 and 2 stand on frame 1 and the others on frame 2.
  for (int n = 1; n <= kDifferences; ++n)
    if (auto life = childAs<rt::MovieClip>(numbered("mc_life", n)))
      life->gotoAndStop(n <= count ? 1 : 2);
}

void SpotDifference::resetGame() {
  showLives(0);
}

void SpotDifference::setUpLevel() {
  if (standsAlone_) rt::log("readyNext : " + std::to_string(level()));
  // Goes through every level, not just the open one, so that nothing found before a replay stays
  // found.
  for (int n = 1; n <= kLevels; ++n) {
    for (int side = 1; side <= 2; ++side) {
      auto pic = picture(n, side);
      if (!pic) continue;
      pic->setVisible(n == level());
      for (int k = 1; k <= kDifferences; ++k) {
        if (auto answer = pic->childAs<rt::MovieClip>(numbered("mc_answer", k))) {
          answer->setVisible(false);
          answer->gotoAndStop(1);
        }
      }
      for (int k = 1; k <= kMissZone; ++k) {
        if (auto zone = pic->childAs<rt::DisplayObject>(numbered("mc_click", k))) {
          // Alpha 0 hides the zone from the eye while visible() stays true, which means not found
          // yet.
          zone->setAlpha(0);
          zone->setVisible(true);
          zone->on(Event::kClick, this, &SpotDifference::onItemClick);
        }
      }
    }
    if (auto help = childAs<rt::DisplayObject>(numbered("mc_help", n)))
      help->setVisible(n == level());
  }
  showLives(0);
  currItems_ = {picture(level(), 1), picture(level(), 2)};
}

void SpotDifference::playAnswer(rt::Container& pic, int k) {
  auto answer = pic.childAs<rt::MovieClip>(numbered("mc_answer", k));
  if (!answer) return;
  answer->gotoAndPlay(1);
  answer->setVisible(true);
  addLoop1Mc(answer);
  // No callback: the watcher just stops the answer on its last frame, where it stays in view.
  watch(answer, 1, nullptr);
}

void SpotDifference::onItemClick(Event& e) {
  rt::DisplayObject* zone = e.currentTarget();
  if (!zone) return;
  // Stays up until rightEnded() or wrongEnded() takes it down after the feedback.
  setMaskShown(true);
  const int k = zoneNumberOf(zone->name());
  if (standsAlone_) rt::log("ind : " + std::to_string(k));
  if (k >= 1 && k <= kDifferences) {
    zone->setVisible(false);
    rt::Container* clicked = zone->parent();
    // The clicked picture is skipped here; its answer starts after the loop.
    for (const auto& pic : currItems_) {
      if (!pic || pic.get() == clicked) continue;
      if (auto twin = pic->childAs<rt::DisplayObject>(numbered("mc_click", k)))
        twin->setVisible(false);
      playAnswer(*pic, k);
    }
    showRight();
    if (clicked) playAnswer(*clicked, k);
    // Must follow the hiding above, because found() counts hidden zones.
    showLives(found());
  } else {
    showWrong();
  }
}

int SpotDifference::found() const {
  // One picture is enough, since onItemClick() hides a zone and its twin together.
  const auto& first = currItems_[0];
  if (!first) return 0;
  int count = 0;
  for (int k = 1; k <= kDifferences; ++k) {
    auto zone = first->childAs<rt::DisplayObject>(numbered("mc_click", k));
    if (zone && !zone->visible()) ++count;
  }
  return count;
}

void SpotDifference::rightEnded() {
  setMaskShown(false);
  for (const auto& pic : currItems_) {
    if (!pic) continue;
    // Zones numbered above kDifferences are left out: a click never hides them.
    for (int k = 1; k <= kDifferences; ++k) {
      auto zone = pic->childAs<rt::DisplayObject>(numbered("mc_click", k));
      if (zone && zone->visible()) return;
    }
  }
  doRight();
}

void SpotDifference::wrongEnded() {
  setMaskShown(false);
}

}  // namespace lectern::games
