#pragma once
// ZIP archives in memory, through libzip: reading a module file from the bytes the caller
// holds, with caps on what is decompressed, and writing one (for the packer and the tests).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lectern::rt::module {

using Bytes = std::vector<std::uint8_t>;

// Caps against archives that declare or inflate to huge sizes.
struct ArchiveLimits {
  std::size_t maxEntries = 4096;
  std::uint64_t maxEntryBytes = 64u << 20;
  std::uint64_t maxTotalBytes = 256u << 20;  // all entries read from one archive
};

class ZipReader {
 public:
  // Opens the archive in `data`, which must outlive the reader. Gives none (with `error`) when
  // the bytes are not a readable ZIP archive or break a cap.
  static std::unique_ptr<ZipReader> open(std::span<const std::uint8_t> data,
                                         const ArchiveLimits& limits, std::string& error);
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  bool contains(const std::string& name) const { return index_.count(name) > 0; }
  std::vector<std::string> names() const;
  // The entry's bytes, decompressed and checked; none (with `error`) on a broken entry or when
  // it passes a cap (`maxBytes`, or the limits').
  std::optional<Bytes> read(const std::string& name, std::string& error,
                            std::uint64_t maxBytes = UINT64_MAX);

 private:
  struct Handle;
  ZipReader(std::unique_ptr<Handle> h, const ArchiveLimits& limits);
  std::unique_ptr<Handle> h_;
  ArchiveLimits limits_;
  std::map<std::string, std::uint64_t> index_;  // name -> entry index
  std::uint64_t readSoFar_ = 0;
};

struct ZipInput {
  std::string name;
  std::span<const std::uint8_t> data;
  bool compress = true;  // false for media that are compressed already
};

// A ZIP archive of `files` in the given order, with a fixed time stamp so that the same input
// always gives the same bytes.
std::optional<Bytes> writeZip(const std::vector<ZipInput>& files, std::string& error);

}  // namespace lectern::rt::module
