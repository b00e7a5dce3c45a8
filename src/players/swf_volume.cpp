// The volume the shared pop-up sets: kept in the sound transform and applied to the movie.
#include "players/swf_player.h"

namespace lectern::players {

VolumePopUp::Hooks SwfPlayer::volumeHooks() {
  return {
      .stage = [this] { return stage(); },
      .volume = [this] { return sndTr_.volume; },
      .setVolume =
          [this](double v) {
            sndTr_.volume = v;
            applyVolume();
          },
      .armHide = [this] { armHide(); },
      .cancelHide = [this] { bars_.cancelHide(); },
  };
}

void SwfPlayer::applyVolume() {
  if (nowSwf_) nowSwf_->setSoundTransform(sndTr_);
}

}  // namespace lectern::players
