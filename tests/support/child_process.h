#pragma once
// Starting helper programs from tests: an argument vector (never a shell), an optional extra
// environment, standard error captured to a file, and a bounded wait.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace lectern::testing {

// Finds a program on PATH; empty when there is none.
inline std::string findProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    std::filesystem::path p = std::filesystem::path(dir) / name;
    if (!dir.empty() && access(p.c_str(), X_OK) == 0) return p.string();
  }
  return {};
}

class ChildProcess {
 public:
  struct Setup {
    std::vector<std::string> argv;           // argv[0] is the program's path
    std::map<std::string, std::string> env;  // set (or replaced) in the child
    std::vector<std::string> unsetEnv;       // removed from the child's environment
    std::string stderrFile;                  // empty: inherit
    std::string stdoutFile;                  // empty: inherit
    std::vector<int> keepFds;                // passed on open (others are the parent's)
  };

  explicit ChildProcess(const Setup& s) {
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) {
      std::string kv = *e;
      std::string key = kv.substr(0, kv.find('='));
      bool drop = s.env.count(key) > 0;
      for (const auto& u : s.unsetEnv) drop = drop || u == key;
      if (!drop) envStrings.push_back(kv);
    }
    for (const auto& [k, v] : s.env) envStrings.push_back(k + "=" + v);
    std::vector<char*> argv, envp;
    for (const auto& a : s.argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    if (!s.stderrFile.empty())
      posix_spawn_file_actions_addopen(&fa, 2, s.stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                       0644);
    if (!s.stdoutFile.empty())
      posix_spawn_file_actions_addopen(&fa, 1, s.stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                       0644);
    if (posix_spawn(&pid_, argv[0], &fa, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&fa);
  }
  ~ChildProcess() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGTERM);
      waitFor(std::chrono::seconds(5));
      if (!exited_) {
        kill(pid_, SIGKILL);
        waitFor(std::chrono::seconds(5));
      }
    }
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  // The wait status once the child ended within `limit`; nothing while it still runs.
  std::optional<int> waitFor(std::chrono::milliseconds limit) {
    if (exited_) return status_;
    auto end = std::chrono::steady_clock::now() + limit;
    do {
      int st = 0;
      pid_t r = waitpid(pid_, &st, WNOHANG);
      if (r == pid_) {
        exited_ = true;
        status_ = st;
        return st;
      }
      if (r < 0) return std::nullopt;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < end);
    return std::nullopt;
  }

 private:
  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = 0;
};

// The environment that sanitizer builds of started programs need: leaks kept by system
// libraries are not reported (see system_leaks.supp beside this file).
inline std::pair<std::string, std::string> leakSuppressions() {
  return {"LSAN_OPTIONS",
          std::string("suppressions=") + LECTERN_TEST_SOURCE_DIR "/app/system_leaks.supp"};
}

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Runs a program to its end (at most `limit`); the exit code, or -1 when it did not exit
// normally in time (a crash or a hang).
inline int runToEnd(const ChildProcess::Setup& setup, std::chrono::milliseconds limit) {
  ChildProcess child(setup);
  if (!child.started()) return -1;
  std::optional<int> st = child.waitFor(limit);
  if (!st || !WIFEXITED(*st)) return -1;
  return WEXITSTATUS(*st);
}

}  // namespace lectern::testing
