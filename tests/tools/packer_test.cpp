// The lectern-pack tool as the build runs it: a source folder in, a module file out, and
// file:line messages with exit code 1 on a broken source.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/module/module_extension.h"
#include "runtime/module/module_reader.h"

namespace fs = std::filesystem;
using lectern::rt::module::Bytes;
using lectern::rt::module::readModule;

// Handed to posix_spawn so that the tool runs with the test's own environment.
extern char** environ;

namespace {

// exitCode stays -1 when the tool cannot be spawned or is ended by a signal, so it equals none of
// the codes the tests expect (0, 1 and 2).
struct ToolRun {
  int exitCode = -1;
  std::string err;
};

class Packer : public ::testing::Test {
 protected:
  // The process id and test name keep tests that run at the same time in separate folders; a
  // leftover folder of the same name is cleared first.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("lectern-pack-test-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "src");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // rel may contain folders, as "art/a.svg" does. The temporary stream closes at the end of its
  // statement, so the text is in the file before the packer starts.
  void write(const std::string& rel, const std::string& text) {
    fs::path p = dir_ / "src" / rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }

  // Runs the packer with argv (no shell), its stderr kept in a file.
  ToolRun pack(std::vector<std::string> args) {
    const std::string tool = std::string(LECTERN_BUILD_DIR) + "/tools/lectern-pack";
    const std::string errFile = (dir_ / "stderr.txt").string();
    // The pointers lead into tool and args, which must stay unchanged until the spawn; the closing
    // null marks the end of the list.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(tool.c_str()));
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Redirects descriptor 2 in the child only; the test's own stderr is untouched.
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    ToolRun run;
    if (posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
      int status = 0;
      // The wait has to come before errFile is read, or the messages could still be incomplete.
      waitpid(pid, &status, 0);
      run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(errFile);
    run.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
  }

  // SetUp does not create the out folder: the tool must do so, except where a test plants an old
  // file there first.
  fs::path out() const { return dir_ / "out" / ("m" + std::string(lectern::rt::kModuleExtension)); }
  std::string src() const { return (dir_ / "src").string(); }

  fs::path dir_;
};

TEST_F(Packer, WritesAModuleThatReadsBack) {
  write("module.xml", "<module width='320'><picture src='art/a.svg'/></module>");
  write("art/a.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>");
  auto run = pack({src(), out().string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::ifstream in(out(), std::ios::binary);
  Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  auto m = readModule(bytes, error);
  ASSERT_TRUE(m) << error;
  EXPECT_EQ(m->desc.width, 320);
}

TEST_F(Packer, BrokenSourceGivesFileAndLineAndKeepsTheOldFile) {
  write("module.xml",
        "<module>\n  <shape rect='0 0 1 1'/>\n  <picture src='gone.png'/>\n</module>");
  fs::create_directories(out().parent_path());
  std::ofstream(out()) << "old";
  auto run = pack({src(), out().string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("module.xml:3: media \"gone.png\" is missing"), std::string::npos)
      << run.err;
  std::ifstream in(out());
  std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "old");
}

TEST_F(Packer, EveryProblemIsListed) {
  write("module.xml", "<module fps='fast'>\n<bogus/>\n</module>");
  auto run = pack({src(), out().string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("module.xml:1: <module> fps=\"fast\""), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("module.xml:2: <bogus> is not allowed here"), std::string::npos)
      << run.err;
  EXPECT_FALSE(fs::exists(out()));
}

// The link's target does exist, so the message comes from where the link leads and not from a
// dangling link.
TEST_F(Packer, MediaReachedThroughALinkOutsideTheFolderCountAsMissing) {
  std::ofstream(dir_ / "outside.png") << "PNG";
  fs::create_symlink(dir_ / "outside.png", dir_ / "src" / "in.png");
  write("module.xml", "<module>\n<picture src='in.png'/></module>");
  auto run = pack({src(), out().string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("module.xml:2: media \"in.png\" is missing"), std::string::npos)
      << run.err;
}

// A source folder that does not exist gives 1, like a broken source; leaving out the output path
// gives 2.
TEST_F(Packer, MissingSourceAndBadUsage) {
  auto run = pack({(dir_ / "nowhere").string(), out().string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("module.xml: cannot read"), std::string::npos) << run.err;
  EXPECT_EQ(pack({src()}).exitCode, 2);
}

}  // namespace
