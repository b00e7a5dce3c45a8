// A video stream as a lesson plays it, on the real clock: the memory that a long clip costs
// beyond a short one, how soon its sound follows the first picture, how soon a seek in a
// full-HD clip with key frames 8 s apart shows the new place, and whether full-HD pictures keep
// up with their frame rate, with the CPU time that costs against decoding the same clip with
// FFmpeg alone.
//
// Each benchmark runs once (its figures are its counters); the clips are encoded when first
// needed, which takes some seconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench_clip.h"
#include "runtime/core/loop.h"
#include "runtime/display/display_object.h"
#include "runtime/display/stage.h"
#include "runtime/graphics/cairo_ptr.h"
#include "runtime/media/audio_device.h"
#include "runtime/media/audio_format.h"
#include "runtime/media/command_ring.h"
#include "runtime/media/mixer.h"
#include "runtime/media/null_audio_device.h"
#include "runtime/media/sound_system.h"
#include "runtime/media/video_stream.h"
#include "runtime/media/video_view.h"
#include "runtime/render/stage_renderer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace lectern::rt {
namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

double processCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double residentMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// A plain 720p scene with sound, `seconds` long: its length is what matters, not its pictures.
bench::ClipShape plain720p(double seconds) {
  return {.width = 1280,
          .height = 720,
          .fps = 5,
          .seconds = seconds,
          .keyEverySeconds = 10,
          .bitRate = 500'000,
          .detailed = false};
}

const bench::TempClip& longClip() {  // 10 minutes
  static const bench::TempClip clip("long", plain720p(600));
  return clip;
}

const bench::TempClip& shortClip() {  // 30 s
  static const bench::TempClip clip("short", plain720p(30));
  return clip;
}

const bench::TempClip& hdClip() {  // 24 s of 1080p at 30 fps, a key frame every 8 s
  static const bench::TempClip clip("hd", {.seconds = 24, .keyEverySeconds = 8});
  return clip;
}

// The output device as SDL drives it: a thread of its own asks the mixer for a block every
// 1024 frames of time and never waits for the loop. It notes when sound first leaves it.
class ThreadedDevice : public AudioDevice {
 public:
  ThreadedDevice() : thread_([this] { run(); }) {}
  ~ThreadedDevice() override {
    stop_ = true;
    thread_.join();
    releaseAll();
  }
  const char* name() const override { return "bench"; }

  // When the first sample that is not silence was rendered (none yet: nullopt).
  std::optional<Clock::time_point> firstSound() const {
    if (!heard_.load()) return std::nullopt;
    return heardAt_;
  }
  void forgetSound() { heard_ = false; }

 protected:
  void deliver(const MixCommand& cmd) override {
    while (!backlog_.empty() && ring_.push(backlog_.front())) backlog_.erase(backlog_.begin());
    if (!backlog_.empty() || !ring_.push(cmd)) backlog_.push_back(cmd);
  }
  std::uint64_t appliedSeq() const override { return applied_.load(); }

 private:
  void run() {
    constexpr int kBlock = 1024;
    std::vector<float> out(kBlock * kOutputChannels);
    auto next = Clock::now();
    while (!stop_) {
      MixCommand cmd;
      std::uint64_t applied = applied_.load();
      while (ring_.pop(cmd)) {
        mixer_.apply(cmd);
        applied = cmd.seq;
      }
      mixer_.render(out.data(), kBlock);
      applied_ = applied;
      if (!heard_.load() &&
          std::any_of(out.begin(), out.end(), [](float s) { return s != 0.0f; })) {
        heardAt_ = Clock::now();
        heard_ = true;
      }
      next += std::chrono::microseconds(1'000'000LL * kBlock / kSampleRate);
      std::this_thread::sleep_until(next);
    }
  }

  CommandRing<MixCommand, 1024> ring_;
  std::vector<MixCommand> backlog_;
  Mixer mixer_;
  std::atomic<std::uint64_t> applied_{0};
  std::atomic<bool> stop_{false};
  std::atomic<bool> heard_{false};
  Clock::time_point heardAt_;
  std::thread thread_;
};

// A real-clock loop with a sound system and one stream shown in a view.
struct Player {
  explicit Player(std::unique_ptr<AudioDevice> device = nullptr)
      : sounds(device ? std::move(device) : std::make_unique<NullAudioDevice>(loop)) {
    view->attachStream(stream);
  }
  ~Player() {
    if (stream) stream->close();
  }

