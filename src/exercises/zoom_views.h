#pragma once
// The zoom views of a picture page: the clip `bigMc` shows one enlarged view per frame, with
// `closeBtn` on every frame and `nextBtn` / `upBtn` on the frames that offer them. Opening a
// view shows the clip at that frame; next and previous step without wrapping; each step wires
// the buttons of the view now shown (wiring twice changes nothing); close hides the clip and
// keeps its frame.
#include <memory>
#include <optional>
#include <string_view>

#include "runtime/core/trackable.h"

namespace lectern::rt {
class Event;
class MovieClip;
}  // namespace lectern::rt

namespace lectern::exercises {

class ZoomViews : public rt::Trackable {
 public:
  explicit ZoomViews(std::shared_ptr<rt::MovieClip> bigMc) : bigMc_(std::move(bigMc)) {}

  // Hides the clip and wires its close button.
  void start();
  // Shows view `frame` (the clip shown if hidden) and wires its buttons.
  void open(int frame);
  // Unwires the close button of the view shown; the step buttons stay wired.
  void stop();

  const std::shared_ptr<rt::MovieClip>& clip() const { return bigMc_; }

 private:
  void seekBtn();
  void onNext(rt::Event& e);
  void onUp(rt::Event& e);
  void closeBig(rt::Event& e);

  std::shared_ptr<rt::MovieClip> bigMc_;
};

// The view number of a hot spot "touch" + N: the whole number after the five letters; none
// when the rest is not a number.
std::optional<int> hotSpotNumber(std::string_view name);

}  // namespace lectern::exercises
