#pragma once
// Build constants for tests that run one build kind whatever kind this build is: a test of the
// desktop book sets the desktop kind itself, a test of the device rules the device kind.
#include "shell/path_const.h"

namespace lectern::test {

inline shell::BuildConstants desktopBuild() {
  return {std::string(shell::PathConst::XML_NAME), "PC",
          std::string(shell::PathConst::FOLDER_PATH)};
}

inline shell::BuildConstants deviceBuild(std::string folder) {
  return {std::string(shell::PathConst::XML_NAME), "Android", std::move(folder)};
}

}  // namespace lectern::test
