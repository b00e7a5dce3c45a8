#include "runtime/platform/gtk_print_device.h"

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <clocale>
#include <optional>
#include <string>

#include "runtime/core/log.h"
#include "runtime/platform/display_loss.h"
#include "runtime/platform/gtk_dialog_parent.h"
#include "runtime/platform/modal_dialog_host.h"

namespace lectern::rt {
namespace {

template <class T>
struct GObjectRelease {
  void operator()(T* object) const { g_object_unref(object); }
};
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectRelease<T>>;

// Lets GTK finish what the dialog left (unmapping it, printer list updates).
void drainGtkEvents() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

struct SendState {
  bool done = false;
  std::string error;
};

void onJobSent(GtkPrintJob*, gpointer data, const GError* error) {
  auto* state = static_cast<SendState*>(data);
  if (error) state->error = error->message;
  state->done = true;
}

// GTK in the process. GTK would otherwise switch the whole process to the user's locale, and
// with it how numbers are read and written everywhere else.
bool gtkReady() {
  static bool ready = false;
  if (!ready) {
    gtk_disable_setlocale();
    ready = gtk_init_check(nullptr, nullptr) != FALSE;
    // GTK's connection came with GTK's own handler, which ends the process without the saves.
    if (ready) saveWhenTheDisplayIsLost();
  }
  return ready;
}

// While alive, messages come from the catalogue of the user's language: the dialog's texts. Only
// while the dialog is up, so that the process's own log (system error texts in it included)
// stays in the one language and character set it is written in.
class UserLanguageMessages {
 public:
  UserLanguageMessages() {
    if (const char* now = std::setlocale(LC_MESSAGES, nullptr)) previous_ = now;
    std::setlocale(LC_MESSAGES, "");
  }
  ~UserLanguageMessages() { std::setlocale(LC_MESSAGES, previous_.c_str()); }
  UserLanguageMessages(const UserLanguageMessages&) = delete;
  UserLanguageMessages& operator=(const UserLanguageMessages&) = delete;

 private:
  std::string previous_ = "C";
};

}  // namespace

struct GtkPrintDevice::Choice {
  GObjectPtr<GtkPrinter> printer;
  GObjectPtr<GtkPrintSettings> settings;
  GObjectPtr<GtkPageSetup> pageSetup;
};

GtkPrintDevice::GtkPrintDevice() : choice_(std::make_unique<Choice>()) {}
GtkPrintDevice::~GtkPrintDevice() = default;

std::optional<PaperLayout> GtkPrintDevice::ask() {
  if (!gtkReady()) {
    log("print: no display for the print dialog");
    return std::nullopt;
  }
  ModalDialogHost* host = ModalDialogHost::current();
  if (host) host->beforeDialog();
  std::optional<UserLanguageMessages> language(std::in_place);
  GtkWidget* widget = gtk_print_unix_dialog_new(nullptr, nullptr);
  auto* dialog = GTK_PRINT_UNIX_DIALOG(widget);
  // We draw PDF or PostScript pages ourselves; copies, collation and the rest are the
  // printer's job.
  gtk_print_unix_dialog_set_manual_capabilities(
      dialog, static_cast<GtkPrintCapabilities>(GTK_PRINT_CAPABILITY_GENERATE_PDF |
                                                GTK_PRINT_CAPABILITY_GENERATE_PS));
  gtk_print_unix_dialog_set_embed_page_setup(dialog, TRUE);
  if (choice_->settings) gtk_print_unix_dialog_set_settings(dialog, choice_->settings.get());
  if (choice_->pageSetup) gtk_print_unix_dialog_set_page_setup(dialog, choice_->pageSetup.get());
  // The stage is a full-screen window of another toolkit; keep the dialog in front of it.
  gtk_window_set_keep_above(GTK_WINDOW(widget), TRUE);
  gtk_window_set_position(GTK_WINDOW(widget), GTK_WIN_POS_CENTER);
  GdkWindow* parent = standOverWindow(widget, host ? host->x11Window() : 0);

  gint response = gtk_dialog_run(GTK_DIALOG(widget));
  std::optional<PaperLayout> layout;
  GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(dialog);
  if (response == GTK_RESPONSE_OK && printer) {
    choice_->printer.reset(GTK_PRINTER(g_object_ref(printer)));
    choice_->settings.reset(gtk_print_unix_dialog_get_settings(dialog));
    choice_->pageSetup.reset(gtk_page_setup_copy(gtk_print_unix_dialog_get_page_setup(dialog)));
    GtkPageSetup* setup = choice_->pageSetup.get();
    PaperLayout chosen;
    chosen.paperWidth = gtk_page_setup_get_paper_width(setup, GTK_UNIT_POINTS);
    chosen.paperHeight = gtk_page_setup_get_paper_height(setup, GTK_UNIT_POINTS);
    chosen.left = gtk_page_setup_get_left_margin(setup, GTK_UNIT_POINTS);
    chosen.top = gtk_page_setup_get_top_margin(setup, GTK_UNIT_POINTS);
    chosen.width = gtk_page_setup_get_page_width(setup, GTK_UNIT_POINTS);
    chosen.height = gtk_page_setup_get_page_height(setup, GTK_UNIT_POINTS);
    layout = chosen;
  }
  GdkDisplay* display = gtk_widget_get_display(widget);
  gtk_widget_destroy(widget);
  if (parent) g_object_unref(parent);
  drainGtkEvents();
  gdk_display_sync(display);  // the dialog is off the screen before the window draws again
  language.reset();
  if (host) host->afterDialog();
  return layout;
}

Status<PrintError> GtkPrintDevice::send(const PaperLayout& layout,
                                        const std::vector<RecordedPage>& pages) {
  if (!choice_->printer) return PrintError{"print: no printer was chosen"};
  GObjectPtr<GtkPrintJob> job(gtk_print_job_new("Lectern", choice_->printer.get(),
                                                choice_->settings.get(), choice_->pageSetup.get()));
  GError* error = nullptr;
  cairo_surface_t* surface = gtk_print_job_get_surface(job.get(), &error);  // owned by the job
  if (!surface) {
    PrintError failure{std::string("print: ") + (error ? error->message : "no print surface")};
    if (error) g_error_free(error);
    return failure;
  }
  auto drawn = drawPages(surface, layout, pages);
  if (!drawn) return drawn;
  cairo_surface_finish(surface);

  SendState state;
  gtk_print_job_send(job.get(), onJobSent, &state, nullptr);
  // The job spools on GLib's main context; wait here, the caller waits for the print.
  while (!state.done) g_main_context_iteration(nullptr, TRUE);
  if (!state.error.empty()) return PrintError{"print: " + state.error};
  return {};
}

}  // namespace lectern::rt
