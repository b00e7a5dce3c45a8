#pragma once
// The program's command line. The book itself has no settings; the only options are for machines
// without a screen and for tests.
#include <optional>
#include <string>
#include <vector>

namespace lectern::app {

struct Options {
  bool help = false;
  bool headless = false;
  std::optional<double> runMs;            // stop after this many milliseconds
  std::optional<std::string> screenshot;  // PNG of the stage, written when the run ends
};

// Parses the arguments after the program name. On a mistake returns nothing and says why in
// `error`.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

// The text that --help prints.
std::string usageText();

}  // namespace lectern::app
