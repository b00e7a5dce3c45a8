/*
 * Holds the current host in one global; each install saves the one before, so installs must end in
 * reverse order.
 */
#include "runtime/platform/modal_dialog_host.h"

namespace lectern::rt {
namespace {
ModalDialogHost* g_host = nullptr;
}

ModalDialogHost* ModalDialogHost::current() {
  return g_host;
}

ModalDialogHostInstall::ModalDialogHostInstall(ModalDialogHost& host) : previous_(g_host) {
  g_host = &host;
}

ModalDialogHostInstall::~ModalDialogHostInstall() {
  g_host = previous_;
}

}  // namespace lectern::rt
