#include "program.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <thread>

#include "runtime/backend/png_file.h"
#include "runtime/backend/run_loop.h"
#include "runtime/backend/sdl_window.h"
#include "runtime/core/log.h"
#include "runtime/graphics/cairo_ptr.h"
#include "runtime/media/sdl_audio_device.h"
#include "runtime/media/sound_system.h"
#include "runtime/platform/application_exit.h"
#include "runtime/platform/modal_dialog_host.h"
#include "runtime/platform/stop_signals.h"
#include "window_frames.h"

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

// The window as the system dialogs see it: a dialog that holds the loop stands over it, and the
// window glue brings it up to date before one opens and cleans up after it has closed.
class WindowDialogHost final : public rt::ModalDialogHost {
 public:
  WindowDialogHost(const std::unique_ptr<rt::SdlWindow>& window, std::function<void()> before,
                   std::function<void()> after)
      : window_(window), before_(std::move(before)), after_(std::move(after)) {}

  unsigned long x11Window() const override { return window_ ? window_->x11Window() : 0; }
  void beforeDialog() override { before_(); }
  void afterDialog() override { after_(); }

 private:
  const std::unique_ptr<rt::SdlWindow>& window_;
  std::function<void()> before_, after_;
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

  WindowFrames frames(*window, show, loop);
  auto present = [&] {
    if (window) frames.present();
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
        loop.runTask(
            [&] { show.pointer(p, frames.fit().toStageX(e.x), frames.fit().toStageY(e.y)); });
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
        frames.fitToWindow();
        break;
      case K::Exposed:
        frames.redrawWhole();
        break;
      case K::Quit:
        // Closing the window is the application's exit too: the same shutdown steps run.
        exit.request(0);
        break;
      default:
        break;
    }
  };

  // A print dialog holds the loop inside the handler that asked for it. What reached the window
  // meanwhile is dropped, never acted on later (the release of the press that opened it
  // included: the stage forgets that press), and the window is drawn again where it stood.
  WindowDialogHost dialogHost(window, present, [&] {
    if (!window) return;
    window->dropPendingInput();
    show.pointer(Show::Pointer::Cancel, 0, 0);
    frames.redrawWhole();
    present();
  });
  rt::ModalDialogHostInstall dialogs(dialogHost);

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
