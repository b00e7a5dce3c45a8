#include "photo/photo_edition.h"

#include <array>
#include <utility>

namespace lectern::photo {

namespace {

constexpr std::array<std::pair<std::string_view, Edition>, 10> kNames{{
    {"", Edition::Full},
    {"full", Edition::Full},
    {"autoOnOverlay", Edition::FullAutoOnOverlayPages},
    {"untrackedSounds", Edition::FullUntrackedSounds},
    {"soundButton", Edition::SoundButton},
    {"plain", Edition::Plain},
    {"plainBothAfterOverlay", Edition::PlainBothAfterOverlay},
    {"plainFixedOnOverlay", Edition::PlainFixedOnOverlayPages},
    {"plainFixedOnOverlayOnePhoto", Edition::PlainFixedOnOverlayPagesOnePhotoRule},
    {"plainArrowsShown", Edition::PlainArrowsAlwaysShown},
}};

EditionRules plain() {
  EditionRules r;
  r.photoSounds = PhotoSounds::None;
  r.autoStep = AutoStepPages::Never;
  r.readsTurnStop = false;
  r.tracksPhotoSound = false;
  r.explainAlways = true;
  return r;
}

}  // namespace

std::optional<Edition> editionNamed(std::string_view name) {
  for (const auto& [n, e] : kNames)
    if (n == name) return e;
  return std::nullopt;
}

std::vector<std::string_view> editionNames() {
  std::vector<std::string_view> out;
  for (const auto& [n, e] : kNames) out.push_back(n);
  return out;
}

EditionRules rulesOf(Edition edition) {
  EditionRules r;
  switch (edition) {
    case Edition::Full:
      break;
    case Edition::FullAutoOnOverlayPages:
      r.autoStep = AutoStepPages::WithOverlaySwitch;
      break;
    case Edition::FullUntrackedSounds:
      r.readsTurnStop = false;
      r.tracksPhotoSound = false;
      break;
    case Edition::SoundButton:
      r = plain();
      r.photoSounds = PhotoSounds::SoundButton;
      break;
    case Edition::Plain:
      r = plain();
      break;
    case Edition::PlainBothAfterOverlay:
      r = plain();
      r.onePhotoRule = false;
      r.bothShownAfterOverlay = true;
      break;
    case Edition::PlainFixedOnOverlayPages:
      r = plain();
      r.onePhotoRule = false;
      r.turnArrows = TurnArrows::NotWithOverlaySwitch;
      r.bothShownAfterOverlay = true;
      break;
    case Edition::PlainFixedOnOverlayPagesOnePhotoRule:
      r = plain();
      r.turnArrows = TurnArrows::NotWithOverlaySwitch;
      r.bothShownAfterOverlay = true;
      break;
    case Edition::PlainArrowsAlwaysShown:
      r = plain();
      r.hidesLeftAtStart = false;
      r.onePhotoRule = false;
      r.turnArrows = TurnArrows::Never;
      r.bothShownAfterOverlay = true;
      break;
  }
  return r;
}

}  // namespace lectern::photo
