#pragma once
// For the top of a thread of ours: nothing may leave it (that would end the program), so what
// its work throws is turned into the reason that the work failed.
#include <exception>
#include <new>
#include <string>

namespace lectern::rt {

// Runs `work`; empty when it returns, else the reason of what it threw (never empty).
template <class Work>
std::string thrownReason(Work&& work) {
  try {
    work();
    return {};
  } catch (const std::bad_alloc&) {
    return "out of memory";
  } catch (const std::exception& e) {
    std::string what = e.what();
    return what.empty() ? "an error" : what;
  } catch (...) {
    return "an unknown error";
  }
}

}  // namespace lectern::rt
