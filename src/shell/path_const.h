#pragma once
// The build constants: which book this build is, the build kind and the device build's base
// folder. They are fixed when the program is built (CMake options) and never read at run time.
#include <string>
#include <string_view>

namespace lectern::shell {

struct PathConst {
  static constexpr std::string_view XML_NAME = LECTERN_BOOK_CODE;
  static constexpr std::string_view OS = LECTERN_BUILD_KIND;
  static constexpr std::string_view FOLDER_PATH = LECTERN_DEVICE_FOLDER;
};

// A copy of the build constants, as the shell keeps them; tests build other ones to run the
// device rules on a desktop build.
struct BuildConstants {
  std::string xmlName;
  std::string os;
  std::string folderPath;

  static BuildConstants fromBuild() {
    return {std::string(PathConst::XML_NAME), std::string(PathConst::OS),
            std::string(PathConst::FOLDER_PATH)};
  }
  bool desktop() const { return os == "PC"; }
  // The last character of the book code: the volume digit of content pages and chapter PDFs.
  std::string volumeDigit() const;
};

}  // namespace lectern::shell
