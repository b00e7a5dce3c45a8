/*
 * Replaces the shell's loader, display and platform with versions that work in memory, so tests
 * need no stage and no real files. FakeLoader gives each accepted request a number, and the
 * unload, show and special lines repeat the number they are given, so a log tells which load a
 * step belongs to. FakePlatform logs nothing; it keeps opened and written files in its fields.
 * Tests bring about failures by filling the public sets or the flag before the call.
 */
#pragma once
// Fakes of the shell's small interfaces. Each writes what it is asked to do into the debug log
// with a leading "@", so one capture holds the shell's own lines and the display's steps in
// the order they happened.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/core/log.h"
#include "runtime/module/module_extension.h"
#include "shell/page_cycle.h"
#include "shell/shell_platform.h"

namespace lectern::shell::testing {

inline const std::string kModuleExt(rt::kModuleExtension);

class FakeLoader : public PageLoader {
 public:
  std::optional<LoadId> request(const std::filesystem::path& file, std::string& error) override {
    // The path must match an entry exactly. A refused request logs nothing and uses up no number.
    if (unreadable.count(file.string())) {
      error = "No such file or directory";
      return std::nullopt;
    }
    // Counts up before use, so the first load is 1 and 0 stands for none.
    LoadId id = ++next;
    rt::log("@load " + std::to_string(id) + " " + file.string());
    return id;
  }
  void unload(LoadId id) override { rt::log("@unload " + std::to_string(id)); }

  std::set<std::string> unreadable;
  LoadId next = 0;
};

class FakeDisplay : public ShellDisplay {
 public:
  void showPointer() override { rt::log("@pointer"); }
  void raiseLoadingAnimation() override { rt::log("@loadAni up"); }
  void lowerLoadingAnimation() override { rt::log("@loadAni down"); }
  void showModule(LoadId id) override { rt::log("@show " + std::to_string(id)); }
  void callSpecial(LoadId id, int kind) override {
    rt::log("@special" + std::to_string(kind) + " " + std::to_string(id));
  }
};

class FakePlatform : public ShellPlatform {
 public:
  std::filesystem::path applicationFolder() const override { return "/app"; }
  std::filesystem::path documentsFolder() const override { return "/home/t/Documents"; }
  // Looks only at existing: a file written through replaceFile is not found here until the test
  // adds it.
  bool fileExists(const std::filesystem::path& f) const override {
    return existing.count(f.string()) > 0;
  }
  bool openWithDefaultApp(const std::filesystem::path& f) override {
    opened.push_back(f.string());
    return true;
  }
  bool replaceFile(const std::filesystem::path& f, std::string_view text,
                   std::string& error) override {
    // Only the direct parent is compared: "/a" stops "/a/x.xml" but not "/a/b/x.xml". A failed
    // write leaves the earlier text in files.
    if (failWrites || failingFolders.count(f.parent_path().string())) {
      error = "Permission denied";
      return false;
    }
    files[f.string()] = std::string(text);
    return true;
  }

  std::vector<std::filesystem::path> spareFolders() const override {
    return {"/home/t/.local/share/lectern", "/tmp/lectern-1000"};
  }
  bool makeSpareFolder(const std::filesystem::path&, std::string&) override { return true; }
  void removeFile(const std::filesystem::path& f) override { files.erase(f.string()); }
  // True for the first spare folder above, false for the one under /tmp.
  bool lastsAcrossRestart(const std::filesystem::path& folder) const override {
    return !folder.string().starts_with("/tmp/");
  }

  std::set<std::string> existing;
  std::vector<std::string> opened;
  std::map<std::string, std::string> files;
  // Writes into these folders fail (every folder when failWrites is set).
  std::set<std::string> failingFolders;
  bool failWrites = false;
};

// The shell's own lines, without the fakes' steps.
inline std::vector<std::string> shellLines(const rt::LogCapture& log) {
  // Empty lines are kept as the shell's own, and testing for them first keeps line[0] off an empty
  // string.
  std::vector<std::string> out;
  for (const std::string& line : log.lines())
    if (line.empty() || line[0] != '@') out.push_back(line);
  return out;
}

// Differs from deviceConstants in the system name alone, so a difference in results comes from the
// kind of build.
inline BuildConstants desktopConstants() {
  return {"marn5", "PC", "/storage/external_storage/sdcard1/Pelm_2019A/marn5/"};
}
inline BuildConstants deviceConstants() {
  return {"marn5", "Android", "/storage/external_storage/sdcard1/Pelm_2019A/marn5/"};
}

}  // namespace lectern::shell::testing
