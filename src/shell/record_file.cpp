#include "shell/record_file.h"

#include "runtime/core/log.h"
#include "shell/bytes_content.h"

namespace lectern::shell {

std::filesystem::path recordFile(const std::filesystem::path& documentsFolder,
                                 std::string_view xmlName) {
  return documentsFolder / (std::string(xmlName) + ".xml");
}

bool saveTeachingRecord(std::vector<RecordRow>& rows, std::string_view xmlName,
                        ShellPlatform& platform) {
  rt::log("$ARY:" + recordListText(rows));
  for (RecordRow& row : rows) {
    row.name = escapeRecordText(row.name);
    row.text = escapeRecordText(row.text);
  }
  const std::filesystem::path file = recordFile(platform.documentsFolder(), xmlName);
  std::string error;
  if (!platform.replaceFile(file, buildRecordXml(rows), error)) {
    rt::log("Error : 教學紀錄無法寫入 " + file.string() + " (" + error + ")");
    return false;
  }
  return true;
}

bool readTeachingRecord(const std::filesystem::path& file, std::vector<RecordRow>& rows) {
  auto bytes = bytesContent::read(file);
  if (!bytes) return false;
  std::vector<RecordRow> read;
  std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  if (!parseRecordXml(text, read)) return false;
  rows = std::move(read);
  return true;
}

}  // namespace lectern::shell
