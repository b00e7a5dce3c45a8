#pragma once
// A module's library: its symbols by linkage name. Clips are created anew on every call (with
// their class, when the symbol is bound to one); pictures and sounds are decoded once per
// module and shared. A missing name, or a name of another kind, gives null: the caller logs the
// book's missing-symbol line and skips its feature.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/module/module_desc.h"

namespace lectern::rt {

class Bitmap;
class CairoPicture;
class MovieClip;
class SoundData;
using SymbolKind = module::SymbolKind;

class Library {
 public:
  using ClipMaker = std::function<std::shared_ptr<MovieClip>()>;

  std::optional<SymbolKind> kindOf(std::string_view name) const;
  bool has(std::string_view name) const { return kindOf(name).has_value(); }
  bool has(std::string_view name, SymbolKind kind) const { return kindOf(name) == kind; }
  std::vector<std::string> names() const;

  // A new instance each call: its timeline at frame 1 with its children, its class constructed.
  std::shared_ptr<MovieClip> createClip(std::string_view name) const;
  // A new bitmap showing the picture symbol (smoothed, as art is usually scaled).
  std::shared_ptr<Bitmap> createBitmap(std::string_view name) const;
  // The shared decoded data.
  std::shared_ptr<const CairoPicture> picture(std::string_view name) const;
  // Null also when the program has no sound decoder (see module_sounds.h).
  std::shared_ptr<const SoundData> sound(std::string_view name) const;

  // --- Filled by the module builder ---
  void addClip(std::string name, ClipMaker make);
  void addPicture(std::string name, std::shared_ptr<const CairoPicture> picture);
  void addSound(std::string name, std::shared_ptr<const SoundData> sound);

 private:
  struct Entry {
    SymbolKind kind = SymbolKind::Clip;
    ClipMaker make;
    std::shared_ptr<const CairoPicture> picture;
    std::shared_ptr<const SoundData> sound;
  };
  const Entry* find(std::string_view name, SymbolKind kind) const;

  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace lectern::rt
