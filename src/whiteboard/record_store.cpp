/*
 * Reads the places where a teaching record may lie, picks the copy to open and lists those to be
 * kept aside. openRecord reads through readRecord and only collects file names and states; the
 * copying is left to keepRecordCopy, called later with an entry of that list. The state gathered
 * for each place can be compared with a fresh onDisk() to notice a change in between.
 */
#include "whiteboard/record_store.h"

#include <functional>
#include <string>
#include <system_error>

#include "runtime/core/log.h"
#include "runtime/platform/file_io.h"

namespace lectern::whiteboard {
namespace {

bool onlyWhiteSpace(const rt::Bytes& bytes) {
  for (auto b : bytes)
    if (b != ' ' && b != '\t' && b != '\n' && b != '\r') return false;
  return true;
}

// gmtime_r fills a local struct, where gmtime would share one buffer between threads.
std::string utcStamp(std::time_t now) {
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

// Compared within one run only.
std::uint64_t contentHash(const rt::Bytes& bytes) {
  return std::hash<std::string_view>{}(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

OnDisk stateOf(bool exists, const rt::Bytes* bytes) {
  OnDisk state;
  state.exists = exists;
  if (bytes) {
    state.size = bytes->size();
    state.hash = contentHash(*bytes);
  }
  return state;
}

}  // namespace

// A missing file gives the default state. One that exists but cannot be read gives exists with
// size and hash 0, so it differs from a missing file but equals itself on the next look.
OnDisk onDisk(const std::filesystem::path& file) {
  if (!rt::fileExists(file)) return {};
  auto bytes = rt::readWholeFile(file);
  return stateOf(true, bytes ? &bytes.value() : nullptr);
}

RecordRead readRecord(const std::filesystem::path& file) {
  RecordRead out;
  out.exists = rt::fileExists(file);
  if (!out.exists) return out;
  std::error_code ec;
  // On failure this yields the earliest possible time, so such a copy loses to one with a real
  // time.
  out.written = std::filesystem::last_write_time(file, ec);
  auto bytes = rt::readWholeFile(file);
  out.state = stateOf(true, bytes ? &bytes.value() : nullptr);
  if (!bytes) {
    out.unreadable = true;
    out.problem = bytes.error().message;
    return out;
  }
  // Counts as readable with no rows, so openRecord asks for no copy of it.
  if (onlyWhiteSpace(bytes.value())) return out;  // nothing in it to lose
  std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  shell::RecordParse parse = shell::parseRecordXml(text, out.rows);
  if (!parse) {
    // Drops whatever was parsed before the failure, so an unreadable record never offers part of
    // its rows.
    out.rows.clear();
    out.unreadable = true;
    out.problem = parse.problem;
  }
  out.repaired = parse.repaired;
  out.namesCut = parse.namesCut;
  return out;
}

RecordOpening openRecord(const shell::RecordPlaces& places) {
  RecordOpening opening;
  struct Copy {
    std::filesystem::path file;
    RecordRead read;
  };
  std::vector<Copy> copies;
  // Added even when the file is missing: front() is then surely the main record, and its absence
  // is noted in seen.
  copies.push_back({places.file, readRecord(places.file)});
  opening.exists = copies.front().read.exists;
  for (const auto* others : {&places.spares, &places.earlier})
    for (const std::filesystem::path& other : *others)
      if (rt::fileExists(other)) copies.push_back({other, readRecord(other)});
  for (const Copy& c : copies) opening.seen.push_back({c.file, c.read.state});
  // A place that held nothing is watched too: a copy that appears there before the save is
  // another program's.
  for (const auto* others : {&places.spares, &places.earlier})
    for (const std::filesystem::path& other : *others)
      if (!rt::fileExists(other)) opening.seen.push_back({other, {}});

  // Points into copies, which must not grow from here on. For example, a record written at 10:00,
  // a spare at 10:05 and an earlier file at 09:00 make the spare the newest.
  const Copy* newest = nullptr;
  for (const Copy& c : copies) {
    if (!c.read.exists) continue;
    if (c.read.unreadable) {
      rt::log("The teaching record " + c.file.string() + " could not be read (" + c.read.problem +
              "); a copy is kept at the next save");
      opening.keepAside.push_back({c.file, "unreadable"});
    } else if (!newest || c.read.written >= newest->read.written) {
      // A spare beside a record of the same time is the later: a save writes one only after
      // the record failed, and removes them all after the record took one.
      newest = &c;
    }
  }
  // With nothing readable the board gets no source and no rows, but the unreadable files are still
  // listed in keepAside.
  if (!newest) return opening;
  opening.source = newest->file;
  opening.rows = newest->read.rows;
  if (newest->file != places.file)
    rt::log("The notes saved in " + newest->file.string() + " are newer than " +
            places.file.string() + "; the whiteboard opens them");
  if (newest->read.repaired)
    rt::log("The teaching record " + newest->file.string() +
            " holds text that is not UTF-8 or that XML cannot carry; it is mended, and the "
            "original is kept at the next save");
  if (newest->read.namesCut)
    rt::log("The teaching record " + newest->file.string() + " holds tab names longer than " +
            std::to_string(shell::kMostNameBytes) +
            " bytes; they are cut, and the original is kept at the next save");
  // One entry covers both flags, so a record both mended and cut is copied once.
  if (newest->read.repaired || newest->read.namesCut)
    opening.keepAside.push_back({newest->file, "damaged"});
  for (const Copy& c : copies) {
    // Unreadable copies are on the list already, and a copy without rows holds no notes to lose.
    if (&c == newest || !c.read.exists || c.read.unreadable || c.read.rows.empty()) continue;
    rt::log("The notes in " + c.file.string() + " are older than those in " +
            newest->file.string() + "; a copy is kept at the next save");
    opening.keepAside.push_back({c.file, "older"});
  }
  return opening;
}

std::optional<std::filesystem::path> keepRecordCopy(const std::filesystem::path& file,
                                                    std::string_view why, std::time_t now) {
  std::string base = file.string() + "." + std::string(why) + "-" + utcStamp(now);
  // Tries the plain name, then "-2" up to "-99". When all are taken it gives up rather than
  // overwrite an earlier copy.
  for (int n = 1; n < 100; ++n) {
    std::filesystem::path copy = n == 1 ? base : base + "-" + std::to_string(n);
    std::error_code ec;
    // symlink_status does not follow links, so even a link that leads nowhere counts as a taken
    // name.
    if (std::filesystem::exists(std::filesystem::symlink_status(copy, ec))) continue;
    // A readable file is copied and stays in place. If the copy cannot be written, no move is
    // tried.
    if (auto bytes = rt::readWholeFile(file)) {
      std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
      if (rt::replaceFile(copy, text)) return copy;
      return std::nullopt;
    }
    // A file this process may not read (or a folder in its place) can still be moved aside.
    std::filesystem::rename(file, copy, ec);
    // rename clears ec on success, so an error left by symlink_status does not count here.
    if (!ec) return copy;
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace lectern::whiteboard
