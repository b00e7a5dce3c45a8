#pragma once
// A value in a display object's property bag (per-object data such as a home position): nothing,
// a number, a text, a flag or a reference to another display object. The reference is weak: the
// bag never keeps an object alive (the tree does), so no ownership cycle can form through it.
#include <memory>
#include <string>
#include <type_traits>
#include <variant>

#include "runtime/core/format.h"

namespace lectern::rt {

class DisplayObject;

class Value {
 public:
  Value() = default;
  Value(double v) : v_(v) {}  // NOLINT: implicit on purpose, the bag reads like assignment
  Value(int v) : v_(static_cast<double>(v)) {}
  Value(bool v) : v_(v) {}
  Value(std::string v) : v_(std::move(v)) {}
  Value(const char* v) : v_(std::string(v)) {}
  template <class T>
  requires std::is_convertible_v<T*, DisplayObject*> Value(const std::shared_ptr<T>& v)
      : v_(std::weak_ptr<DisplayObject>(std::shared_ptr<DisplayObject>(v))) {}

  bool isSet() const { return v_.index() != 0; }
  bool isNumber() const { return std::holds_alternative<double>(v_); }
  bool isText() const { return std::holds_alternative<std::string>(v_); }
  bool isFlag() const { return std::holds_alternative<bool>(v_); }
  bool isObject() const { return std::holds_alternative<std::weak_ptr<DisplayObject>>(v_); }

  // A number: numbers as they are, flags 1/0, texts parsed (NaN when not numeric), unset NaN.
  double number() const {
    if (auto d = std::get_if<double>(&v_)) return *d;
    if (auto b = std::get_if<bool>(&v_)) return *b ? 1 : 0;
    if (auto s = std::get_if<std::string>(&v_)) return parseNumber(*s);
    return std::nan("");
  }
  // A text: numbers formatted, flags "true"/"false", unset "".
  std::string text() const {
    if (auto d = std::get_if<double>(&v_)) return formatNumber(*d);
    if (auto b = std::get_if<bool>(&v_)) return formatBool(*b);
    if (auto s = std::get_if<std::string>(&v_)) return *s;
    return {};
  }
  bool flag() const {
    if (auto b = std::get_if<bool>(&v_)) return *b;
    if (auto d = std::get_if<double>(&v_)) return *d != 0 && *d == *d;
    if (auto s = std::get_if<std::string>(&v_)) return !s->empty();
    if (auto o = std::get_if<std::weak_ptr<DisplayObject>>(&v_)) return !o->expired();
    return false;
  }
  std::shared_ptr<DisplayObject> object() const {
    if (auto o = std::get_if<std::weak_ptr<DisplayObject>>(&v_)) return o->lock();
    return nullptr;
  }

 private:
  std::variant<std::monostate, double, bool, std::string, std::weak_ptr<DisplayObject>> v_;
};

}  // namespace lectern::rt
