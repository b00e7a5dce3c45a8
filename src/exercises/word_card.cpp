/*
 * Steps through word cards held as frames of one clip and plays the sound numbered like the
 * current card. The step handlers change nowFrame_ and leave the display to showCard, which also
 * decides which step buttons are visible. Reading a card fills sound_ and ch_, which the focus
 * handlers use to stop the sound and play it on from the stored position.
 */
#include "exercises/word_card.h"

#include <string>

#include "content/content_page.h"
#include "content/controller_registry.h"
#include "exercises/exercise_kit.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/media/sound_channel.h"
#include "runtime/module/library.h"

namespace lectern::exercises {

LECTERN_ACTIVITY_CONTROLLER("WordCard", WordCard);

using rt::Event;

void WordCard::init() {
  nextBtn_ = nowThis_.childByName("btn_next");
  prevBtn_ = nowThis_.childByName("btn_prev");
  cardMc_ = nowThis_.childAs<rt::MovieClip>("mc_card");
  readBtn_ = nowThis_.childByName("btn_read");
  // Without a card clip the page counts as having a single card, so the next button is hidden
  // below.
  finalFrame_ = cardMc_ ? cardMc_->totalFrames() : 1;
  topFrame_ = 1;
  nowFrame_ = 1;
  if (cardMc_) cardMc_->gotoAndStop(1);
  if (readBtn_) readBtn_->on(Event::kMouseDown, this, &WordCard::onReadBtnDown);
  if (nextBtn_) nextBtn_->on(Event::kMouseDown, this, &WordCard::onNextBtnDown);
  if (prevBtn_) prevBtn_->on(Event::kMouseDown, this, &WordCard::onPrevBtnDown);
  if (finalFrame_ == 1 && nextBtn_) nextBtn_->setVisible(false);
  if (prevBtn_) prevBtn_->setVisible(false);
}

void WordCard::onNextBtnDown(Event&) {
  ++nowFrame_;
  showCard();
}

void WordCard::onPrevBtnDown(Event&) {
  --nowFrame_;
  showCard();
}

// The step handlers do not clamp nowFrame_; hiding the buttons at the ends is what keeps it in
// range. With three cards, card 1 hides only the previous button, card 2 shows both and card 3
// hides only the next button.
void WordCard::showCard() {
  if (cardMc_) cardMc_->gotoAndStop(nowFrame_);
  const bool first = nowFrame_ == topFrame_, last = nowFrame_ == finalFrame_;
  if (prevBtn_) prevBtn_->setVisible(!first);
  if (nextBtn_) nextBtn_->setVisible(first || !last);
}

void WordCard::onReadBtnDown(Event&) {
  // Keeps two readings from sounding over each other.
  if (ch_) ch_->stop();
  // Emptied before the lookup, so a card without a sound leaves nothing for continueMusic to play.
  sound_.reset();
  const std::string name = "sound_" + std::to_string(nowFrame_);
  if (!hasLibrarySound(nowThis_, name)) {
    rt::log(missingSymbolLine(name, MissingLine::Playback));
    return;
  }
  auto data = nowThis_.library()->sound(name);
  if (!data) return;
  sound_.emplace(std::move(data), nowThis_.ownerScope().get());
  ch_ = sound_->play();
}

void WordCard::stopMusic() {
  if (!ch_) return;
  // Read before the stop, while the channel is still at the point to resume from.
  pos_ = ch_->position();
  ch_->stop();
}

void WordCard::continueMusic() {
  if (!sound_) return;
  ch_ = sound_->play(pos_);
}

void WordCard::exit() {
  if (ch_) ch_->stop();
  if (readBtn_) readBtn_->off(Event::kMouseDown, this, &WordCard::onReadBtnDown);
  if (nextBtn_) nextBtn_->off(Event::kMouseDown, this, &WordCard::onNextBtnDown);
  if (prevBtn_) prevBtn_->off(Event::kMouseDown, this, &WordCard::onPrevBtnDown);
}

}  // namespace lectern::exercises