  // Turns the loop until `done` holds or `limitMs` has passed; false on the limit.
  template <class Done>
  bool runUntil(Done done, double limitMs = 20000) {
    const auto start = Clock::now();
    while (!done()) {
      if (msSince(start) > limitMs) return false;
      loop.runDue();
      if (afterTurn) afterTurn();
      // As the program's own run does: asleep until the next task falls due (or at most
      // `longestSleepMs`, for figures that a late look would blur).
      const double idle = loop.untilNextDue();
      std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(
          std::clamp(idle < 0 ? longestSleepMs : idle, 0.0, longestSleepMs)));
    }
    return true;
  }
  void runFor(double ms) {
    const auto start = Clock::now();
    runUntil([&] { return msSince(start) >= ms; }, ms + 1000);
  }

  Loop loop{Loop::ClockKind::Real};
  SoundSystem sounds;
  std::shared_ptr<VideoStream> stream = VideoStream::create();
  std::shared_ptr<VideoView> view = make<VideoView>(464, 261);
  std::function<void()> afterTurn;  // what the window does after each turn
  double longestSleepMs = 1;
};

// The peak resident memory while `clip` plays for a few seconds.
double residentWhilePlaying(const std::filesystem::path& clip) {
  Player p;
  p.stream->play(clip.string());
  double peak = 0;
  const auto start = Clock::now();
  p.runUntil(
      [&] {
        peak = std::max(peak, residentMb());
        return msSince(start) > 4000;
      },
      6000);
  return peak;
}

void BM_LongClipMemory(benchmark::State& state) {
  const auto& shortPath = shortClip().path();
  const auto& longPath = longClip().path();
  for (auto _ : state) {
    const double shortMb = residentWhilePlaying(shortPath);
    const double longMb = residentWhilePlaying(longPath);
    state.counters["rss_30s_MB"] = shortMb;
    state.counters["rss_10min_MB"] = longMb;
    state.counters["extra_MB"] = longMb - shortMb;
  }
}
BENCHMARK(BM_LongClipMemory)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SoundStartAfterFirstPicture(benchmark::State& state) {
  auto device = std::make_unique<ThreadedDevice>();
  ThreadedDevice* out = device.get();
  Player p(std::move(device));
  std::vector<double> lags;
  for (auto _ : state) {
    for (int start = 0; start < 5; ++start) {
      out->forgetSound();
      const std::uint64_t serial = p.stream->pictureSerial();
      // Every second start comes after a seek into the middle of the clip.
      p.stream->play(longClip().path().string());
      if (start % 2 == 1) p.stream->seek(300);
      if (!p.runUntil([&] { return p.stream->pictureSerial() != serial; })) {
        state.SkipWithError("no picture");
        return;
      }
      const auto picture = Clock::now();
      if (!p.runUntil([&] { return out->firstSound().has_value(); })) {
        state.SkipWithError("no sound");
        return;
      }
      lags.push_back(
          std::chrono::duration<double, std::milli>(*out->firstSound() - picture).count());
      p.stream->close();
    }
  }
  state.counters["median_ms"] = median(lags);
  state.counters["max_ms"] = *std::max_element(lags.begin(), lags.end());
}
BENCHMARK(BM_SoundStartAfterFirstPicture)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Seek targets spread over the full-HD clip and over the distance from the key frame before
// each.
constexpr double kSeekTargets[] = {13.9, 2.5,  21.3, 7.7,  10.2, 18.8,
                                   4.4,  15.6, 0.9,  23.0, 12.0, 6.3};

// FFmpeg alone, for scale: the wall time from a seek to the key frame before each target to
// the first decoded picture past it, every picture decoded, with FFmpeg's own choice of threads.
std::vector<double> referenceSeeksMs(const std::filesystem::path& path) {
  std::vector<double> waits;
  AVFormatContext* fmt = nullptr;
  if (avformat_open_input(&fmt, path.c_str(), nullptr, nullptr) < 0) return waits;
  avformat_find_stream_info(fmt, nullptr);
  const int v = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  const AVCodec* c = v >= 0 ? avcodec_find_decoder(fmt->streams[v]->codecpar->codec_id) : nullptr;
  AVCodecContext* codec = c ? avcodec_alloc_context3(c) : nullptr;
  AVPacket* pkt = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  if (codec) codec->thread_count = 0;
  if (codec && avcodec_parameters_to_context(codec, fmt->streams[v]->codecpar) >= 0 &&
      avcodec_open2(codec, c, nullptr) >= 0) {
    const double base = av_q2d(fmt->streams[v]->time_base);
    for (double to : kSeekTargets) {
      const auto start = Clock::now();
      av_seek_frame(fmt, v, static_cast<std::int64_t>(to / base), AVSEEK_FLAG_BACKWARD);
      avcodec_flush_buffers(codec);
      bool past = false;
      while (!past && av_read_frame(fmt, pkt) >= 0) {
        if (pkt->stream_index == v && avcodec_send_packet(codec, pkt) >= 0) {
          while (!past && avcodec_receive_frame(codec, frame) == 0) {
            past = static_cast<double>(frame->best_effort_timestamp) * base > to;
            av_frame_unref(frame);
          }
        }
        av_packet_unref(pkt);
      }
      waits.push_back(msSince(start));
    }
  }
  av_frame_free(&frame);
  av_packet_free(&pkt);
  avcodec_free_context(&codec);
  avformat_close_input(&fmt);
  return waits;
}

