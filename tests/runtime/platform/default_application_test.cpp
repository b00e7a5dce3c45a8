/*
 * Checks that opening a file starts a program with the path as one untouched argument. In the
 * first two tests a recording launcher takes the place of the real one, so they inspect argument
 * lists without starting a viewer. The last test starts real processes and looks on the disk for
 * the result. The override test changes an environment variable of the whole process and puts it
 * back at its end.
 */
#include "runtime/platform/default_application.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "runtime/platform/temp_folder.h"

namespace lectern::rt {
namespace {

using testing::TempFolder;
using testing::writeFile;

// Reports success without starting anything. Since it records each call, a test can also prove
// that no launch took place.
class FakeLauncher final : public ProgramLauncher {
 public:
  Status<LaunchError> launch(const std::vector<std::string>& argv) override {
    calls.push_back(argv);
    return {};
  }
  std::vector<std::vector<std::string>> calls;
};

TEST(OpenWithDefaultApplication, HandsThePathOverAsOneArgument) {
  TempFolder dir;
  const std::string names[] = {
      "5_2_3.pdf",
      "a b; touch pwned; $(id) `id` 'q' \"dq\" | & > < * ~ \\ 中文.pdf",
      "-rf.pdf",
      "line\nbreak.pdf",
  };
  for (const std::string& name : names) {
    writeFile(dir / "pdf" / name, "%PDF-1.4");
    FileLocation file(dir / "pdf" / name);
    FakeLauncher fake;
    auto opened = openWithDefaultApplication(file, fake);
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    ASSERT_EQ(fake.calls.size(), 1u);
    const std::vector<std::string>& argv = fake.calls[0];
    EXPECT_EQ(argv, defaultApplicationCommand(file));
    ASSERT_GE(argv.size(), 2u);
    EXPECT_TRUE(argv[0] == "xdg-open" || (argv[0] == "gio" && argv[1] == "open")) << argv[0];
    EXPECT_EQ(argv.back(), file.nativePath());  // whole, unquoted, absolute
    // An absolute path begins with a slash, so a file named "-rf.pdf" cannot be taken for an
    // option.
    EXPECT_EQ(argv.back().front(), '/');
    for (const std::string& a : argv) EXPECT_NE(a, "sh");
  }
  // A shell given the second name would run "touch pwned" in the working folder.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "pwned"));
}

TEST(OpenWithDefaultApplication, StartsNothingForAMissingFileOrAFolder) {
  TempFolder dir;
  std::filesystem::create_directory(dir / "pdf");
  FakeLauncher fake;
  for (const auto& path : {dir / "pdf/5_9_9.pdf", dir / "pdf"}) {
    auto opened = openWithDefaultApplication(FileLocation(path), fake);
    EXPECT_FALSE(opened.ok()) << path;
    EXPECT_NE(opened.error().message.find(path.string()), std::string::npos);
  }
  EXPECT_TRUE(fake.calls.empty());
}

TEST(ProgramLauncher, OverrideIsCurrentWhileAliveAndTheTestRunnerStartsNothing) {
  const char* saved = std::getenv("LECTERN_TEST");
  // Copied, because the setenv below may invalidate the pointer that getenv returned.
  std::string savedValue = saved ? saved : "";
  ::setenv("LECTERN_TEST", "1", 1);
  {
    FakeLauncher fake;
    LauncherOverride use(fake);
    EXPECT_EQ(&ProgramLauncher::current(), &fake);
  }
  // The override has ended here, so this reaches the launcher used by default, which refuses while
  // LECTERN_TEST is set.
  auto refused = ProgramLauncher::current().launch({"xdg-open", "/tmp/x.pdf"});
  EXPECT_FALSE(refused.ok());
  if (saved)
    ::setenv("LECTERN_TEST", savedValue.c_str(), 1);
  else
    ::unsetenv("LECTERN_TEST");
}

// Polls for a file that another process is about to write.
bool appears(const std::filesystem::path& path) {
  // 500 waits of 20 ms give the other process about ten seconds; the loop ends as soon as the file
  // is there.
  for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i) ::usleep(20000);
  return std::filesystem::exists(path);
}

TEST(SystemLauncher, RunsTheProgramWithArgumentsTakenLiterally) {
  TempFolder dir;
  // A shell would split this at ";" and the spaces and run the substitutions; touch must get
  // it as one file name.
  const std::string name = "x; touch injected $(touch sub) `id` 'q' * > out";
  SystemLauncher launcher;
  auto started = launcher.launch({"touch", (dir / name).string()});
  ASSERT_TRUE(started.ok()) << started.error().message;
  // A successful launch only means that the program was started, so the file may appear a little
  // later.
  ASSERT_TRUE(appears(dir / name));
  EXPECT_EQ(testing::entryCount(dir.path()), 1);

  // A program that cannot be found is reported by launch itself, as is an empty list, which names
  // no program.
  auto missing = launcher.launch({"lectern-no-such-program", "/tmp/x"});
  EXPECT_FALSE(missing.ok());
  EXPECT_FALSE(launcher.launch({}).ok());
}

}  // namespace
}  // namespace lectern::rt
