/*
 * Loops one library sound by chaining passes: the completion callback of each channel starts the
 * next pass through playFrom.
 */
#include "exercises/event_import.h"

#include "content/content_page.h"
#include "content/controller_registry.h"
#include "exercises/exercise_kit.h"
#include "runtime/core/log.h"
#include "runtime/media/sound_channel.h"
#include "runtime/module/library.h"

namespace lectern::exercises {

LECTERN_ACTIVITY_CONTROLLER("EventImport", EventImport);

EventImport::~EventImport() {
  // The callback captures this object, so it must be cleared before the object goes, in case the
  // channel outlives it.
  stopListening();
}

void EventImport::init() {
  if (!hasLibrarySound(nowThis_, "sound_story")) {
    rt::log(missingSymbolLine("sound_story", MissingLine::Attach));
    return;
  }
  auto data = nowThis_.library()->sound("sound_story");
  if (!data) return;  // a program without a sound decoder stays silent
  sound_.emplace(std::move(data), nowThis_.ownerScope().get());
  playFrom(kFirstPassMs);
}

void EventImport::playFrom(double ms) {
  sc_ = sound_->play(ms);
  if (sc_) sc_->onComplete([this] { repeatMusic(); });
}

void EventImport::repeatMusic() {
  playFrom(0);
}

void EventImport::stopListening() {
  if (sc_) sc_->onComplete(nullptr);
}

void EventImport::stopMusic() {
  // sound_ stays empty when init found nothing to play, and playFrom would dereference it.
  if (!sound_) return;
  if (sc_) {
    // Read before the stop, while the channel still stands at the point continueMusic resumes
    // from.
    pos_ = sc_->position();
    sc_->stop();
  }
  stopListening();
}

void EventImport::continueMusic() {
  if (!sound_) return;
  playFrom(pos_);
}

void EventImport::exit() {
  if (!sound_) return;
  if (sc_) sc_->stop();
  stopListening();
}

}  // namespace lectern::exercises
