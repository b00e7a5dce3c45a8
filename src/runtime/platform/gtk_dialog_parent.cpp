/*
 * Ties a GTK dialog to a foreign X11 window; without X11 or a parent id the dialog is still made
 * modal.
 */
#include "runtime/platform/gtk_dialog_parent.h"

#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

namespace lectern::rt {

GdkWindow* standOverWindow(GtkWidget* dialog, unsigned long x11Parent) {
  gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
#ifdef GDK_WINDOWING_X11
  GdkDisplay* display = gtk_widget_get_display(dialog);
  if (x11Parent == 0 || !GDK_IS_X11_DISPLAY(display)) return nullptr;
  GdkWindow* parent = gdk_x11_window_foreign_new_for_display(display, x11Parent);
  if (!parent) return nullptr;
  // Realizing creates the dialog's GdkWindow; before that there is none to set the parent on.
  gtk_widget_realize(dialog);
  gdk_window_set_transient_for(gtk_widget_get_window(dialog), parent);
  return parent;
#else
  (void)x11Parent;
  return nullptr;
#endif
}

}  // namespace lectern::rt
