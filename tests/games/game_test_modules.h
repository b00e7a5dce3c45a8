#pragma once
// Game module files for the game tests: packed from a module.xml text with in-memory media, or
// from a module source folder of the sample book.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

#include "runtime/backend/png_file.h"
#include "runtime/display/stage.h"
#include "runtime/graphics/cairo_ptr.h"
#include "runtime/media/sound_data.h"
#include "runtime/module/module_pack.h"
#include "runtime/module/module_sounds.h"
#include "runtime/platform/file_io.h"
#include "runtime/render/stage_renderer.h"

namespace lectern::games::testing {

using Bytes = rt::module::Bytes;
using MediaFiles = std::map<std::string, Bytes>;

// Every module sound decodes to `seconds` of one steady level: for tests that need sounds of a
// known length, not their content. Undone with rt::setModuleSoundDecoder(nullptr).
inline void installSteadySounds(double seconds, float level) {
  rt::setModuleSoundDecoder(
      [seconds, level](std::span<const std::uint8_t>, const std::string& path, double) {
        const auto frames = static_cast<std::size_t>(rt::kSampleRate * seconds);
        return rt::DecodedModuleSound{
            std::make_shared<rt::SoundData>(std::vector<float>(frames * 2, level), path), seconds};
      });
}

inline Bytes packXml(std::string_view xml, const MediaFiles& media = {}) {
  auto packed = rt::module::packModule(xml, "module.xml", [&](const std::string& path) {
    auto it = media.find(path);
    return it == media.end() ? std::nullopt : std::optional<Bytes>(it->second);
  });
  for (const auto& e : packed.errors) ADD_FAILURE() << e;
  return packed.bytes.value_or(Bytes{});
}

// `folder` relative to book/ (for example "game/dice"); `edit` may change the module.xml text
// before it is packed with the folder's media.
inline Bytes packBookFolder(const std::string& folder,
                            const std::function<void(std::string&)>& edit = {}) {
  const std::filesystem::path source =
      std::filesystem::path(LECTERN_TEST_DATA_DIR) / ".." / ".." / "book" / folder;
  std::ifstream in(source / "module.xml", std::ios::binary);
  std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_FALSE(xml.empty()) << source;
  if (edit) edit(xml);
  auto packed = rt::module::packModule(xml, "module.xml", [&](const std::string& path) {
    auto b = rt::readWholeFile(source / path);
    return b ? std::optional<Bytes>(b.value()) : std::nullopt;
  });
  for (const auto& e : packed.errors) ADD_FAILURE() << e;
  return packed.bytes.value_or(Bytes{});
}

// Draws the whole stage into a picture in the build folder, for a look at the art.
inline void writeStagePicture(rt::Stage& stage, const std::string& name) {
  rt::SurfacePtr surface = rt::makeImageSurface(800, 600);
  rt::ContextPtr cr = rt::makeContext(surface.get());
  rt::StageRenderer renderer;
  renderer.drawWhole(cr.get(), stage, {});
  cairo_surface_flush(surface.get());
  std::string error;
  EXPECT_TRUE(rt::writePng(surface.get(), std::string(LECTERN_BUILD_DIR) + "/" + name, error))
      << error;
}

}  // namespace lectern::games::testing
