/*
 * Converts between absolute paths and file URLs. Parsing strips the scheme and an optional
 * localhost, undoes the percent escapes and builds a location; fileUrl escapes the bytes again on
 * the way out. New locations go through the constructor, which resolves a relative path against
 * the working folder, so functions that must refuse relative input test for it first.
 */
#include "runtime/platform/file_location.h"

#include <cctype>
#include <system_error>

namespace lectern::rt {
namespace {

bool keptInUrl(unsigned char c) {
  return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// `prefix` must be in lower case, since only `text` is folded.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

FileLocation::FileLocation(std::filesystem::path path) : path_(std::move(path)) {
  if (path_.is_absolute()) return;
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path_, ec);
  // Without a working folder (it was removed) the root stands in, so the location stays absolute.
  path_ = ec ? std::filesystem::path("/") / path_ : absolute;
}

std::optional<FileLocation> FileLocation::fromUrl(std::string_view url) {
  if (!startsWithNoCase(url, "file://")) return std::nullopt;
  std::string_view rest = url.substr(7);
  if (startsWithNoCase(rest, "localhost/")) rest.remove_prefix(9);
  if (rest.empty() || rest.front() != '/') return std::nullopt;
  std::string decoded;
  decoded.reserve(rest.size());
  for (std::size_t i = 0; i < rest.size(); ++i) {
    char c = rest[i];
    // Unescaped, these would begin a query or fragment; in a file name they must come as %3F and
    // %23.
    if (c == '?' || c == '#') return std::nullopt;
    if (c != '%') {
      decoded.push_back(c);
      continue;
    }
    if (i + 2 >= rest.size()) return std::nullopt;
    int hi = hexValue(rest[i + 1]);
    int lo = hexValue(rest[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    char byte = static_cast<char>(hi * 16 + lo);
    // A zero byte would cut the path short in C calls that take it.
    if (byte == '\0') return std::nullopt;
    decoded.push_back(byte);
    i += 2;
  }
  return FileLocation(std::filesystem::path(decoded));
}

std::string FileLocation::url() const {
  return fileUrl(path_);
}

FileLocation FileLocation::child(std::string_view relative) const {
  while (!relative.empty() && relative.front() == '/') relative.remove_prefix(1);
  std::string joined = path_.string();
  if (joined.empty() || joined.back() != '/') joined.push_back('/');
  joined.append(relative);
  return FileLocation(std::filesystem::path(joined));
}

FileLocation FileLocation::parent() const {
  std::filesystem::path p = path_;
  if (p.has_filename()) return FileLocation(p.parent_path());
  // With a trailing slash the first step only drops it: "/a/b/" becomes "/a/b", then "/a". The
  // root stays the root.
  return FileLocation(p.parent_path().parent_path());
}

std::string fileUrl(const std::filesystem::path& absolutePath) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "file://";
  // Unsigned, so that the shift below gives 0 to 15 for bytes above 127 as well: 0xC3 becomes %C3.
  for (unsigned char c : absolutePath.string()) {
    if (keptInUrl(c)) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

// A slash before the colon rules a scheme out, so "/a:b" is a path while "a:b" counts as a URL.
bool hasUrlScheme(std::string_view source) {
  std::size_t colon = source.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  for (char c : source.substr(0, colon))
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.'))
      return false;
  return true;
}

std::optional<FileLocation> FileLocation::fromLocalSource(std::string_view source) {
  if (hasUrlScheme(source)) return fromUrl(source);
  std::filesystem::path path{std::string(source)};
  if (!path.is_absolute()) return std::nullopt;
  return FileLocation(std::move(path));
}

}  // namespace lectern::rt
