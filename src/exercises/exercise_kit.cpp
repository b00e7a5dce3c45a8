/*
 * Provides the helpers that page controllers share for finding clips, playing library sounds,
 * testing drops and creating or removing clips. Playback checks the library first, and a missing
 * name is logged instead of played. Created clips carry a common name prefix, by which removeClips
 * finds them again. Home positions are stored as properties on the clips themselves, so goHome
 * needs nothing but the clip.
 */
#include "exercises/exercise_kit.h"

#include "content/content_page.h"
#include "runtime/core/log.h"
#include "runtime/core/loop.h"
#include "runtime/display/bitmap.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/media/sound.h"
#include "runtime/media/sound_channel.h"
#include "runtime/media/sound_system.h"
#include "runtime/module/library.h"

namespace lectern::exercises {

std::vector<std::shared_ptr<rt::MovieClip>> scanClips(const content::ContentPage& page,
                                                      std::string_view prefix) {
  std::vector<std::shared_ptr<rt::MovieClip>> found;
  for (int i = page.numChildren() - 1; i >= 0; --i) {
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(page.childAt(i));
    // An empty prefix matches every clip on the page.
    if (clip && clip->name().starts_with(prefix)) found.push_back(std::move(clip));
  }
  return found;
}

std::string numberAfter(std::string_view name, std::string_view prefix) {
  // The prefix is only measured, not compared, so the caller passes a name already known to begin
  // with it: "photo12" with "photo" gives "12".
  return name.size() > prefix.size() ? std::string(name.substr(prefix.size())) : std::string();
}

std::string charAt(std::string_view name, std::size_t index) {
  return index < name.size() ? std::string(1, name[index]) : std::string();
}

void makePressable(rt::DisplayObject& control) {
  control.setHandCursor(true);
  if (auto* container = dynamic_cast<rt::Container*>(&control)) container->setMouseChildren(false);
}

void letPressesThrough(rt::DisplayObject& control) {
  control.setMouseEnabled(false);
  // Switching off the control alone is not enough: its children could still take the press.
  if (auto* container = dynamic_cast<rt::Container*>(&control)) container->setMouseChildren(false);
}

void raiseToTop(content::ContentPage& page, rt::DisplayObject& child) {
  // The index is valid only among the page's own children, so a child of another parent is left
  // alone. With five children the top index is 4.
  if (child.parent() == &page) page.setChildIndex(&child, page.numChildren() - 1);
}

std::string missingSymbolLine(std::string_view name, MissingLine form) {
  const std::string head = "Error : 元件庫沒有 " + std::string(name);
  return form == MissingLine::Attach ? head + " 元件,無法黏貼" : head + " 元件,取消播放。";
}

bool hasLibrarySound(const content::ContentPage& page, std::string_view name) {
  const auto& library = page.library();
  return library && library->has(name, rt::SymbolKind::Sound);
}

SoundPlay playLibrarySound(const content::ContentPage& page, std::string_view name,
                           MissingLine form) {
  // A symbol of another kind under the name is no sound: it counts as missing.
  if (!hasLibrarySound(page, name)) {
    rt::log(missingSymbolLine(name, form));
    return {};
  }
  // Marked as found before decoding, so a caller can tell a sound that cannot be played from a
  // missing one.
  SoundPlay result{true, nullptr};
  auto data = page.library()->sound(name);
  if (!data) return result;  // a program without a sound decoder stays silent
  const rt::Sound sound(std::move(data), page.ownerScope().get());
  result.channel = sound.play();
  return result;
}

bool HeldChannel::play(const content::ContentPage& page, std::string_view name, MissingLine form) {
  // Checked here as well because the check inside playLibrarySound comes only after stop(), too
  // late to spare the sound now playing. The result is true even if channel_ ends up null.
  if (!hasLibrarySound(page, name)) {
    rt::log(missingSymbolLine(name, form));
    return false;
  }
  stop();
  channel_ = playLibrarySound(page, name, form).channel;
  return true;
}

void HeldChannel::stop() {
  // The stopped channel stays in channel_ until the next play replaces it.
  if (channel_) channel_->stop();
}

void stopAllSounds() {
  if (rt::SoundSystem::hasCurrent()) rt::SoundSystem::current().stopAll();
}

rt::Rect boundsOnPage(const rt::DisplayObject& control, const content::ContentPage& page) {
  return control.bounds(&page);
}

bool boxesMeet(const rt::DisplayObject& a, const rt::DisplayObject& b,
               const content::ContentPage& page) {
  return boundsOnPage(a, page).intersects(boundsOnPage(b, page));
}

bool originInBox(const rt::DisplayObject& piece, const rt::DisplayObject& target,
                 const content::ContentPage& page) {
  // A position is relative to the parent, so it is taken through stage coordinates into the
  // page's. A piece at (10, 20) in an unscaled parent placed at (100, 50) on the page is tested as
  // (110, 70). Without a parent the position is used as it stands.
  const rt::Point origin =
      piece.parent() ? page.globalToLocal(piece.parent()->localToGlobal({piece.x(), piece.y()}))
                     : rt::Point{piece.x(), piece.y()};
  return boundsOnPage(target, page).contains(origin);
}

void noteHome(rt::DisplayObject& clip) {
  clip.setProp("orix", clip.x());
  clip.setProp("oriy", clip.y());
}

void goHome(rt::DisplayObject& clip) {
  const rt::Value x = clip.prop("orix"), y = clip.prop("oriy");
  // A clip that never went through noteHome has no stored position and stays where it is.
  if (x.isSet() && y.isSet()) clip.setPosition(x.number(), y.number());
}

std::string createdClipName() {
  // The cast drops any fraction, so 1500.7 gives "immage1500"; to_string on a double would add
  // decimals.
  return "immage" + std::to_string(static_cast<long long>(rt::Loop::current().calendarMs()));
}

std::shared_ptr<rt::MovieClip> createSticker(const content::ContentPage& page,
                                             std::string_view symbol) {
  const auto& library = page.library();
  // Without a library, or without the symbol, kind is empty and equals neither kind below, so the
  // call ends in the log line.
  const auto kind = library ? library->kindOf(symbol) : std::nullopt;
  std::shared_ptr<rt::MovieClip> sticker;
  if (kind == rt::SymbolKind::Clip) {
    sticker = library->createClip(symbol);
  } else if (kind == rt::SymbolKind::Picture) {
    sticker = rt::make<rt::MovieClip>();
    // If the bitmap cannot be made, the clip is still returned, but empty.
    if (auto bitmap = library->createBitmap(symbol)) sticker->addChild(bitmap);
  }
  if (!sticker) {
    rt::log(missingSymbolLine(symbol, MissingLine::Attach));
    return nullptr;
  }
  sticker->setName(createdClipName());
  // The sticker has no parent yet; adding it to the page is left to the caller.
  return sticker;
}

// scanClips returns a finished list that shares ownership of its clips, so removing children in
// the loop neither skips any nor frees one in use. A clip matching two prefixes is already gone at
// the second scan.
void removeClips(content::ContentPage& page, std::initializer_list<std::string_view> prefixes) {
  for (std::string_view prefix : prefixes)
    for (const auto& clip : scanClips(page, prefix)) page.removeChild(clip.get());
}

namespace {
// Identifies the paging handlers to off(), since a lambda cannot be named again for removal the
// way a method can.
constexpr std::string_view kPagingKey = "exercise.paging";
}

void PagingButtons::wire(const rt::Trackable* owner) {
  for (const char* name : {"btn_up", "btn_down"}) {
    auto button = page_.childByName(name);
    if (!button) continue;
    // The handler captures this object, so it must not outlive it. kind_ is called at the press
    // and not at wiring, so the value handed over is the current one.
    button->on(rt::Event::kMouseDown, owner, kPagingKey, [this](rt::Event& e) {
      rt::DisplayObject* pressed = e.currentTarget();
      if (!pressed) return;
      if (auto which = content::pagingButtonOf(pressed->name()))
        content::runPagingRule(page_, page_.loadItem(), *which, form_, kind_ ? kind_() : 0);
    });
  }
}

void PagingButtons::unwire(const rt::Trackable* owner) {
  for (const char* name : {"btn_up", "btn_down"})
    if (auto button = page_.childByName(name))
      button->off(rt::Event::kMouseDown, owner, kPagingKey);
}

}  // namespace lectern::exercises
