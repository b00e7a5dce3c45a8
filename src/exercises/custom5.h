#pragma once
// Custom5 (activity kind "custom5"): stickers taken from the shelf `itemGroup` (buttons
// "photo" + id, scrolled in steps inside `displayZone` by `arrowUp` / `arrowDown`) and dropped
// on the picture zone `hitMc`. A sticker not released wholly inside the zone vanishes. On the
// pages "content4" and "content41" an answer key decides: a sticker of the key stays with
// `sound_right`, any other vanishes with `sound_wrong` (one held channel); elsewhere a sticker in
// the zone just stays. `btn_ans` removes every sticker and toggles the answer `ans`. The page
// "content4" plays `sound_explain` at start. `btn_up` / `btn_down` page on (short line).
//
// Offers stopMusic()/continueMusic() for the explanation, but is not on the pause list.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "content/activity_controller.h"
#include "exercises/exercise_kit.h"
#include "exercises/y_tween.h"
#include "runtime/display/geometry.h"
#include "runtime/media/sound.h"

namespace lectern::rt {
class DisplayObject;
class Event;
class MovieClip;
class SoundChannel;
}  // namespace lectern::rt

namespace lectern::exercises {

class Custom5 : public content::ActivityController,
                public content::Exits,
                public content::PausesMusic {
 public:
  // One scroll step of the shelf, and the room kept below its end.
  static constexpr double kScrollStep = 390.3;
  static constexpr double kScrollMargin = 40;

  explicit Custom5(content::ContentPage& page);
  ~Custom5() override;

  void init();
  void exit() override {}
  void stopMusic() override;
  void continueMusic() override;

  const HeldChannel& feedbackChannel() const { return sc_; }
  bool explainPlaying() const { return isExPlay_; }
  const YTween& scroll() const { return scroll_; }

 private:
  void initGroup();
  void onItemDown(rt::Event& e);
  void onStageUp(rt::Event& e);
  void moveGroup(rt::Event& e);
  void onAnsDown(rt::Event& e);
  void findExplain();
  void playExplain(double fromMs);
  void onExplainEnd();
  void removeNowMc();

  content::ContentPage& nowThis_;
  PagingButtons paging_;
  std::shared_ptr<rt::DisplayObject> nowMc_;
  std::string itemStr_;
  HeldChannel sc_;
  std::optional<rt::Sound> explain_;
  std::shared_ptr<rt::SoundChannel> explainCh_;
  bool isExPlay_ = false;
  double exPos_ = 0;
  std::shared_ptr<rt::MovieClip> group_;
  std::shared_ptr<rt::DisplayObject> zone_, arrowUp_, arrowDown_;
  YTween scroll_;
};

// The answer key of a page by its load item; empty for a page without one.
std::span<const std::string_view> stickerAnswerKey(std::string_view loadItem);
// The sticker lies wholly inside the zone (edges cut to whole numbers; touching passes). The
// sticker's position is its centre, the zone's its top-left corner.
bool stickerWithinZone(const rt::Rect& sticker, rt::Point stickerCentre, const rt::Rect& zone);

}  // namespace lectern::exercises
