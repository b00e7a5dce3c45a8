/*
 * Works out where the teaching record may lie and saves it there, trying the documents folder's
 * file first and the spares after it. A save uses the list of places as it was handed over and
 * does not gather it anew. The rows become one XML text, and that same text goes to whichever
 * place accepts it.
 */
#include "shell/record_file.h"

#include "runtime/core/log.h"
#include "runtime/platform/file_io.h"

namespace lectern::shell {

std::filesystem::path recordFile(const std::filesystem::path& documentsFolder,
                                 std::string_view xmlName) {
  return documentsFolder / (std::string(xmlName) + ".xml");
}

RecordPlaces recordPlaces(const ShellPlatform& platform, std::string_view xmlName) {
  RecordPlaces places;
  places.file = recordFile(platform.documentsFolder(), xmlName);
  // A refused folder is left out of the list, so a save passes over it too; the others keep the
  // platform's order.
  for (const std::filesystem::path& folder : platform.spareFolders()) {
    // Spare folders lie in places everyone may write to: one that another user made, or that
    // others may change, holds no notes of ours to read, nor any of ours to remove.
    if (!rt::privateOrAbsentFolder(folder)) {
      rt::log("The spare folder " + folder.string() +
              " belongs to another user or others may write to it; the whiteboard neither reads "
              "nor removes the notes there");
      continue;
    }
    places.spares.push_back(recordFile(folder, xmlName));
  }
  for (const std::filesystem::path& folder : platform.earlierRecordFolders())
    places.earlier.push_back(recordFile(folder, xmlName));
  return places;
}

std::optional<std::filesystem::path> saveTeachingRecord(std::vector<RecordRow>& rows,
                                                        const RecordPlaces& places,
                                                        ShellPlatform& platform) {
  rt::log("$ARY:" + recordListText(rows));
  for (RecordRow& row : rows) {
    // The log line above shows the rows unescaped. From here the caller's list is changed, and it
    // stays changed even when no write succeeds.
    row.name = escapeRecordText(row.name);
    row.text = escapeRecordText(row.text);
  }
  const std::string xml = buildRecordXml(rows);
  std::string error;
  if (platform.replaceFile(places.file, xml, error)) {
    // Other copies go only once the record file is replaced; removed sooner, a failed write could
    // leave no notes at all.
    for (const std::filesystem::path& spare : places.spares) platform.removeFile(spare);
    for (const std::filesystem::path& earlier : places.earlier) {
      if (!platform.fileExists(earlier)) continue;
      platform.removeFile(earlier);
      rt::log("The notes that were kept in " + earlier.string() + " are now in " +
              places.file.string());
    }
    return places.file;
  }
  rt::log("Error : 教學紀錄無法寫入 " + places.file.string() + " (" + error + ")");
  for (const std::filesystem::path& spare : places.spares) {
    std::string spareError;
    // The write is skipped when the folder cannot be made, so `spareError` speaks of the step that
    // failed.
    if (platform.makeSpareFolder(spare.parent_path(), spareError) &&
        platform.replaceFile(spare, xml, spareError)) {
      rt::log("The notes were saved to " + spare.string() +
              " instead; the whiteboard opens them from there until " + places.file.string() +
              " can be written");
      if (!platform.lastsAcrossRestart(spare.parent_path()))
        rt::log("Error : " + spare.parent_path().string() +
                " is emptied when the system restarts: the notes are lost then unless " +
                places.file.string() + " can be written before");
      return spare;
    }
    rt::log("Error : no spare copy in " + spare.string() + " (" + spareError + ")");
  }
  rt::log("Error : the whiteboard's notes could not be saved anywhere");
  return std::nullopt;
}

RecordWriter recordWriter(std::shared_ptr<ShellPlatform> platform, RecordPlaces places) {
  // The rows arrive by value, so escaping touches the writer's own list. The captured pointer
  // keeps the platform alive as long as the writer.
  return [platform = std::move(platform), places = std::move(places)](std::vector<RecordRow> rows) {
    return saveTeachingRecord(rows, places, *platform).has_value();
  };
}

}  // namespace lectern::shell
