#include "runtime/media/video_limits.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/format.h"
#include "runtime/media/video_audio_track.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace lectern::rt {
namespace {

// Seconds of a stream's own time stamp on the video's clock.
double clockSeconds(const AVFormatContext& format, const AVStream& st, std::int64_t ts) {
  return static_cast<double>(ts) * av_q2d(st.time_base) - videoTimelineOrigin(&format);
}

// The longest the headers say the file or any of its streams lasts (0 when they do not say).
double declaredSeconds(const AVFormatContext& format) {
  double seconds = 0;
  if (format.duration != AV_NOPTS_VALUE && format.duration > 0)
    seconds = static_cast<double>(format.duration) / AV_TIME_BASE;
  for (unsigned i = 0; i < format.nb_streams; ++i) {
    const AVStream& st = *format.streams[i];
    if (st.duration != AV_NOPTS_VALUE && st.duration > 0 && st.time_base.den > 0)
      seconds = std::max(seconds, static_cast<double>(st.duration) * av_q2d(st.time_base));
  }
  return seconds;
}

// The time up to which the samples of `st` are in the file whole: that of the first one that
// is not (or none when all are).
std::optional<double> streamDataEnd(const AVFormatContext& format, AVStream& st,
                                    std::int64_t fileSize) {
  const int count = avformat_index_get_entries_count(&st);
  for (int i = 0; i < count; ++i) {
    const AVIndexEntry* e = avformat_index_get_entry(&st, i);
    if (e && e->pos >= 0 && e->pos > fileSize - e->size)  // so that no sum overflows
      return std::max(0.0, clockSeconds(format, st, e->timestamp));
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> videoRefusal(const AVFormatContext& format, int pictures, int sound,
                                        const CostLimits& limits) {
  if (pictures >= 0) {
    const AVStream& st = *format.streams[pictures];
    const auto w = static_cast<std::uint64_t>(std::max(0, st.codecpar->width));
    const auto h = static_cast<std::uint64_t>(std::max(0, st.codecpar->height));
    if (w > limits.videoSide || h > limits.videoSide || w * h > limits.videoPixels)
      return "pictures of " + std::to_string(w) + " x " + std::to_string(h) +
             " pixels, more than a video may have (" + std::to_string(limits.videoSide) +
             " a side, " + std::to_string(limits.videoPixels) + " in all)";
    const AVRational rate = st.avg_frame_rate;
    if (rate.num > 0 && rate.den > 0 && av_q2d(rate) > limits.videoFrameRate)
      return formatNumber(std::round(av_q2d(rate))) + " pictures a second, more than " +
             formatNumber(limits.videoFrameRate);
  }
  if (const double seconds = declaredSeconds(format); !(seconds <= limits.videoSeconds))
    return formatNumber(std::round(seconds)) + " seconds long, more than " +
           formatNumber(limits.videoSeconds);
  if (sound >= 0) {
    const AVStream& st = *format.streams[sound];
    if (st.start_time != AV_NOPTS_VALUE) {
      const double late = clockSeconds(format, st, st.start_time);
      if (!(late <= limits.videoSoundDelay))
        return "its sound starts " + formatNumber(std::round(late)) +
               " seconds after its start, more than " + formatNumber(limits.videoSoundDelay);
    }
  }
  return std::nullopt;
}

std::optional<double> dataRunsOutAt(const AVFormatContext& format, std::int64_t fileSize,
                                    int pictures, int sound) {
  if (fileSize <= 0) return std::nullopt;
  std::optional<double> end;
  for (int index : {pictures, sound}) {
    if (index < 0) continue;
    // A stream that is there whole lasts as long as the file says.
    auto streamEnd = streamDataEnd(format, *format.streams[index], fileSize);
    if (!streamEnd) return std::nullopt;
    end = std::max(end.value_or(0.0), *streamEnd);
  }
  return end;
}

}  // namespace lectern::rt
