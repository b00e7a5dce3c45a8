/*
 * Builds the PDF path from the navigation state and hands it to the platform, stopping with a log
 * line at the first step that fails.
 */
#include "shell/chapter_pdf.h"

#include "runtime/core/log.h"

namespace lectern::shell {

std::optional<std::filesystem::path> chapterPdfFile(
    const NavigationState& state, const BuildConstants& constants,
    const std::filesystem::path& applicationFolder) {
  if (!state.nowSection) return std::nullopt;
  // Volume digit "1" with "dir2" and "section3" gives pdf/1_2_3.pdf.
  return applicationFolder / "pdf" /
         (constants.volumeDigit() + "_" + state.chapterSuffix() + "_" + state.sectionSuffix() +
          ".pdf");
}

bool openChapterPdf(const NavigationState& state, const BuildConstants& constants,
                    ShellPlatform& platform) {
  auto file = chapterPdfFile(state, constants, platform.applicationFolder());
  if (!file) {
    rt::log("Error : 尚未開啟任何小節頁,沒有章節PDF可開啟。");
    return false;
  }
  // Logged ahead of the checks, so the path is on record even when the file turns out to be
  // missing.
  rt::log(file->string());
  if (!platform.fileExists(*file)) {
    rt::log("Error : 找不到章節PDF " + file->string() + ",不開啟。");
    return false;
  }
  if (!platform.openWithDefaultApp(*file)) {
    rt::log("Error : 沒有可開啟 " + file->string() + " 的應用程式。");
    return false;
  }
  return true;
}

}  // namespace lectern::shell
