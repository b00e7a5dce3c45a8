#pragma once
// What a test print put on the paper: the first page of a PDF rasterised by poppler's pdftoppm
// at 72 dpi, so that one point of the paper is one pixel.
#include <filesystem>
#include <optional>

#include "runtime/platform/run_program.h"
#include "support/png_pixels.h"

namespace lectern::test {

// Null when the PDF cannot be read or poppler is missing.
inline std::optional<PngPixels> printedPaper(const std::filesystem::path& pdf) {
  const std::filesystem::path prefix = pdf.parent_path() / (pdf.stem().string() + "-paper");
  if (!rt::testing::runProgram({"pdftoppm", "-r", "72", "-f", "1", "-l", "1", "-singlefile", "-png",
                                pdf.string(), prefix.string()}))
    return std::nullopt;
  const std::string png = prefix.string() + ".png";
  auto paper = PngPixels::load(png);
  std::filesystem::remove(png);
  return paper;
}

}  // namespace lectern::test
