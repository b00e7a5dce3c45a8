#include "players/play_music.h"

#include <string>

#include "content/content_page.h"
#include "content/controller_registry.h"
#include "players/sound_button_name.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/media/sound_channel.h"
#include "runtime/media/sound_system.h"
#include "runtime/module/library.h"

namespace lectern::players {

LECTERN_ACTIVITY_CONTROLLER("PlayMusic", PlayMusic);

using rt::Event;

void PlayMusic::init() {
  for (int i = nowThis_.numChildren() - 1; i >= 0; --i) {
    std::shared_ptr<rt::DisplayObject> child = nowThis_.childAt(i);
    if (!child || !isSoundButtonName(child->name())) continue;
    if (auto* clip = dynamic_cast<rt::MovieClip*>(child.get())) {
      // The clip itself, not its art, is the target of every press and hover.
      clip->setMouseChildren(false);
      clip->gotoAndStop(1);
      clip->setHandCursor(true);
    }
    child->on(Event::kMouseDown, this, &PlayMusic::playSound);
    child->on(Event::kMouseOver, this, &PlayMusic::onOver);
  }
}

void PlayMusic::playSound(Event& e) {
  rt::DisplayObject* button = e.currentTarget();
  if (!button) return;
  const std::optional<std::string> name = soundNameOf(button->name());
  if (!name) return;
  const auto& library = nowThis_.library();
  // A symbol of another kind under the name is no sound to play: it counts as missing.
  if (!library || !library->has(*name, rt::SymbolKind::Sound)) {
    rt::log("Error : 元件庫沒有 " + *name + " 元件,取消播放。");
    return;
  }
  auto data = library->sound(*name);
  if (!data) return;  // a program without a sound decoder stays silent
  if (soundCh_) soundCh_->stop();
  sound_.emplace(std::move(data), nowThis_.ownerScope().get());
  // Null when no voice is free: then there is no current channel to pause or resume.
  soundCh_ = sound_->play();
}

void PlayMusic::onOver(Event& e) {
  rt::DisplayObject* button = e.currentTarget();
  if (!button) return;
  auto* clip = dynamic_cast<rt::MovieClip*>(button);
  if (e.type() == Event::kMouseOver) {
    button->on(Event::kMouseOut, this, &PlayMusic::onOver);
    if (clip) clip->gotoAndStop(2);
  } else if (e.type() == Event::kMouseOut) {
    button->off(Event::kMouseOut, this, &PlayMusic::onOver);
    if (clip) clip->gotoAndStop(1);
  }
}

void PlayMusic::stopMusic() {
  if (soundCh_) {
    soundPos_ = soundCh_->position();
    soundCh_->stop();
  }
  if (rt::SoundSystem::hasCurrent()) rt::SoundSystem::current().stopAll();
}

void PlayMusic::continueMusic() {
  if (!soundCh_ || !sound_) return;
  soundCh_ = sound_->play(soundPos_);
  soundPos_ = 0;
}

void PlayMusic::exit() {
  if (soundCh_) soundCh_->stop();
}

}  // namespace lectern::players
