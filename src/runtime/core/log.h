#pragma once
// The debug log: an ordered sink of UTF-8 lines. Lines go to stderr unless a capture is active
// (tests read what was logged through LogCapture). Failures are reported here and nowhere else.
// Any thread may log; each line is written whole.
#include <string>
#include <string_view>
#include <vector>

namespace lectern::rt {

// Appends one line to the debug log.
void log(std::string_view line);

// While alive, every logged line is kept (in order) instead of going to stderr.
// Captures nest; the innermost one receives the lines.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view line) const;  // an exact line
  bool containsSubstring(std::string_view part) const;
  // Index of the first exact line at or after `from`, or -1.
  int indexOf(std::string_view line, int from = 0) const;
  void clear() { lines_.clear(); }
  // Lines also go to stderr while echo is on (handy when debugging a test).
  void setEcho(bool echo) { echo_ = echo; }

 private:
  friend void log(std::string_view line);
  std::vector<std::string> lines_;
  LogCapture* outer_ = nullptr;
  bool echo_ = false;
};

}  // namespace lectern::rt
