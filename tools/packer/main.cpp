// lectern-pack <source folder> <module file>: checks a module source (module.xml and the media
// it names) and writes the module file. Problems go to stderr as file:line lines; the exit code
// is then 1 and the output file is left untouched.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

#include "runtime/module/module_extension.h"
#include "runtime/module/module_pack.h"

namespace fs = std::filesystem;
using lectern::rt::module::Bytes;

namespace {

std::optional<Bytes> readWhole(const fs::path& p) {
  std::error_code ec;
  if (!fs::is_regular_file(p, ec)) return std::nullopt;
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A media file of the source, only when it resolves inside the source folder (the module's
// paths are relative already; this keeps a link from reaching elsewhere).
std::optional<Bytes> readMedia(const fs::path& folder, const std::string& rel) {
  std::error_code ec;
  const fs::path root = fs::canonical(folder, ec);
  if (ec) return std::nullopt;
  const fs::path file = fs::canonical(folder / rel, ec);
  if (ec) return std::nullopt;
  auto [r, f] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  if (r != root.end()) return std::nullopt;
  return readWhole(file);
}

// Written beside the target and renamed over it, so no reader ever sees half a file.
bool writeReplacing(const fs::path& target, const Bytes& bytes, std::string& error) {
  fs::path tmp = target;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      error = "cannot write " + tmp.string();
      return false;
    }
  }
  std::error_code ec;
  fs::rename(tmp, target, ec);
  if (ec) {
    error = "cannot replace " + target.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: lectern-pack <source folder> <module file (%s)>\n",
                 std::string(lectern::rt::kModuleExtension).c_str());
    return 2;
  }
  const fs::path src = argv[1];
  const fs::path out = argv[2];
  const fs::path xmlPath = src / std::string(lectern::rt::kModuleXmlName);
  auto xml = readWhole(xmlPath);
  if (!xml) {
    std::fprintf(stderr, "%s: cannot read\n", xmlPath.string().c_str());
    return 1;
  }
  std::string_view text(reinterpret_cast<const char*>(xml->data()), xml->size());
  auto result = lectern::rt::module::packModule(
      text, xmlPath.string(), [&](const std::string& path) { return readMedia(src, path); });
  for (const auto& e : result.errors) std::fprintf(stderr, "%s\n", e.c_str());
  if (!result.bytes) return 1;
  std::error_code ec;
  if (out.has_parent_path()) fs::create_directories(out.parent_path(), ec);
  std::string error;
  if (!writeReplacing(out, *result.bytes, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}
