#pragma once
// A print device without a dialog, for tests and headless runs: told in advance whether the
// "user" confirms, it writes the pages to one PDF file (through the replacing write).
#include <filesystem>

#include "runtime/platform/print_device.h"

namespace lectern::rt {

class PdfPrintDevice final : public PrintDevice {
 public:
  PdfPrintDevice(std::filesystem::path output, bool confirm, PaperLayout layout = PaperLayout{});

  std::optional<PaperLayout> ask() override;
  Status<PrintError> send(const PaperLayout& layout,
                          const std::vector<RecordedPage>& pages) override;

  int timesAsked() const { return timesAsked_; }

 private:
  std::filesystem::path output_;
  bool confirm_;
  PaperLayout layout_;
  int timesAsked_ = 0;
};

}  // namespace lectern::rt
