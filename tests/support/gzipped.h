#pragma once
// Bytes gzip-compressed as a .gz file or compressed SVG holds them (one member, best level).
#include <zlib.h>

#include <cstdint>
#include <span>
#include <vector>

namespace lectern::test {

inline std::vector<std::uint8_t> gzipped(std::span<const std::uint8_t> in) {
  z_stream z{};
  if (deflateInit2(&z, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  std::vector<std::uint8_t> out(deflateBound(&z, in.size()));
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const bool done = deflate(&z, Z_FINISH) == Z_STREAM_END;
  out.resize(done ? z.total_out : 0);
  deflateEnd(&z);
  return out;
}

}  // namespace lectern::test
