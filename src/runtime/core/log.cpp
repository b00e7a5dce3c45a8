/*
 * Writes each line under one mutex, into the innermost capture or to stderr. Live captures form a
 * stack linked through outer_, with g_capture at its top: the constructor pushes, the destructor
 * pops, and log() looks at the top alone.
 */
#include "runtime/core/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace lectern::rt {
namespace {
LogCapture* g_capture = nullptr;
// Lines may come from another thread than the loop's (the stop-signal watcher), and each must
// stay whole.
std::mutex g_logMutex;
}  // namespace

void log(std::string_view line) {
  std::lock_guard lock(g_logMutex);
  if (g_capture) {
    g_capture->lines_.emplace_back(line);
    if (!g_capture->echo_) return;
  }
  // A string_view need not end in a zero byte, so the length is passed.
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
}

LogCapture::LogCapture() {
  std::lock_guard lock(g_logMutex);
  outer_ = g_capture;
  g_capture = this;
}
LogCapture::~LogCapture() {
  std::lock_guard lock(g_logMutex);
  // Captures must end in the reverse order of their making, or g_capture would point at the wrong
  // one.
  g_capture = outer_;
}

bool LogCapture::contains(std::string_view line) const {
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

bool LogCapture::containsSubstring(std::string_view part) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

int LogCapture::indexOf(std::string_view line, int from) const {
  for (int i = std::max(from, 0); i < static_cast<int>(lines_.size()); ++i)
    if (lines_[static_cast<size_t>(i)] == line) return i;
  return -1;
}

}  // namespace lectern::rt
