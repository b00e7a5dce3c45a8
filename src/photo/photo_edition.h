#pragma once
// The editions of the photo viewer. A page names its edition with its module's "photoEdition"
// option (fixed with the page's art); no option gives the full edition. The editions differ in
// their photo sounds and in when the two arrows are shown or hidden.
#include <optional>
#include <string_view>
#include <vector>

namespace lectern::photo {

enum class Edition {
  Full,                      // "full"
  FullAutoOnOverlayPages,    // "autoOnOverlay": auto mode and stop-on-turn only with btn_ani
  FullUntrackedSounds,       // "untrackedSounds": photo sounds not followed, no stop-on-turn
  SoundButton,               // "soundButton": one sound at a time from btn_sound
  Plain,                     // "plain"
  PlainBothAfterOverlay,     // "plainBothAfterOverlay"
  PlainFixedOnOverlayPages,  // "plainFixedOnOverlay"
  PlainFixedOnOverlayPagesOnePhotoRule,  // "plainFixedOnOverlayOnePhoto"
  PlainArrowsAlwaysShown,                // "plainArrowsShown"
};

// Where the photo sounds come from.
enum class PhotoSounds {
  List,         // one per photo, built when the page has btn_Sound
  SoundButton,  // btn_sound plays the shown photo's sound, made anew at each click
  None,
};

// On which pages the automatic step (auto mode, stop-on-turn) acts.
enum class AutoStepPages { WithoutOverlaySwitch, WithOverlaySwitch, Never };

// When a turn sets the arrows by position.
enum class TurnArrows { Always, NotWithOverlaySwitch, Never };

struct EditionRules {
  PhotoSounds photoSounds = PhotoSounds::List;
  AutoStepPages autoStep = AutoStepPages::WithoutOverlaySwitch;
  bool readsTurnStop = true;     // looks for TurnStopText
  bool tracksPhotoSound = true;  // follows the photo sound to its end, pauses and releases it
  bool explainAlways = false;    // plays sound_explain even on a page with btn_Sound
  bool hidesLeftAtStart = true;
  bool onePhotoRule = true;  // hides the right arrow at start with exactly one photo
  TurnArrows turnArrows = TurnArrows::Always;
  bool bothShownAfterOverlay = false;  // else by position for photo 1
};

// Unknown names give nothing (the caller logs and runs the full edition).
std::optional<Edition> editionNamed(std::string_view name);
// Every name of an edition ("" and "full" both name the full edition).
std::vector<std::string_view> editionNames();
EditionRules rulesOf(Edition edition);

}  // namespace lectern::photo
