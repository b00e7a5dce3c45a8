#pragma once
// Runs a tool (pdfinfo, pdftotext) from an argument vector and returns what it printed.
#include <glib.h>

#include <optional>
#include <string>
#include <vector>

namespace lectern::rt::testing {

inline std::optional<std::string> runProgram(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  gchar* out = nullptr;
  gint status = 0;
  GError* error = nullptr;
  gboolean ran = g_spawn_sync(nullptr, args.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr,
                              &out, nullptr, &status, &error);
  if (error) g_error_free(error);
  std::optional<std::string> result;
  if (ran && g_spawn_check_wait_status(status, nullptr)) result = std::string(out ? out : "");
  g_free(out);
  return result;
}

// The value after "Key:" in pdfinfo's report.
inline std::string pdfInfoField(const std::string& info, const std::string& key) {
  std::size_t at = info.find(key + ":");
  if (at == std::string::npos) return {};
  std::size_t start = info.find_first_not_of(' ', at + key.size() + 1);
  return info.substr(start, info.find('\n', start) - start);
}

}  // namespace lectern::rt::testing
