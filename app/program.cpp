#include "program.h"

#include <cstdio>
#include <thread>

#include "runtime/backend/exact_fit.h"
#include "runtime/backend/png_file.h"
#include "runtime/backend/run_loop.h"
#include "runtime/backend/sdl_window.h"
#include "runtime/core/log.h"
#include "runtime/graphics/cairo_ptr.h"
#include "runtime/media/sdl_audio_device.h"
#include "runtime/media/sound_system.h"
#include "runtime/platform/application_exit.h"
#include "runtime/platform/stop_signals.h"

namespace lectern::app {
namespace {

// A stop signal ends the run as the book's exit does: the exit saves, then the shutdown steps.
void exitOnStopSignal(rt::ApplicationExit& exit, const rt::StopSignals& signals) {
  if (signals.stopRequested()) exit.request(0);
}

// Writes the stage at its nominal size. Returns false (and logs why) when that fails.
bool writeScreenshot(Show& show, const std::string& path) {
  rt::SurfacePtr image = rt::makeImageSurface(show.stageWidth(), show.stageHeight());
  cairo_matrix_t identity;
  cairo_matrix_init_identity(&identity);
  show.drawWhole(image.get(), identity);
  std::string error;
  if (!rt::writePng(image.get(), path, error)) {
    rt::log("lectern: " + error);
    return false;
  }
  rt::log("lectern: screenshot written to " + path);
  return true;
}

int finish(Show& show, const Options& options, const rt::ApplicationExit& exit) {
  if (options.screenshot && !writeScreenshot(show, *options.screenshot)) return 1;
  return exit.requested() ? exit.exitCode() : 0;
}

// The sound system on `device` (the null device when there is none), closed by the exit's
// shutdown steps or at the end of the run, whichever comes first.
class SoundOutput {
 public:
  SoundOutput(rt::ApplicationExit& exit, std::unique_ptr<rt::AudioDevice> device)
      : exit_(exit), sounds_(std::make_unique<rt::SoundSystem>(std::move(device))) {
    rt::log(std::string("lectern: sound output ") + sounds_->device().name());
    step_ = exit_.addShutdownStep([this] { close(); });
  }
  ~SoundOutput() {
    exit_.removeShutdownStep(step_);
    close();
  }
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;

 private:
  void close() {
    if (!sounds_) return;
    sounds_->stopAll();
    sounds_.reset();
  }

  rt::ApplicationExit& exit_;
  std::unique_ptr<rt::SoundSystem> sounds_;
  rt::ApplicationExit::StepId step_ = 0;
};

}  // namespace

int runHeadless(rt::Loop& loop, Show& show, const Options& options, rt::ApplicationExit& exit,
                const rt::StopSignals& signals) {
  SoundOutput sound(exit, nullptr);
  show.windowSized(show.stageWidth(), show.stageHeight());
  rt::RunLimits limits;
  limits.untilMs = options.runMs;
  limits.stop = [&] { return signals.stopRequested() || exit.requested(); };
  rt::runLoop(loop, limits, [](int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  });
  exitOnStopSignal(exit, signals);
  return finish(show, options, exit);
}

int runInWindow(rt::Loop& loop, Show& show, const Options& options, rt::ApplicationExit& exit,
                const rt::StopSignals& signals) {
  std::string error;
  std::unique_ptr<rt::SdlWindow> window = rt::SdlWindow::open("lectern", error);
  if (!window) {
    std::fprintf(stderr, "lectern: %s\n", error.c_str());
    std::fprintf(stderr,
                 "lectern: no display to show the book on; use --headless to run without one\n");
    return 3;
  }
  rt::log("lectern: window " + std::to_string(window->width()) + "x" +
          std::to_string(window->height()));
  // The window goes as soon as the book exits; the sound output (a newer step) before it.
  const rt::ApplicationExit::StepId windowStep = exit.addShutdownStep([&] { window.reset(); });
  SoundOutput sound(exit, rt::SdlAudioDevice::open());

  rt::SurfacePtr frame;
  rt::ExactFit fit;
  bool redrawAll = true;
  auto fitToWindow = [&] {
    fit = {static_cast<double>(show.stageWidth()), static_cast<double>(show.stageHeight()),
           static_cast<double>(window->width()), static_cast<double>(window->height())};
    frame = rt::makeImageSurface(window->width(), window->height(), CAIRO_FORMAT_RGB24);
    show.windowSized(window->width(), window->height());
    redrawAll = true;
  };
  fitToWindow();

  auto present = [&] {
    if (!window) return;
    if (fit.stageWidth != show.stageWidth() || fit.stageHeight != show.stageHeight()) fitToWindow();
    cairo_matrix_t m = fit.stageToWindow();
    std::vector<rt::PixelRect> drawn = show.draw(frame.get(), m, redrawAll);
    const bool whole = redrawAll;
    redrawAll = false;
    window->setPointerVisible(show.pointerVisible());
    window->setHandCursor(show.handCursor());
    // Text input (and with it the input method) only while an input field has the focus.
    const std::optional<rt::Rect> caret = show.textInputCaret();
    window->setTextInput(caret.has_value());
    if (caret) window->setTextInputRect(fit.toWindow(*caret));
    if (drawn.empty() && !whole) return;
    cairo_surface_flush(frame.get());
    window->present(cairo_image_surface_get_data(frame.get()),
                    cairo_image_surface_get_stride(frame.get()),
                    whole ? std::vector<rt::PixelRect>{} : drawn);
  };

  auto handle = [&](const rt::WindowEvent& e) {
    using K = rt::WindowEvent::Kind;
    switch (e.kind) {
      case K::PointerMove:
      case K::PointerDown:
      case K::PointerUp: {
        Show::Pointer p = e.kind == K::PointerMove   ? Show::Pointer::Move
                          : e.kind == K::PointerDown ? Show::Pointer::Down
                                                     : Show::Pointer::Up;
        loop.runTask([&] { show.pointer(p, fit.toStageX(e.x), fit.toStageY(e.y)); });
        break;
      }
      case K::PointerLeave:
        loop.runTask([&] { show.pointer(Show::Pointer::Leave, 0, 0); });
        break;
      case K::FocusGained:
      case K::FocusLost:
        loop.runTask([&] { show.focus(e.kind == K::FocusGained); });
        break;
      case K::KeyDown:
        loop.runTask([&] { show.key(e.key, e.shift, e.ctrl); });
        break;
      case K::TextInput:
        loop.runTask([&] { show.text(e.text); });
        break;
      case K::TextEditing:
        loop.runTask([&] { show.composition(e.text); });
        break;
      case K::Resized:
        fitToWindow();
        break;
      case K::Quit:
        // Closing the window is the application's exit too: the same shutdown steps run.
        exit.request(0);
        break;
      default:
        break;
    }
  };

  // One present per turn of the run: after the tasks that fell due, and again after a batch of
  // input. (Presenting after every task would wait for the display's refresh once per pointer
  // move.)
  present();
  rt::RunLimits limits;
  limits.untilMs = options.runMs;
  limits.stop = [&] { return signals.stopRequested() || exit.requested(); };
  rt::runLoop(loop, limits, [&](int ms) {
    present();
    rt::WindowEvent e;
    if (window && window->nextEvent(ms, e)) {
      handle(e);
      while (window && window->nextEvent(0, e)) handle(e);
      present();
    }
  });
  exitOnStopSignal(exit, signals);
  const int code = finish(show, options, exit);
  exit.removeShutdownStep(windowStep);
  return code;
}

}  // namespace lectern::app
