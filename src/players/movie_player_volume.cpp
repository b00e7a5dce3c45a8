// The volume the shared pop-up sets. The one volume governs the video stream only.
#include "players/movie_player.h"

namespace lectern::players {

VolumePopUp::Hooks MoviePlayer::volumeHooks() {
  return {
      .stage = [this] { return stage(); },
      .volume = [this] { return nowVol_; },
      .setVolume =
          [this](double v) {
            nowVol_ = v;
            applyVolume();
          },
      .armHide = [this] { armHide(); },
      .cancelHide = [this] { bars_.cancelHide(); },
  };
}

void MoviePlayer::applyVolume() {
  if (stream_) stream_->setSoundTransform(rt::SoundTransform{nowVol_, 0});
}

}  // namespace lectern::players
