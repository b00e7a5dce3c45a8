/*
 * Turns the bytes of an SVG into plain markup of at most maxBytes, copying them as they are or
 * inflating them when they open with the gzip signature. Plain input is weighed once before it is
 * copied, compressed input after each inflated chunk. A refusal leaves its reason in `why` and
 * returns nothing.
 */
#include "runtime/graphics/svg_markup.h"

#include <zlib.h>

#include <algorithm>

namespace lectern::rt {
namespace {

bool gzipped(std::span<const std::uint8_t> b) {
  return b.size() >= 2 && b[0] == 0x1f && b[1] == 0x8b;
}

std::string tooLarge(std::uint64_t maxBytes) {
  return "its markup is larger than " + std::to_string(maxBytes) + " bytes";
}

}  // namespace

std::optional<std::vector<std::uint8_t>> svgMarkup(std::span<const std::uint8_t> bytes,
                                                   std::uint64_t maxBytes, std::string& why) {
  if (!gzipped(bytes)) {
    if (bytes.size() > maxBytes) {
      why = tooLarge(maxBytes);
      return std::nullopt;
    }
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
  }
  z_stream z{};
  if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) {
    why = "its compressed data cannot be read";
    return std::nullopt;
  }
  std::vector<std::uint8_t> out;
  z.next_in = const_cast<Bytef*>(bytes.data());
  z.avail_in = static_cast<uInt>(std::min<std::size_t>(bytes.size(), UINT32_MAX));
  std::uint8_t chunk[64 * 1024];
  int rc = Z_OK;
  while (true) {
    z.next_out = chunk;
    z.avail_out = sizeof chunk;
    rc = inflate(&z, Z_NO_FLUSH);
    const std::size_t got = sizeof chunk - z.avail_out;
    // Checked before the chunk is appended, so `out` never passes maxBytes and the excess inflated
    // is at most one 64 KiB chunk.
    if (out.size() + got > maxBytes) {
      why = tooLarge(maxBytes);
      inflateEnd(&z);
      return std::nullopt;
    }
    out.insert(out.end(), chunk, chunk + got);
    // Members that follow one another inflate as one, as a gzip reader does.
    if (rc == Z_STREAM_END && z.avail_in > 0 && inflateReset(&z) == Z_OK) continue;
    if (rc != Z_OK) break;
  }
  inflateEnd(&z);
  // Input cut short ends here too: with nothing left to read, inflate reports an error instead of
  // Z_STREAM_END.
  if (rc != Z_STREAM_END) {
    why = "its compressed data is damaged";
    return std::nullopt;
  }
  if (gzipped(out)) {
    why = "its markup is compressed twice";
    return std::nullopt;
  }
  return out;
}

}  // namespace lectern::rt
