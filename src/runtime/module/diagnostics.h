#pragma once
// Problems found in a module source, each with the line of module.xml it concerns (0 when it
// concerns the file as a whole). The packer prints them all; the loader logs the first.
#include <string>
#include <string_view>
#include <vector>

namespace lectern::rt::module {

struct Diagnostic {
  int line = 0;
  std::string message;
};

class Diagnostics {
 public:
  // Past this many problems the rest are dropped: one broken line often causes many more.
  static constexpr std::size_t kMax = 50;

  void add(int line, std::string message) {
    if (list_.size() < kMax) list_.push_back({line, std::move(message)});
    ++count_;
  }
  bool empty() const { return count_ == 0; }
  std::size_t count() const { return count_; }
  const std::vector<Diagnostic>& list() const { return list_; }

  // "file:line: message" (or "file: message" for line 0), one per problem.
  std::vector<std::string> format(std::string_view file) const {
    std::vector<std::string> out;
    for (const auto& d : list_) {
      std::string s(file);
      if (d.line > 0) s += ":" + std::to_string(d.line);
      s += ": " + d.message;
      out.push_back(std::move(s));
    }
    if (count_ > list_.size())
      out.push_back(std::string(file) + ": " + std::to_string(count_ - list_.size()) +
                    " more problems");
    return out;
  }

 private:
  std::vector<Diagnostic> list_;
  std::size_t count_ = 0;
};

}  // namespace lectern::rt::module
