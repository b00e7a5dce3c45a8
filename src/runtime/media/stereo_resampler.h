#pragma once
// The converter from a decoded audio frame's format to the mixer's (interleaved float stereo
// at the output rate), shared by sounds and the sound tracks of videos.
#include <string>

#include "runtime/media/ffmpeg_ptr.h"

namespace lectern::rt {

// A source rate past what sounds may have (cost_limits.h): its converter alone would take
// gigabytes. The reason line of its refusal.
bool sampleRateTooHigh(int rate);
std::string sampleRateRefusal(int rate);

// Opens `out` for frames like `first`; refuses a rate that is none or too high. A mono source is
// heard at its own level on both sides, not 3 dB down as FFmpeg's default matrix would have it.
// Returns 0 or an FFmpeg error code.
int openStereoResampler(const AVFrame& first, SwrPtr& out);

}  // namespace lectern::rt
