#pragma once
// An absolute file location with its two spellings: the native path ("/home/a/My Book/x.xml")
// and the URL form ("file:///home/a/My%20Book/x.xml"), which the debug log shows.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lectern::rt {

class FileLocation {
 public:
  // A relative path is taken against the working folder; the path is not normalised.
  explicit FileLocation(std::filesystem::path path);

  // Parses a file URL: "file:///..." or "file://localhost/...", percent escapes decoded.
  // Anything else (another scheme, another host, a query, a bad or NUL escape) gives nothing.
  static std::optional<FileLocation> fromUrl(std::string_view url);
  // A local source as media and text loads take it: an absolute path or a file URL, nothing
  // else (no relative path, no other scheme).
  static std::optional<FileLocation> fromLocalSource(std::string_view source);

  const std::filesystem::path& path() const { return path_; }
  std::string nativePath() const { return path_.string(); }
  std::string url() const;

  // The location `relative` below this one, joined as text with one separator between them and
  // nothing normalised: child("") of a folder is the folder with a trailing separator. Leading
  // separators of `relative` are dropped, so that the result never leaves this location's root.
  FileLocation child(std::string_view relative) const;
  // The folder that holds this location.
  FileLocation parent() const;

  bool operator==(const FileLocation&) const = default;

 private:
  std::filesystem::path path_;
};

// Does `source` begin with a URL scheme (letters, digits, "+", "-", "." before the first ":")?
bool hasUrlScheme(std::string_view source);

// "file://" + the path with every byte other than A-Z a-z 0-9 - . _ ~ and "/" percent-encoded
// (UTF-8 bytes, upper-case hex).
std::string fileUrl(const std::filesystem::path& absolutePath);

}  // namespace lectern::rt
