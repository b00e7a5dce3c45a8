// A 1080p H.264 clip played in the real window (run on a 1920x1080 display, e.g. under Xvfb):
// the CPU time of the whole playback (decoding, drawing, presenting) against FFmpeg's own
// program decoding the same clip, and the pictures that reached the screen. The earlier way,
// SDL's renderer (a software GL without a GPU), is played in the same run as the reference.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "runtime/backend/run_loop.h"
#include "runtime/backend/sdl_window.h"
#include "runtime/core/loop.h"
#include "runtime/media/sound_system.h"
#include "runtime/media/video_stream.h"
#include "runtime/media/video_view.h"
#include "stage_show.h"
#include "window_frames.h"

namespace lectern::app {
namespace {

namespace fs = std::filesystem;
constexpr int kFps = 25, kSeconds = 4;

double cpuSeconds(int who) {
  rusage u{};
  getrusage(who, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Runs a program to its end; false when it did not start or failed.
bool run(const std::vector<std::string>& args) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

// A 1920x1080 H.264 clip of moving test patterns, written once by FFmpeg's program and removed
// at exit (an empty path when it could not be written).
struct HdClip {
  fs::path path = fs::temp_directory_path() / "lectern-bench-1080p.mp4";
  HdClip() {
    const std::string source = "testsrc2=size=1920x1080:rate=" + std::to_string(kFps);
    if (!run({"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", source, "-t",
              std::to_string(kSeconds), "-c:v", "libx264", "-pix_fmt", "yuv420p", path.string()}))
      path.clear();
  }
  ~HdClip() {
    std::error_code ec;
    if (!path.empty()) fs::remove(path, ec);
  }
};

const fs::path& hdClip() {
  static const HdClip clip;
  return clip.path;
}

struct Playback {
  double cpu = 0;
  int shown = 0;
  bool ended = false;
};

Playback play(const fs::path& clip, rt::SdlWindow::Presentation presentation) {
  Playback result;
  std::string error;
  auto window = rt::SdlWindow::open("lectern", error, presentation);
  if (!window) return result;
  rt::Loop loop(rt::Loop::ClockKind::Real);
  rt::SoundSystem sounds;
  auto stage = rt::Stage::create(window->width(), window->height(), kFps);
  StageShow show(stage);
  WindowFrames frames(*window, show, loop);
  auto view = stage->addChild(rt::make<rt::VideoView>(window->width(), window->height()));
  auto stream = rt::VideoStream::create();
  view->attachStream(stream);
  stage->start();
  std::set<std::uint64_t> pictures;
  const double start = cpuSeconds(RUSAGE_SELF);
  stream->play(clip.string());
  rt::RunLimits limits;
  limits.untilMs = (kSeconds + 3) * 1000.0;
  limits.stop = [&] { return stream->state() == rt::VideoStream::State::Ended; };
  rt::runLoop(loop, limits, [&](int ms) {
    if (frames.present() && view->frame()) pictures.insert(view->frameSerial());
    rt::WindowEvent e;
    if (window->nextEvent(ms, e))
      while (window->nextEvent(0, e)) {
      }
  });
  result.cpu = cpuSeconds(RUSAGE_SELF) - start;
  result.shown = static_cast<int>(pictures.size());
  result.ended = stream->state() == rt::VideoStream::State::Ended;
  return result;
}

void BM_PlayHdClipInWindow(benchmark::State& state) {
  const fs::path& clip = hdClip();
  if (clip.empty()) {
    state.SkipWithError("FFmpeg's program could not write the clip");
    return;
  }
  Playback mine, earlier;
  double ffmpeg = 0;
  for (auto _ : state) {
    mine = play(clip, rt::SdlWindow::Presentation::Automatic);
    earlier = play(clip, rt::SdlWindow::Presentation::Renderer);
    const double before = cpuSeconds(RUSAGE_CHILDREN);
    run({"ffmpeg", "-v", "error", "-i", clip.string(), "-f", "null", "-"});
    ffmpeg = cpuSeconds(RUSAGE_CHILDREN) - before;
  }
  state.counters["cpu_s"] = mine.cpu;
  state.counters["renderer_cpu_s"] = earlier.cpu;
  state.counters["ffmpeg_cpu_s"] = ffmpeg;
  if (ffmpeg > 0) {
    state.counters["x_ffmpeg"] = mine.cpu / ffmpeg;
    state.counters["renderer_x_ffmpeg"] = earlier.cpu / ffmpeg;
  }
  state.counters["shown"] = mine.shown;
  state.counters["renderer_shown"] = earlier.shown;
  state.counters["frames"] = kFps * kSeconds;
  if (!mine.ended || !earlier.ended) state.SkipWithError("the clip did not play to its end");
}
BENCHMARK(BM_PlayHdClipInWindow)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace lectern::app
