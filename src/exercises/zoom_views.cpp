/*
 * Shows enlarged views as frames of one clip and steps between them within the clip's range. Each
 * change of frame is followed by seekBtn, which looks the buttons up again and wires those
 * present. Without a clip, start, open and stop do nothing.
 */
#include "exercises/zoom_views.h"

#include <charconv>

#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"

namespace lectern::exercises {

using rt::Event;

// The whole rest must be digits that fit an int: "touch12" gives 12, while "touch", "touch3a" and
// an overflowing number give none.
std::optional<int> hotSpotNumber(std::string_view name) {
  constexpr std::string_view kPrefix = "touch";
  if (!name.starts_with(kPrefix) || name.size() == kPrefix.size()) return std::nullopt;
  const std::string_view digits = name.substr(kPrefix.size());
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

void ZoomViews::start() {
  if (!bigMc_) return;
  bigMc_->setVisible(false);
  if (auto close = bigMc_->childByName("closeBtn"))
    close->on(Event::kMouseDown, this, &ZoomViews::closeBig);
}

void ZoomViews::open(int frame) {
  if (!bigMc_) return;
  if (!bigMc_->visible()) bigMc_->setVisible(true);
  bigMc_->gotoAndStop(frame);
  seekBtn();
}

// Must run after the frame change, since the buttons found depend on the frame. It does not test
// bigMc_: open has done so, and the button handlers are wired only from an existing clip.
void ZoomViews::seekBtn() {
  if (auto next = bigMc_->childByName("nextBtn"))
    next->on(Event::kMouseDown, this, &ZoomViews::onNext);
  if (auto up = bigMc_->childByName("upBtn")) up->on(Event::kMouseDown, this, &ZoomViews::onUp);
  if (auto close = bigMc_->childByName("closeBtn"))
    close->on(Event::kMouseDown, this, &ZoomViews::closeBig);
}

void ZoomViews::onNext(Event&) {
  // On the last frame the view stays as it is.
  if (bigMc_->currentFrame() < bigMc_->totalFrames())
    bigMc_->gotoAndStop(bigMc_->currentFrame() + 1);
  seekBtn();
}

void ZoomViews::onUp(Event&) {
  if (bigMc_->currentFrame() > 1) bigMc_->gotoAndStop(bigMc_->currentFrame() - 1);
  seekBtn();
}

void ZoomViews::closeBig(Event&) {
  bigMc_->setVisible(false);
}

void ZoomViews::stop() {
  if (!bigMc_) return;
  if (auto close = bigMc_->childByName("closeBtn"))
    close->off(Event::kMouseDown, this, &ZoomViews::closeBig);
}

}  // namespace lectern::exercises
