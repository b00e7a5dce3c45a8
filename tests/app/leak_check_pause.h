#pragma once
// Allocations made while a LeakCheckPause is alive are not reported as leaks (sanitizer builds
// only): the X libraries that SDL opens and closes again keep a little memory for the process,
// which the leak checker cannot place.

extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace lectern::testing {

struct LeakCheckPause {
  LeakCheckPause() {
    if (__lsan_disable) __lsan_disable();
  }
  ~LeakCheckPause() {
    if (__lsan_enable) __lsan_enable();
  }
  LeakCheckPause(const LeakCheckPause&) = delete;
  LeakCheckPause& operator=(const LeakCheckPause&) = delete;
};

}  // namespace lectern::testing
