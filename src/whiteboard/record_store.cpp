#include "whiteboard/record_store.h"

#include <string>
#include <system_error>

#include "runtime/platform/file_io.h"
#include "runtime/platform/standard_folders.h"

namespace lectern::whiteboard {
namespace {

std::optional<std::filesystem::path>& folderOverride() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

bool onlyWhiteSpace(const rt::Bytes& bytes) {
  for (auto b : bytes)
    if (b != ' ' && b != '\t' && b != '\n' && b != '\r') return false;
  return true;
}

std::string utcStamp(std::time_t now) {
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

}  // namespace

std::filesystem::path recordFolder() {
  if (folderOverride()) return *folderOverride();
  return rt::documentsFolder().path();
}

void overrideRecordFolder(std::optional<std::filesystem::path> folder) {
  folderOverride() = std::move(folder);
}

std::filesystem::path recordFileFor(std::string_view xmlName) {
  return recordFolder() / (std::string(xmlName) + ".xml");
}

RecordRead readRecord(const std::filesystem::path& file) {
  RecordRead out;
  out.exists = rt::fileExists(file);
  if (!out.exists) return out;
  auto bytes = rt::readWholeFile(file);
  if (!bytes) {
    out.unreadable = true;
    return out;
  }
  if (onlyWhiteSpace(bytes.value())) return out;  // nothing in it to lose
  std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  if (!shell::parseRecordXml(text, out.rows)) {
    out.rows.clear();
    out.unreadable = true;
  }
  return out;
}

std::optional<std::filesystem::path> keepUnreadableRecord(const std::filesystem::path& file,
                                                          std::time_t now) {
  std::string base = file.string() + ".unreadable-" + utcStamp(now);
  for (int n = 1; n < 100; ++n) {
    std::filesystem::path copy = n == 1 ? base : base + "-" + std::to_string(n);
    std::error_code ec;
    if (std::filesystem::exists(copy, ec)) continue;
    if (std::filesystem::copy_file(file, copy, std::filesystem::copy_options::none, ec))
      return copy;
    // A file this process may not read can still be moved aside whole.
    std::filesystem::rename(file, copy, ec);
    if (!ec) return copy;
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace lectern::whiteboard
