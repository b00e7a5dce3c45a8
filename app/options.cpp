#include "options.h"

#include <charconv>
#include <cmath>

namespace lectern::app {
namespace {

// A whole or decimal number of milliseconds, not negative.
std::optional<double> parseMs(const std::string& text) {
  double v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || ptr != end || !std::isfinite(v) || v < 0) return std::nullopt;
  return v;
}

}  // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
    }
    const bool takesValue = name == "--run-ms" || name == "--screenshot";
    if (!takesValue && value) {
      error = "option " + name + " takes no value";
      return std::nullopt;
    }
    if (takesValue && !value) {
      if (i + 1 >= args.size()) {
        error = "option " + name + " needs a value";
        return std::nullopt;
      }
      value = args[++i];
    }
    if (name == "--help" || name == "-h") {
      o.help = true;
    } else if (name == "--headless") {
      o.headless = true;
    } else if (name == "--run-ms") {
      o.runMs = parseMs(*value);
      if (!o.runMs) {
        error = "--run-ms needs a number of milliseconds, not \"" + *value + "\"";
        return std::nullopt;
      }
    } else if (name == "--screenshot") {
      if (value->empty()) {
        error = "--screenshot needs a file name";
        return std::nullopt;
      }
      o.screenshot = *value;
    } else {
      error = "unknown option \"" + args[i] + "\"";
      return std::nullopt;
    }
  }
  return o;
}

std::string usageText() {
  return "Usage: lectern [--headless] [--run-ms MS] [--screenshot FILE.png]\n"
         "       lectern --help\n"
         "\n"
         "Runs the book installed beside the program, full screen.\n"
         "\n"
         "  --headless         run without a window (no screen needed); with --run-ms the\n"
         "                     clock is virtual and the run takes no real time\n"
         "  --run-ms MS        stop after MS milliseconds\n"
         "  --screenshot FILE  when the run ends, write the stage as a PNG picture to FILE\n"
         "  --help             show this text\n"
         "\n"
         "The log goes to standard error.\n";
}

}  // namespace lectern::app
