// Every text of the built book, laid out with the faces the install script installs, fits the
// box that its art gives it: on every frame and look of every clip of every module, nothing is
// cut at the bottom or the side.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "runtime/display/text_field.h"
#include "runtime/module/module_builder.h"
#include "runtime/module/module_extension.h"
#include "runtime/module/module_reader.h"
#include "runtime/platform/file_io.h"

namespace lectern::shell {
namespace {

namespace module = rt::module;

const std::filesystem::path kApp = LECTERN_APP_DIR;

// Why the text does not fit, or nothing when it does.
std::string overflow(const module::TextDesc& desc, bool named) {
  auto field = rt::makeText(desc, named);
  const double g = rt::TextField::kGutter, slack = 1e-6;
  std::ostringstream why;
  if (g + field->textHeight() > field->boxHeight() + slack)
    why << "text " << field->textHeight() << " tall in a box of " << field->boxHeight();
  if (!desc.multiline && field->textWidth() > field->boxWidth() - 2 * g + slack)
    why << "text " << field->textWidth() << " wide in a box of " << field->boxWidth();
  return why.str();
}

bool shown(const module::ObjectDesc& object) {
  return object.keys.empty() || object.keys.front().props.visible.value_or(true);
}

TEST(BookText, EveryTextFitsItsBox) {
  int modules = 0, texts = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kApp)) {
    if (entry.path().extension() != rt::kModuleExtension) continue;
    auto bytes = rt::readWholeFile(entry.path());
    ASSERT_TRUE(bytes) << entry.path();
    std::string error;
    auto data = module::readModule(bytes.value(), error);
    ASSERT_TRUE(data) << entry.path() << ": " << error;
    ++modules;
    std::vector<const module::TimelineDesc*> timelines{&data->desc.root.timeline};
    for (const auto& [name, symbol] : data->desc.library)
      if (symbol.kind == module::SymbolKind::Clip) timelines.push_back(&symbol.clip.timeline);
    for (const auto& clip : data->desc.inlineClips) timelines.push_back(&clip.timeline);
    for (const module::TimelineDesc* timeline : timelines) {
      for (const module::ObjectDesc& object : timeline->objects) {
        const auto* text = std::get_if<module::TextDesc>(&object.body);
        if (!text || text->text.empty() || !shown(object)) continue;
        ++texts;
        const std::string why = overflow(*text, !object.name.empty());
        EXPECT_TRUE(why.empty()) << std::filesystem::relative(entry.path(), kApp).string()
                                 << " line " << object.line << " \"" << text->text << "\": " << why;
      }
    }
  }
  EXPECT_GT(modules, 60);
  EXPECT_GT(texts, 500);
}

}  // namespace
}  // namespace lectern::shell
