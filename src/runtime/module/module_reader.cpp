/*
 * Opens a module archive, parses and checks its description, then extracts the media that the
 * description uses. Media is read only after the checks pass, and any failure returns null, so a
 * caller gets a complete ModuleData or none.
 */
#include "runtime/module/module_reader.h"

#include "runtime/module/diagnostics.h"
#include "runtime/module/module_check.h"
#include "runtime/module/module_extension.h"
#include "runtime/module/module_parser.h"

namespace lectern::rt::module {

std::unique_ptr<ModuleData> readModule(std::span<const std::uint8_t> bytes, std::string& error,
                                       const ArchiveLimits& limits) {
  auto zip = ZipReader::open(bytes, limits, error);
  if (!zip) return nullptr;
  const std::string xmlName(kModuleXmlName);
  if (!zip->contains(xmlName)) {
    error = "the archive holds no " + xmlName;
    return nullptr;
  }
  auto xml = zip->read(xmlName, error, kMaxModuleXmlBytes);
  if (!xml) return nullptr;
  auto data = std::make_unique<ModuleData>();
  Diagnostics diags;
  std::string_view text(reinterpret_cast<const char*>(xml->data()), xml->size());
  if (parseModuleXml(text, data->desc, diags))
    checkModule(
        data->desc, [&](const std::string& p) { return zip->contains(p); }, diags);
  if (!diags.empty()) {
    // Only the first problem is passed on, as `error` holds a single line.
    error = diags.format(xmlName).front();
    return nullptr;
  }
  // Archive entries that the description does not use are never extracted here.
  for (const auto& path : mediaPaths(data->desc)) {
    auto m = zip->read(path, error);
    if (!m) return nullptr;
    data->media.emplace(path, std::make_shared<const Bytes>(std::move(*m)));
  }
  return data;
}

std::string mediaType(const std::string& path) {
  // The last dot of the whole path counts: "a.b/c" gives "b/c", which matches no type below.
  auto dot = path.rfind('.');
  std::string ext = dot == std::string::npos ? "" : path.substr(dot + 1);
  // Lowers ASCII letters only, independent of locale, so "A.PNG" is image/png.
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (ext == "png") return "image/png";
  if (ext == "svg") return "image/svg+xml";
  if (ext == "ogg") return "audio/ogg";
  if (ext == "wav") return "audio/wav";
  if (ext == "mp3") return "audio/mpeg";
  return "application/octet-stream";
}

}  // namespace lectern::rt::module
