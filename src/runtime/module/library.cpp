/*
 * Keeps a module's symbols in one map, each entry tagged with its kind and filled only in the
 * field that kind uses. The add methods write the entries; the typed getters go through find,
 * which checks the kind before a field is read. Clips come from calling the stored maker, while
 * pictures and sounds are handed out from the entry itself.
 */
#include "runtime/module/library.h"

#include "runtime/display/bitmap.h"
#include "runtime/display/movie_clip.h"

namespace lectern::rt {

std::optional<SymbolKind> Library::kindOf(std::string_view name) const {
  auto it = entries_.find(name);
  if (it == entries_.end()) return std::nullopt;
  return it->second.kind;
}

std::vector<std::string> Library::names() const {
  std::vector<std::string> out;
  for (const auto& [name, e] : entries_) out.push_back(name);
  return out;
}

// A name has one kind only: a picture "logo" asked for as a sound gives null.
const Library::Entry* Library::find(std::string_view name, SymbolKind kind) const {
  auto it = entries_.find(name);
  return it == entries_.end() || it->second.kind != kind ? nullptr : &it->second;
}

std::shared_ptr<MovieClip> Library::createClip(std::string_view name) const {
  const Entry* e = find(name, SymbolKind::Clip);
  return e ? e->make() : nullptr;
}

std::shared_ptr<Bitmap> Library::createBitmap(std::string_view name) const {
  const Entry* e = find(name, SymbolKind::Picture);
  return e ? make<Bitmap>(e->picture, true) : nullptr;
}

std::shared_ptr<const CairoPicture> Library::picture(std::string_view name) const {
  const Entry* e = find(name, SymbolKind::Picture);
  return e ? e->picture : nullptr;
}

std::shared_ptr<const SoundData> Library::sound(std::string_view name) const {
  const Entry* e = find(name, SymbolKind::Sound);
  return e ? e->sound : nullptr;
}

void Library::addClip(std::string name, ClipMaker make) {
  Entry e;
  e.kind = SymbolKind::Clip;
  e.make = std::move(make);
  // Replaces an entry of the same name, even one of another kind, so the last add wins.
  entries_[std::move(name)] = std::move(e);
}

void Library::addPicture(std::string name, std::shared_ptr<const CairoPicture> picture) {
  Entry e;
  e.kind = SymbolKind::Picture;
  e.picture = std::move(picture);
  entries_[std::move(name)] = std::move(e);
}

void Library::addSound(std::string name, std::shared_ptr<const SoundData> sound) {
  Entry e;
  e.kind = SymbolKind::Sound;
  e.sound = std::move(sound);
  entries_[std::move(name)] = std::move(e);
}

}  // namespace lectern::rt
