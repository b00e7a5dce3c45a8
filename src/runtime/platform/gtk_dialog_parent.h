#pragma once
// A GTK dialog as the modal child of a window of another toolkit (the stage), so that the window
// manager keeps it in front of the full-screen stage and gives it back the focus when the stage
// is pressed while it is open.
#include <gtk/gtk.h>

namespace lectern::rt {

// Makes `dialog` modal and, on X11 with a parent window id, transient for that window. Returns
// the parent's foreign GDK window, to be released (g_object_unref) once the dialog is gone;
// null when there is none.
GdkWindow* standOverWindow(GtkWidget* dialog, unsigned long x11Parent);

}  // namespace lectern::rt
