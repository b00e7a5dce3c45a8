#pragma once
// The chapter PDF: pdf/ + volume + "_" + chapter + "_" + section + ".pdf" in the application
// folder on every build, opened with the system's default viewer.
#include <filesystem>
#include <optional>

#include "shell/navigation.h"
#include "shell/path_const.h"
#include "shell/shell_platform.h"

namespace lectern::shell {

// The file for the navigation state, or nothing before any section page was opened.
std::optional<std::filesystem::path> chapterPdfFile(const NavigationState& state,
                                                    const BuildConstants& constants,
                                                    const std::filesystem::path& applicationFolder);

// Logs the file's native path and opens it. Before any section page, or when the file is
// missing, it logs why and opens nothing. Returns whether a viewer was asked to open it.
bool openChapterPdf(const NavigationState& state, const BuildConstants& constants,
                    ShellPlatform& platform);

}  // namespace lectern::shell
