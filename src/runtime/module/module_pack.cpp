/*
 * Turns module.xml text and a media callback into the bytes of one module file. packModule parses,
 * checks, gathers the files, writes the archive and reads the result back with the loader's own
 * readModule. Each stage needs the one before it to succeed, and a failure returns error lines
 * without bytes.
 */
#include "runtime/module/module_pack.h"

#include <map>

#include "runtime/module/diagnostics.h"
#include "runtime/module/module_check.h"
#include "runtime/module/module_extension.h"
#include "runtime/module/module_parser.h"
#include "runtime/module/module_reader.h"

namespace lectern::rt::module {
namespace {
// PNG, OGG and MP3 are compressed already; deflating them again only costs load time.
bool worthCompressing(const std::string& path) {
  std::string type = mediaType(path);
  // So svg, wav and files of unknown extension are deflated.
  return type != "image/png" && type != "audio/ogg" && type != "audio/mpeg";
}
}  // namespace

PackResult packModule(std::string_view xmlText, std::string_view xmlFile,
                      const std::function<std::optional<Bytes>(const std::string&)>& readMedia) {
  PackResult result;
  ModuleDesc desc;
  Diagnostics diags;
  std::map<std::string, std::optional<Bytes>> media;
  // Asks readMedia once per path and remembers the answer, absence included. A std::map keeps the
  // returned reference valid while later paths are added.
  auto fetch = [&](const std::string& path) -> const std::optional<Bytes>& {
    auto it = media.find(path);
    if (it == media.end()) it = media.emplace(path, readMedia(path)).first;
    return it->second;
  };
  if (parseModuleXml(xmlText, desc, diags))
    checkModule(
        desc, [&](const std::string& p) { return fetch(p).has_value(); }, diags);
  if (!diags.empty()) {
    result.errors = diags.format(xmlFile);
    return result;
  }
  std::vector<ZipInput> files;
  std::span<const std::uint8_t> xmlBytes(reinterpret_cast<const std::uint8_t*>(xmlText.data()),
                                         xmlText.size());
  files.push_back({std::string(kModuleXmlName), xmlBytes, true});
  // Dereferencing fetch(path) relies on checkModule having reported every absent path above.
  for (const auto& path : mediaPaths(desc))
    files.push_back({path, *fetch(path), worthCompressing(path)});
  std::string error;
  auto bytes = writeZip(files, error);
  if (!bytes) {
    result.errors.push_back(std::string(xmlFile) + ": cannot write the module: " + error);
    return result;
  }
  // What was written must read back; anything else is a fault of the writer, not of the source.
  if (!readModule(*bytes, error)) {
    result.errors.push_back(std::string(xmlFile) +
                            ": the written module does not read back: " + error);
    return result;
  }
  // Set only here, so each early return leaves bytes empty.
  result.bytes = std::move(bytes);
  return result;
}

}  // namespace lectern::rt::module
