#include "options.h"

#include <algorithm>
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

// One option of the command line. A value comes after the name or after "=".
struct KnownOption {
  const char* name;
  const char* alias;  // a second name, or null
  const char* value;  // the value's name in the help, or null for an option without one
  const char* help;   // may run over lines
  bool alone;         // given by itself (a usage line of its own)
  // Sets the option; what is wrong with the value, or nothing.
  std::string (*apply)(Options&, const std::string& value);
};

// Each option once: its names, its value, its help, and what it sets.
const KnownOption kOptions[] = {
    {"--headless", nullptr, nullptr,
     "run without a window (no screen needed); with --run-ms the\n"
     "clock is virtual and the run takes no real time",
     false,
     [](Options& o, const std::string&) -> std::string {
       o.headless = true;
       return {};
     }},
    {"--run-ms", nullptr, "MS", "stop after MS milliseconds", false,
     [](Options& o, const std::string& value) -> std::string {
       o.runMs = parseMs(value);
       return o.runMs ? "" : "--run-ms needs a number of milliseconds, not \"" + value + "\"";
     }},
    {"--screenshot", nullptr, "FILE", "when the run ends, write the stage as a PNG picture to FILE",
     false,
     [](Options& o, const std::string& value) -> std::string {
       if (value.empty()) return "--screenshot needs a file name";
       o.screenshot = value;
       return {};
     }},
    {"--help", "-h", nullptr, "show this text", true,
     [](Options& o, const std::string&) -> std::string {
       o.help = true;
       return {};
     }},
};

const KnownOption* find(const std::string& name) {
  for (const KnownOption& option : kOptions)
    if (name == option.name || (option.alias && name == option.alias)) return &option;
  return nullptr;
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
    const KnownOption* option = find(name);
    if (!option) {
      error = "unknown option \"" + args[i] + "\"";
      return std::nullopt;
    }
    if (!option->value && value) {
      error = "option " + name + " takes no value";
      return std::nullopt;
    }
    if (option->value && !value) {
      if (i + 1 >= args.size()) {
        error = "option " + name + " needs a value";
        return std::nullopt;
      }
      value = args[++i];
    }
    error = option->apply(o, value.value_or(""));
    if (!error.empty()) return std::nullopt;
  }
  return o;
}

std::string usageText() {
  std::string usage = "Usage: lectern", alone, list;
  for (const KnownOption& option : kOptions) {
    std::string form = option.name;
    if (option.value) form += std::string(" ") + option.value;
    if (option.alone)
      alone += "       lectern " + form + "\n";
    else
      usage += " [" + form + "]";
    // The help text starts in one column, its further lines too.
    constexpr std::size_t kHelpColumn = 21;
    std::string line = "  " + form;
    line.resize(std::max(kHelpColumn, line.size() + 2), ' ');
    for (const char* c = option.help; *c; ++c)
      line += *c == '\n' ? "\n" + std::string(kHelpColumn, ' ') : std::string(1, *c);
    list += line + "\n";
  }
  return usage + "\n" + alone + "\nRuns the book installed beside the program, full screen.\n\n" +
         list + "\nThe log goes to standard error.\n";
}

}  // namespace lectern::app