void BM_SeekToFirstPicture1080p(benchmark::State& state) {
  const auto& path = hdClip().path();
  Player p;
  std::vector<double> waits;
  for (auto _ : state) {
    p.stream->play(path.string());
    p.runFor(500);
    for (double to : kSeekTargets) {
      const std::uint64_t serial = p.stream->pictureSerial();
      const auto start = Clock::now();
      p.stream->seek(to);
      if (!p.runUntil([&] { return p.stream->pictureSerial() != serial; })) {
        state.SkipWithError("no picture after a seek");
        return;
      }
      waits.push_back(msSince(start));
      p.runFor(300);  // plays on a little, as a teacher would watch
    }
  }
  state.counters["median_ms"] = median(waits);
  state.counters["max_ms"] = *std::max_element(waits.begin(), waits.end());
  state.counters["ffmpeg_median_ms"] = median(referenceSeeksMs(path));
}
BENCHMARK(BM_SeekToFirstPicture1080p)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// FFmpeg alone: the file opened and its pictures and sound decoded by libavcodec up to
// `seconds`, as fast as it goes, as FFmpeg's own program decodes it (`ffmpeg -i clip -f null -`:
// the pictures with FFmpeg's own choice of threads), or with `oneThread` the cheapest way, the
// pictures on a single thread.
double referenceDecodeCpu(const std::filesystem::path& path, double seconds, bool oneThread) {
  const double cpu0 = processCpuSeconds();
  AVFormatContext* fmt = nullptr;
  if (avformat_open_input(&fmt, path.c_str(), nullptr, nullptr) < 0) return 0;
  avformat_find_stream_info(fmt, nullptr);
  std::vector<AVCodecContext*> codecs(fmt->nb_streams, nullptr);
  for (unsigned i = 0; i < fmt->nb_streams; ++i) {
    const AVStream& st = *fmt->streams[i];
    const AVCodec* c = avcodec_find_decoder(st.codecpar->codec_id);
    codecs[i] = avcodec_alloc_context3(c);
    avcodec_parameters_to_context(codecs[i], st.codecpar);
    codecs[i]->thread_count = oneThread ? 1 : 0;
    avcodec_open2(codecs[i], c, nullptr);
  }
  AVPacket* pkt = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  auto drain = [&](unsigned i) {
    while (avcodec_receive_frame(codecs[i], frame) == 0) av_frame_unref(frame);
  };
  while (av_read_frame(fmt, pkt) >= 0) {
    const auto i = static_cast<unsigned>(pkt->stream_index);
    const bool within = pkt->pts * av_q2d(fmt->streams[i]->time_base) < seconds;
    if (within && avcodec_send_packet(codecs[i], pkt) >= 0) drain(i);
    av_packet_unref(pkt);
  }
  for (unsigned i = 0; i < fmt->nb_streams; ++i) {
    avcodec_send_packet(codecs[i], nullptr);
    drain(i);
  }
  av_frame_free(&frame);
  av_packet_free(&pkt);
  for (auto* c : codecs) avcodec_free_context(&c);
  avformat_close_input(&fmt);
  return processCpuSeconds() - cpu0;
}

// The screen of a video page: an 800 x 600 stage stretched over 1920 x 1080 pixels, the
// page's view where a video page holds it (464 x 261 at 40, 161: 1114 x 470 pixels) or
// maximised as the page does it, to the stage's width (1920 x 810 pixels).
struct Screen {
  static constexpr int kWidth = 1920, kHeight = 1080;
  explicit Screen(Player& p, bool maximised) {
    stage->addChild(p.view);
    p.view->setSmoothing(true);  // as the page has it
    if (maximised) {
      const double scale = 800 / p.view->boxWidth();
      p.view->setScaleX(scale);
      p.view->setScaleY(scale);
      p.view->setPosition(0, (600 - p.view->boxHeight() * scale) / 2);
    } else {
      p.view->setPosition(40, 161);
    }
    p.afterTurn = [this] { draw(); };
    p.longestSleepMs = 50;  // the program's run wakes for its tasks and input only
  }
  // What the window does after each turn of the loop: draws what changed, and notes how late
  // each new picture reaches the screen.
  void draw() {
    renderer.render(*stage, target.get(), toScreen);
    if (!stream || stream->pictureSerial() == drawnSerial) return;
    drawnSerial = stream->pictureSerial();
    if (stream->picture() && stream->time() - stream->pictureTime() > frameSeconds) ++late;
  }

