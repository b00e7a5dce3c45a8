#pragma once
// The system printer: GTK's print dialog (CUPS printers, print to file) shown modally, then a
// GTK print job that spools the pages to the chosen printer. The printer, paper and options the
// user chose are offered again in the next dialog of this device. The dialog stands over the
// application's window as its modal child (ModalDialogHost) and speaks the user's language.
#include <memory>

#include "runtime/platform/print_device.h"

namespace lectern::rt {

class GtkPrintDevice final : public PrintDevice {
 public:
  GtkPrintDevice();
  ~GtkPrintDevice() override;

  std::optional<PaperLayout> ask() override;
  Status<PrintError> send(const PaperLayout& layout,
                          const std::vector<RecordedPage>& pages) override;

 private:
  struct Choice;
  std::unique_ptr<Choice> choice_;
};

}  // namespace lectern::rt
