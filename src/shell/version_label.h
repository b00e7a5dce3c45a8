#pragma once
// The version label: "版本號:" and the text of the `version` child of version.xml's root,
// whatever the root is called.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lectern::shell {

// The label for the file's text, or nothing when the text is not well-formed XML (the field
// then keeps the text of the art). With several `version` children the first one counts.
std::optional<std::string> versionLabel(std::string_view xmlText);

// version.xml in the application folder, on every build.
std::filesystem::path versionFile(const std::filesystem::path& applicationFolder);

}  // namespace lectern::shell