  std::shared_ptr<Stage> stage = Stage::create(800, 600, 24);
  SurfacePtr target = makeImageSurface(kWidth, kHeight);
  Matrix toScreen{kWidth / 800.0, 0, 0, kHeight / 600.0, 0, 0};
  StageRenderer renderer;
  std::shared_ptr<VideoStream> stream;
  double frameSeconds = 1.0 / 30;
  std::uint64_t drawnSerial = 0;
  int late = 0;
};

// 10 s of the full-HD clip played on the real clock as a video page plays it: its sound mixed
// as the sound card asks, the pictures drawn in the page's view (0) or maximised (1). Counters:
// the pictures shown against the 300 due, those that reached the screen more than a frame late,
// and the process's CPU time over the playback (opening the file, decoding pictures and sound,
// converting them, drawing, mixing, the loop) against FFmpeg alone opening and decoding the same
// 10 s in the same process: as its own program does (cpu_ratio, the goal's measure), and on a
// single thread, the cheapest decoding there is (one_thread_ratio).
void BM_Playback1080p(benchmark::State& state) {
  const auto& path = hdClip().path();
  constexpr double kSeconds = 10;
  for (auto _ : state) {
    // FFmpeg's decoding just before and just after the playback, so that a machine whose load
    // drifts weighs on both sides alike.
    double reference = referenceDecodeCpu(path, kSeconds, false) / 2;
    double oneThread = referenceDecodeCpu(path, kSeconds, true) / 2;
    double cpu = 0;
    int shown = 0, late = 0;
    {
      Player p(std::make_unique<ThreadedDevice>());
      Screen screen(p, state.range(0) == 1);
      screen.stream = p.stream;
      p.runFor(200);  // the first full draw is not the playback's
      const double cpu0 = processCpuSeconds();
      p.stream->play(path.string());
      p.runUntil([&] { return p.stream->pictureSerial() > 0; });
      const std::uint64_t first = p.stream->pictureSerial();
      p.runUntil([&] { return p.stream->time() >= kSeconds; }, kSeconds * 1000 + 5000);
      shown = static_cast<int>(p.stream->pictureSerial() - first) + 1;
      late = screen.late;
      p.stream->close();
      cpu = processCpuSeconds() - cpu0;
    }
    oneThread += referenceDecodeCpu(path, kSeconds, true) / 2;
    reference += referenceDecodeCpu(path, kSeconds, false) / 2;
    const int due = static_cast<int>(kSeconds * 30);
    state.counters["shown"] = shown;
    state.counters["dropped"] = std::max(0, due - shown);
    state.counters["late"] = late;
    state.counters["cpu_s"] = cpu;
    state.counters["ffmpeg_cpu_s"] = reference;
    state.counters["cpu_ratio"] = reference > 0 ? cpu / reference : 0;
    state.counters["one_thread_cpu_s"] = oneThread;
    state.counters["one_thread_ratio"] = oneThread > 0 ? cpu / oneThread : 0;
  }
}
BENCHMARK(BM_Playback1080p)
    ->ArgName("maximised")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The memory a seek and the end of the full-HD clip leave behind once the page is left: the
// resident size while it plays in the page's view before the first seek, and after two seeks,
// the end and the stream and its view gone.
void BM_MemoryAfterSeekAndLeave(benchmark::State& state) {
  const auto& path = hdClip().path();
  for (auto _ : state) {
    Player p(std::make_unique<ThreadedDevice>());
    auto screen = std::make_unique<Screen>(p, false);
    screen->stream = p.stream;
    p.stream->play(path.string());
    p.runFor(3000);
    const double before = residentMb();
    p.stream->seek(12);
    p.runFor(2000);
    p.stream->seek(22.5);
    p.runUntil([&] { return p.stream->state() == VideoStream::State::Ended; });
    const double atEnd = residentMb();
    // Leaving the page: the stream closes with its module and the view goes with the page.
    p.stream->close();
    p.afterTurn = nullptr;
    screen.reset();
    p.view.reset();
    p.stream.reset();
    p.runFor(500);
    const double left = residentMb();
    state.counters["before_seek_MB"] = before;
    state.counters["at_end_MB"] = atEnd;
    state.counters["left_MB"] = left;
    state.counters["left_over_MB"] = left - before;
  }
}
BENCHMARK(BM_MemoryAfterSeekAndLeave)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace lectern::rt
