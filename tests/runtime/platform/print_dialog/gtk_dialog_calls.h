#pragma once
// The few GTK 3 calls this test makes to answer the print dialog. The test programs are not
// compiled against GTK's headers (only the runtime is), so the functions of GTK's stable C API
// are declared here; the runtime library brings the libraries they live in.
#include <glib-object.h>

extern "C" {
typedef struct _GtkWidget GtkWidget;
typedef struct _GtkDialog GtkDialog;
typedef struct _GtkPrintUnixDialog GtkPrintUnixDialog;
typedef struct _GtkPrintSettings GtkPrintSettings;
typedef struct _GtkPrinter GtkPrinter;

GList* gtk_window_list_toplevels(void);
GType gtk_print_unix_dialog_get_type(void);
gboolean gtk_widget_get_mapped(GtkWidget* widget);
void gtk_dialog_response(GtkDialog* dialog, gint response_id);
GtkPrintSettings* gtk_print_settings_new(void);
void gtk_print_settings_set_printer(GtkPrintSettings* settings, const gchar* printer);
void gtk_print_settings_set(GtkPrintSettings* settings, const gchar* key, const gchar* value);
void gtk_print_unix_dialog_set_settings(GtkPrintUnixDialog* dialog, GtkPrintSettings* settings);
GtkPrinter* gtk_print_unix_dialog_get_selected_printer(GtkPrintUnixDialog* dialog);
const gchar* gtk_printer_get_name(GtkPrinter* printer);
}

namespace lectern::rt::testing::gtk {
inline constexpr gint kResponseOk = -5;      // GTK_RESPONSE_OK
inline constexpr gint kResponseCancel = -6;  // GTK_RESPONSE_CANCEL
inline constexpr const char* kOutputUri = "output-uri";
inline constexpr const char* kOutputFileFormat = "output-file-format";

inline bool isPrintDialog(gpointer object) {
  return g_type_check_instance_is_a(static_cast<GTypeInstance*>(object),
                                    gtk_print_unix_dialog_get_type());
}
}  // namespace lectern::rt::testing::gtk
