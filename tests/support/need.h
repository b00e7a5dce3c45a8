#pragma once
// What a step of a test needs in order to go on. When it is missing the test ends there with a
// failure (an exception, which the test runner reports as one) instead of a crash that would
// take the rest of the test program with it.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lectern::test {

template <class T>
T* need(T* p, std::string_view what) {
  if (!p) throw std::runtime_error("the test needs " + std::string(what) + ", which is missing");
  return p;
}

template <class T>
T* need(const std::shared_ptr<T>& p, std::string_view what) {
  return need(p.get(), what);
}

}  // namespace lectern::test
