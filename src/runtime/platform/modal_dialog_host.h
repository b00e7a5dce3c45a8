#pragma once
// What a system dialog that holds the loop (the print dialog) needs of the application's window:
// the native window to stand over, the window brought up to date before the dialog opens (the
// loop draws nothing while it waits), and after it has closed, the window's input from meanwhile
// dropped (never acted on later) and the window drawn again. The window glue installs a host
// while the window is open; without one (headless runs, tests) a dialog stands alone.
namespace lectern::rt {

class ModalDialogHost {
 public:
  virtual ~ModalDialogHost() = default;

  // The X11 window id of the application's window; 0 when there is none.
  virtual unsigned long x11Window() const = 0;
  virtual void beforeDialog() = 0;
  virtual void afterDialog() = 0;

  // The installed host, or null.
  static ModalDialogHost* current();
};

// While alive, ModalDialogHost::current() is `host`. Installs nest.
class ModalDialogHostInstall {
 public:
  explicit ModalDialogHostInstall(ModalDialogHost& host);
  ~ModalDialogHostInstall();
  ModalDialogHostInstall(const ModalDialogHostInstall&) = delete;
  ModalDialogHostInstall& operator=(const ModalDialogHostInstall&) = delete;

 private:
  ModalDialogHost* previous_;
};

}  // namespace lectern::rt
