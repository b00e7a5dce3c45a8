/*
 * Lets stickers be pulled from a scrolling shelf onto a picture and judges each one on release.
 * onItemDown creates the sticker and hooks a release on the page; onStageUp unhooks it and decides
 * whether the sticker stays, with nowMc_ and itemStr_ carrying the sticker and its id between the
 * two. The explanation sound runs apart from this, on its own channel, with isExPlay_ and exPos_
 * letting stopMusic() and continueMusic() halt and resume it.
 */
#include "exercises/custom5.h"

#include <algorithm>
#include <array>

#include "content/content_page.h"
#include "content/controller_registry.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/media/sound_channel.h"
#include "runtime/module/library.h"

namespace lectern::exercises {

LECTERN_ACTIVITY_CONTROLLER("Custom5", Custom5);

using rt::Event;

namespace {
constexpr std::array<std::string_view, 4> kKeyContent4{"1", "6", "12", "13"};
constexpr std::array<std::string_view, 4> kKeyContent41{"2", "7", "11", "15"};
constexpr content::PagingForm kPagingShort{content::PagingLog::Short,
                                           content::PagingCall::ChangePage};
}  // namespace

// The ids are kept as text so that they compare directly with itemStr_. The spans view constants
// that live as long as the program, so a caller may hold on to them.
std::span<const std::string_view> stickerAnswerKey(std::string_view loadItem) {
  if (loadItem == "content4") return kKeyContent4;
  if (loadItem == "content41") return kKeyContent41;
  return {};
}

// Edges are cut toward zero before they are compared, which can forgive an overhang of less than
// one unit. A sticker 100 wide centred at x 50.4 spans 0.4 to 100.4, cut to 0 and 100, and so fits
// a zone from 0 to 100. Only the width and height of the sticker's rectangle are read; its place
// comes from the centre.
bool stickerWithinZone(const rt::Rect& sticker, rt::Point centre, const rt::Rect& zone) {
  auto cut = [](double v) { return static_cast<long long>(v); };
  const long long left = cut(centre.x - sticker.width / 2),
                  right = cut(centre.x + sticker.width / 2);
  const long long top = cut(centre.y - sticker.height / 2),
                  bottom = cut(centre.y + sticker.height / 2);
  return !(left < cut(zone.x) || right > cut(zone.x + zone.width) || top < cut(zone.y) ||
           bottom > cut(zone.y + zone.height));
}

Custom5::Custom5(content::ContentPage& page) : nowThis_(page), paging_(page, kPagingShort) {}

// The completion callback captures this, and the channel is shared and may outlive the controller.
// Clearing the callback keeps a late completion from reaching a destroyed object.
Custom5::~Custom5() {
  if (explainCh_) explainCh_->onComplete(nullptr);
}

void Custom5::init() {
  rt::log("custom5");
  if (auto answer = nowThis_.childAs<rt::MovieClip>("btn_ans")) {
    if (auto ans = nowThis_.childByName("ans")) {
      ans->setVisible(false);
      letPressesThrough(*ans);
    }
    answer->on(Event::kMouseDown, this, &Custom5::onAnsDown);
    answer->setHandCursor(true);
  }
  group_ = nowThis_.childAs<rt::MovieClip>("itemGroup");
  if (group_) initGroup();
  if (nowThis_.loadItem() == "content4") findExplain();
  paging_.wire(this);
  if (auto zone = nowThis_.childByName("hitMc")) letPressesThrough(*zone);
}

void Custom5::initGroup() {
  zone_ = nowThis_.childByName("displayZone");
  arrowUp_ = nowThis_.childByName("arrowUp");
  arrowDown_ = nowThis_.childByName("arrowDown");
  const double zoneHeight = zone_ ? zone_->height() : 0;
  // A shelf shorter than the zone needs no scrolling, so the arrows and the zone are hidden and no
  // mask is set. Otherwise the shelf begins at its top end, where only the up arrow has nothing to
  // do. A missing zone counts as height 0 and leads to the second branch, but moveGroup then
  // ignores the arrows.
  if (group_->height() < zoneHeight) {
    for (const auto& c : {arrowUp_, arrowDown_, zone_})
      if (c) c->setVisible(false);
  } else {
    if (arrowUp_) arrowUp_->setVisible(false);
    if (zone_) group_->setMask(zone_);
    for (const auto& arrow : {arrowUp_, arrowDown_})
      if (arrow) arrow->on(Event::kMouseDown, this, &Custom5::moveGroup);
  }
  for (int i = group_->numChildren() - 1; i >= 0; --i) {
    auto button = std::dynamic_pointer_cast<rt::Container>(group_->childAt(i));
    if (!button || !button->name().starts_with("photo")) continue;
    makePressable(*button);
    button->on(Event::kMouseDown, this, &Custom5::onItemDown);
  }
}

void Custom5::moveGroup(Event& e) {
  rt::DisplayObject* arrow = e.currentTarget();
  if (!arrow || !zone_) return;
  double y = group_->y();
  if (arrow == arrowDown_.get()) {
    y -= kScrollStep;
    // The lowest y the shelf may take, leaving the margin below its end. With a zone at y 100 and
    // 400 high and a shelf 1000 high, it is 100 + 400 - 1000 - 40 = -540. From y 100 the first
    // step goes to -290.3; the second would reach -680.6, so it is held at -540 and the down arrow
    // disappears.
    const double limit = zone_->y() + zone_->height() - group_->height() - kScrollMargin;
    if (y < limit) {
      y = limit;
      if (arrowUp_) arrowUp_->setVisible(true);
      arrowDown_->setVisible(false);
    } else if (arrowUp_) {
      arrowUp_->setVisible(true);
    }
  } else {
    // Only the two arrows have this handler, so a press that is not on the down arrow came from
    // the up arrow, and arrowUp_ cannot be null here.
    y += kScrollStep;
    if (y > zone_->y()) {
      y = zone_->y();
      arrowUp_->setVisible(false);
      if (arrowDown_) arrowDown_->setVisible(true);
    } else if (arrowDown_) {
      arrowDown_->setVisible(true);
    }
  }
  scroll_.start(group_, y, 1);
}

void Custom5::onItemDown(Event& e) {
  rt::DisplayObject* button = e.currentTarget();
  if (!button) return;
  // Skips the five letters of "photo" and keeps at most two characters: "photo12" gives "12",
  // "photo6" gives "6". initGroup hooks only names with that prefix, so position 5 is within
  // range.
  itemStr_ = button->name().substr(5, 2);
  auto sticker = createSticker(nowThis_, "sticker" + itemStr_);
  if (!sticker) return;
  sticker->setMouseChildren(false);
  nowThis_.addChild(sticker);
  nowMc_ = sticker;
  sticker->startDrag(true);
  nowThis_.on(Event::kMouseUp, this, &Custom5::onStageUp);
}

void Custom5::removeNowMc() {
  if (!nowMc_) return;
  nowMc_->stopDrag();
  // nowMc_ is not cleared here, so the parent test is what keeps a repeated call from removing the
  // same sticker twice.
  if (nowMc_->parent() == &nowThis_) nowThis_.removeChild(nowMc_.get());
}

void Custom5::onStageUp(Event&) {
  nowThis_.off(Event::kMouseUp, this, &Custom5::onStageUp);
  if (!nowMc_) return;
  nowMc_->stopDrag();
  const auto& library = nowThis_.library();
  if (!library || !library->has("sticker1")) {
    rt::log(missingSymbolLine("sticker1", MissingLine::Playback));
    return;
  }
  auto zone = nowThis_.childByName("hitMc");
  // The overlap test comes first, then the stricter containment test. Sticker and zone are both
  // children of the page, so their x and y share its coordinates with bounds(). Without a zone no
  // sticker can stay.
  const bool inside = zone && boxesMeet(*nowMc_, *zone, nowThis_) &&
                      stickerWithinZone(nowMc_->bounds(&nowThis_), {nowMc_->x(), nowMc_->y()},
                                        {zone->x(), zone->y(), zone->width(), zone->height()});
  if (!inside) {
    removeNowMc();
    return;
  }
  const auto key = stickerAnswerKey(nowThis_.loadItem());
  if (key.empty()) return;
  if (std::find(key.begin(), key.end(), itemStr_) != key.end()) {
    sc_.play(nowThis_, "sound_right", MissingLine::Playback);
  } else {
    removeNowMc();
    sc_.play(nowThis_, "sound_wrong", MissingLine::Playback);
  }
}

void Custom5::onAnsDown(Event& e) {
  removeClips(nowThis_, {"immage"});
  if (!hasLibrarySound(nowThis_, "sound_ans")) {
    rt::log(missingSymbolLine("sound_ans", MissingLine::Playback));
    return;
  }
  playLibrarySound(nowThis_, "sound_ans", MissingLine::Playback);
  auto* button = dynamic_cast<rt::MovieClip*>(e.currentTarget());
  auto ans = nowThis_.childByName("ans");
  if (!button) return;
  // The button's frame serves as the toggle state: on frame 1 a press shows the answer and moves
  // to 2, on any other it hides the answer and returns to 1.
  const bool show = button->currentFrame() == 1;
  button->gotoAndStop(show ? 2 : 1);
  if (ans) ans->setVisible(show);
}

void Custom5::findExplain() {
  if (!hasLibrarySound(nowThis_, "sound_explain")) {
    rt::log(missingSymbolLine("sound_explain", MissingLine::Attach));
    return;
  }
  auto data = nowThis_.library()->sound("sound_explain");
  if (!data) return;
  explain_.emplace(std::move(data), nowThis_.ownerScope().get());
  playExplain(0);
}

// Needs explain_ to hold a sound. If no channel comes back, isExPlay_ turns false, and stopMusic()
// and continueMusic() then do nothing.
void Custom5::playExplain(double fromMs) {
  explainCh_ = explain_->play(fromMs);
  isExPlay_ = explainCh_ != nullptr;
  if (explainCh_) explainCh_->onComplete([this] { onExplainEnd(); });
}

void Custom5::onExplainEnd() {
  rt::log("explainEnd");
  isExPlay_ = false;
}

// isExPlay_ stays true through the halt, since continueMusic() uses it to tell an interrupted
// explanation from a finished one. The callback is dropped before stop() so that stopping cannot
// reach onExplainEnd and clear the flag.
void Custom5::stopMusic() {
  if (!isExPlay_ || !explainCh_) return;
  exPos_ = explainCh_->position();
  explainCh_->onComplete(nullptr);
  explainCh_->stop();
}

void Custom5::continueMusic() {
  if (isExPlay_ && explain_) playExplain(exPos_);
}

}  // namespace lectern::exercises
