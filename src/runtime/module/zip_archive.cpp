/*
 * Reads and writes zip archives held in memory, using libzip. ZipReader::open checks the entries
 * and indexes them by name; read() finds an entry through that index and unpacks it under size
 * caps, with readSoFar_ carrying the total from one call to the next. writeZip lets libzip write
 * into a memory source and copies the bytes out of it. A failure gives an empty result with one
 * line in `error`.
 */
#include "runtime/module/zip_archive.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>

namespace lectern::rt::module {
namespace {

std::string zipMessage(zip_error_t* e) {
  // The text belongs to the error object, so it is copied before zip_error_fini releases it.
  std::string s = zip_error_strerror(e);
  zip_error_fini(e);
  return s;
}

// 2026-01-01 00:00:00 UTC.
constexpr time_t kStamp = 1767225600;

}  // namespace

struct ZipReader::Handle {
  zip_t* zip = nullptr;
  ~Handle() {
    // Closes the archive without writing anything back.
    if (zip) zip_discard(zip);
  }
};

ZipReader::ZipReader(std::unique_ptr<Handle> h, const ArchiveLimits& limits)
    : h_(std::move(h)), limits_(limits) {}
ZipReader::~ZipReader() = default;

std::unique_ptr<ZipReader> ZipReader::open(std::span<const std::uint8_t> data,
                                           const ArchiveLimits& limits, std::string& error) {
  // libzip reads no bytes at all as an empty archive; for us it is no module.
  if (data.empty()) {
    error = "not a module archive: no bytes";
    return nullptr;
  }
  zip_error_t ze;
  zip_error_init(&ze);
  // The 0 tells libzip not to free the buffer, which it does not copy either: `data` must stay
  // alive and unchanged as long as the reader.
  zip_source_t* src = zip_source_buffer_create(data.data(), data.size(), 0, &ze);
  if (!src) {
    error = "not a module archive: " + zipMessage(&ze);
    return nullptr;
  }
  zip_t* z = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &ze);
  if (!z) {
    // Opening takes over the source only when it succeeds, so on failure it is still ours to free.
    zip_source_free(src);
    error = "not a module archive: " + zipMessage(&ze);
    return nullptr;
  }
  zip_error_fini(&ze);
  // From here on the handle owns the archive, and each early return below closes it.
  auto handle = std::make_unique<Handle>();
  handle->zip = z;
  std::unique_ptr<ZipReader> r(new ZipReader(std::move(handle), limits));
  zip_int64_t n = zip_get_num_entries(z, 0);
  // The sign is tested first, since a negative count would turn into a huge unsigned one.
  if (n < 0 || static_cast<std::uint64_t>(n) > limits.maxEntries) {
    error = "the archive holds too many entries";
    return nullptr;
  }
  for (zip_int64_t i = 0; i < n; ++i) {
    const char* name = zip_get_name(z, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    if (!name) {
      error = "the archive has an entry without a name";
      return nullptr;
    }
    std::string s(name);
    if (!s.empty() && s.back() == '/') continue;  // a folder
    // emplace does not insert a name that is already there, which is how a duplicate shows. Each
    // name thus stands for exactly one entry.
    if (!r->index_.emplace(s, static_cast<std::uint64_t>(i)).second) {
      error = "the archive holds \"" + s + "\" twice";
      return nullptr;
    }
  }
  return r;
}

std::vector<std::string> ZipReader::names() const {
  std::vector<std::string> out;
  for (const auto& [name, i] : index_) out.push_back(name);
  return out;
}

std::optional<Bytes> ZipReader::read(const std::string& name, std::string& error,
                                     std::uint64_t maxBytes) {
  auto it = index_.find(name);
  if (it == index_.end()) {
    error = "\"" + name + "\" is missing from the archive";
    return std::nullopt;
  }
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(h_->zip, it->second, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
    error = "\"" + name + "\": unreadable entry";
    return std::nullopt;
  }
  // The declared size is only a hint (it may lie); the reads below enforce the caps.
  const std::uint64_t cap =
      std::min({maxBytes, limits_.maxEntryBytes, limits_.maxTotalBytes - readSoFar_});
  // With a total of 100 bytes, 70 of them already read, and larger other limits, the cap is 30 and
  // an entry of 31 is refused before it is opened. The subtraction cannot wrap, since every read
  // that was counted stayed within the remainder.
  if (st.size > cap) {
    error = "\"" + name + "\" is too large";
    return std::nullopt;
  }
  zip_file_t* f = zip_fopen_index(h_->zip, it->second, 0);
  if (!f) {
    error = "\"" + name + "\": " + zip_strerror(h_->zip);
    return std::nullopt;
  }
  Bytes out;
  // Comes after the size check, so a declared size cannot reserve more than the cap.
  out.reserve(static_cast<std::size_t>(st.size));
  std::uint8_t buf[64 * 1024];
  for (;;) {
    zip_int64_t got = zip_fread(f, buf, sizeof buf);
    if (got < 0) {
      error = "\"" + name + "\": " + zip_file_strerror(f);
      zip_fclose(f);
      return std::nullopt;
    }
    if (got == 0) break;
    // Tested before the bytes are appended, so the output never grows past the cap even if the
    // entry unpacks to more than it declared.
    if (out.size() + static_cast<std::uint64_t>(got) > cap) {
      error = "\"" + name + "\" is too large";
      zip_fclose(f);
      return std::nullopt;
    }
    out.insert(out.end(), buf, buf + got);
  }
  zip_fclose(f);
  // Also catches an entry that ends early.
  if (out.size() != st.size) {
    error = "\"" + name + "\": its size differs from the archive's directory";
    return std::nullopt;
  }
  readSoFar_ += out.size();
  return out;
}

std::optional<Bytes> writeZip(const std::vector<ZipInput>& files, std::string& error) {
  zip_error_t ze;
  zip_error_init(&ze);
  zip_source_t* mem = zip_source_buffer_create(nullptr, 0, 0, &ze);
  if (!mem) {
    error = zipMessage(&ze);
    return std::nullopt;
  }
  // Releases our reference to `mem`. Once the archive is open, it must be discarded before this is
  // called, as the failures below do.
  auto fail = [&](std::string why) -> std::optional<Bytes> {
    error = std::move(why);
    zip_source_free(mem);
    return std::nullopt;
  };
  zip_t* z = zip_open_from_source(mem, ZIP_TRUNCATE, &ze);
  if (!z) return fail(zipMessage(&ze));
  // The opened archive owns the first reference and zip_close drops it; without a second one the
  // written bytes would go with it.
  zip_source_keep(mem);  // survives zip_close, which writes the archive into it
  for (const auto& file : files) {
    // The file data is not copied and is read only in zip_close, so `files` must stay unchanged
    // until then.
    zip_source_t* s = zip_source_buffer(z, file.data.data(), file.data.size(), 0);
    zip_int64_t idx = s ? zip_file_add(z, file.name.c_str(), s, ZIP_FL_ENC_UTF_8) : -1;
    if (idx < 0) {
      // zip_file_add takes over the source only on success.
      if (s) zip_source_free(s);
      // The message belongs to the archive, so it is fetched before zip_discard.
      std::string why = file.name + ": " + zip_strerror(z);
      zip_discard(z);
      return fail(why);
    }
    auto i = static_cast<zip_uint64_t>(idx);
    zip_set_file_compression(z, i, file.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 9);
    // A fixed time keeps the moment of writing out of the archive's bytes.
    zip_file_set_mtime(z, i, kStamp, 0);
  }
  // Compression and writing happen here, so errors in the data may show only now. A failed close
  // leaves the archive open, hence the discard.
  if (zip_close(z) != 0) {
    std::string why = zip_strerror(z);
    zip_discard(z);
    return fail(why);
  }
  Bytes out;
  if (zip_source_open(mem) != 0) return fail("cannot read the written archive");
  // Seeking to the end and asking for the position gives the size; the second seek returns to the
  // start for reading.
  zip_source_seek(mem, 0, SEEK_END);
  zip_int64_t size = zip_source_tell(mem);
  zip_source_seek(mem, 0, SEEK_SET);
  if (size > 0) {
    out.resize(static_cast<std::size_t>(size));
    zip_int64_t got = zip_source_read(mem, out.data(), out.size());
    if (got != size) {
      zip_source_close(mem);
      return fail("cannot read the written archive");
    }
  }
  zip_source_close(mem);
  // Drops the reference kept above.
  zip_source_free(mem);
  return out;
}

}  // namespace lectern::rt::module
