#pragma once
// Where pasted text comes from. The system clipboard (through SDL, once its video part runs) by
// default; tests put a clipboard of their own in its place for as long as an override lives.
#include <string>

namespace lectern::rt {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // The clipboard's plain text in UTF-8; empty when it holds none.
  virtual std::string text() = 0;

  static Clipboard& current();
};

class ClipboardOverride {
 public:
  explicit ClipboardOverride(Clipboard& clipboard);
  ~ClipboardOverride();
  ClipboardOverride(const ClipboardOverride&) = delete;
  ClipboardOverride& operator=(const ClipboardOverride&) = delete;

 private:
  Clipboard* previous_;
};

}  // namespace lectern::rt
