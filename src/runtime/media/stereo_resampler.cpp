/*
 * Sets up an FFmpeg converter from the format of a decoded frame to interleaved float stereo at
 * kSampleRate, after checking the frame's rate against the cost limit. FFmpeg needs the steps in
 * order: allocate, set the mix matrix, then initialise.
 */
#include "runtime/media/stereo_resampler.h"

#include <algorithm>
#include <string>

#include "runtime/core/cost_limits.h"
#include "runtime/media/audio_format.h"

extern "C" {
#include <libavutil/channel_layout.h>
}

namespace lectern::rt {

bool sampleRateTooHigh(int rate) {
  return rate > costLimits().soundSampleRate;
}

std::string sampleRateRefusal(int rate) {
  return "a sample rate of " + std::to_string(rate) + " Hz, more than " +
         std::to_string(costLimits().soundSampleRate);
}

int openStereoResampler(const AVFrame& first, SwrPtr& out) {
  if (first.sample_rate <= 0 || sampleRateTooHigh(first.sample_rate)) return AVERROR(EINVAL);
  AVChannelLayout inLayout{};
  // A frame that gives only a channel count gets FFmpeg's default layout for it, so 2 means
  // stereo; a count of 0 is treated as mono.
  if (first.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || first.ch_layout.nb_channels == 0)
    av_channel_layout_default(&inLayout, std::max(1, first.ch_layout.nb_channels));
  else
    av_channel_layout_copy(&inLayout, &first.ch_layout);
  AVChannelLayout outLayout = AV_CHANNEL_LAYOUT_STEREO;
  SwrContext* swr = nullptr;
  int err =
      swr_alloc_set_opts2(&swr, &outLayout, AV_SAMPLE_FMT_FLT, kSampleRate, &inLayout,
                          static_cast<AVSampleFormat>(first.format), first.sample_rate, 0, nullptr);
  const bool mono = inLayout.nb_channels == 1;
  av_channel_layout_uninit(&inLayout);
  if (err < 0) return err;
  // The caller's pointer owns the context from here on, also when a later step fails.
  out.reset(swr);
  if (mono) {
    const double toBothSides[2] = {1.0, 1.0};
    if (err = swr_set_matrix(swr, toBothSides, 1); err < 0) return err;
  }
  return swr_init(swr);
}

}  // namespace lectern::rt
