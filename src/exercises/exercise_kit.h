#pragma once
// What every page exercise shares: finding the controls of the page's art (by name, by name and
// number, by a scan for a name prefix), wiring pressable controls, the library sound lookup and
// its missing-symbol lines, the one held feedback channel, the drop tests in page coordinates,
// the home positions kept on placed clips, and the sub-page paging buttons.
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/paging_rule.h"
#include "runtime/display/geometry.h"

namespace lectern::rt {
class DisplayObject;
class MovieClip;
class SoundChannel;
class Trackable;
}  // namespace lectern::rt

namespace lectern::content {
class ContentPage;
}

namespace lectern::exercises {

// The page's direct children that are clips and whose instance name begins with `prefix`, from
// the top of the stacking order down (the topmost first). Buttons, shapes and text are passed
// over.
std::vector<std::shared_ptr<rt::MovieClip>> scanClips(const content::ContentPage& page,
                                                      std::string_view prefix);

// The text after `prefix` in `name` ("move2" after "move" is "2"); empty when `name` is no
// longer than the prefix.
std::string numberAfter(std::string_view name, std::string_view prefix);
// The one character at `index` as text (empty past the end), as the pages' single-digit names
// are read.
std::string charAt(std::string_view name, std::size_t index);

// A pressable control: the hand cursor, and its children not mouse-enabled, so that a press
// names the control itself.
void makePressable(rt::DisplayObject& control);
// A control that lets presses through to what lies beneath (slots, targets, cursor clips).
void letPressesThrough(rt::DisplayObject& control);

// Raises a child of the page to the top of its stacking order.
void raiseToTop(content::ContentPage& page, rt::DisplayObject& child);

// The missing-symbol line in its two forms.
enum class MissingLine {
  Attach,    // "Error : 元件庫沒有 " + name + " 元件,無法黏貼"
  Playback,  // "Error : 元件庫沒有 " + name + " 元件,取消播放。"
};
std::string missingSymbolLine(std::string_view name, MissingLine form);

// The outcome of a library sound lookup: `found` is false (and the line logged) when the page's
// library has no sound of that name; the channel is null when the sound was found but no voice
// (or no decoder) was there to play it.
struct SoundPlay {
  bool found = false;
  std::shared_ptr<rt::SoundChannel> channel;
};
// Looks the sound up in the page module's library and plays it once from its start.
SoundPlay playLibrarySound(const content::ContentPage& page, std::string_view name,
                           MissingLine form);
// True when the page's library carries a sound of that name.
bool hasLibrarySound(const content::ContentPage& page, std::string_view name);

// The one channel a controller holds for its feedback sounds: a new sound, once found, stops
// the previous one before it starts, so feedback never overlaps; a missing one leaves the
// previous one playing.
class HeldChannel {
 public:
  // False when the sound is missing (logged).
  bool play(const content::ContentPage& page, std::string_view name, MissingLine form);
  void stop();
  const std::shared_ptr<rt::SoundChannel>& channel() const { return channel_; }

 private:
  std::shared_ptr<rt::SoundChannel> channel_;
};

// Stops every sound of the program.
void stopAllSounds();

// The painted bounds of a control in the page's coordinates.
rt::Rect boundsOnPage(const rt::DisplayObject& control, const content::ContentPage& page);
// Bounding-box overlap: the two boxes meet in page coordinates (touching edges count).
bool boxesMeet(const rt::DisplayObject& a, const rt::DisplayObject& b,
               const content::ContentPage& page);
// Point in box: the piece's origin lies inside the target's box in page coordinates.
bool originInBox(const rt::DisplayObject& piece, const rt::DisplayObject& target,
                 const content::ContentPage& page);

// Home positions written on placed clips ("orix", "oriy"), for the steps that put them back.
void noteHome(rt::DisplayObject& clip);
void goHome(rt::DisplayObject& clip);

// The name of a clip an exercise creates (stickers, trails): "immage" followed by the calendar
// time in milliseconds. Clips made within one millisecond share it; clear steps go by the prefix.
std::string createdClipName();
// A new sticker from the library symbol `symbol` (a clip symbol, or a picture symbol shown in a
// new clip), named as a created clip; null, with the attach-form line logged, when the library
// has neither.
std::shared_ptr<rt::MovieClip> createSticker(const content::ContentPage& page,
                                             std::string_view symbol);
// Removes from the page every clip child whose name begins with one of the prefixes.
void removeClips(content::ContentPage& page, std::initializer_list<std::string_view> prefixes);

// The paging buttons `btn_up` and `btn_down`, where the page carries them. Each press names the
// neighbouring sub-page from the page's load item, logs it in the form's line and, only when the
// page was loaded into the shell, opens it.
class PagingButtons {
 public:
  // `kind`: the hand-over kind at the press (0 when not given).
  PagingButtons(content::ContentPage& page, content::PagingForm form,
                std::function<int()> kind = nullptr)
      : page_(page), form_(form), kind_(std::move(kind)) {}
  // `owner` is the controller whose life bounds the handlers.
  void wire(const rt::Trackable* owner);
  void unwire(const rt::Trackable* owner);

 private:
  content::ContentPage& page_;
  content::PagingForm form_;
  std::function<int()> kind_;
};

// The form of the controllers whose line ends after "種類為" and that hand no kind over.
inline constexpr content::PagingForm kPagingNoKind{content::PagingLog::BlankKind,
                                                   content::PagingCall::ChangePage};
// The form that hands the kind over to the next page.
inline constexpr content::PagingForm kPagingHandOver{content::PagingLog::WithKind,
                                                     content::PagingCall::ChangePageWithKind};

}  // namespace lectern::exercises
