/*
 * Exercises reading, existence checks, replacing writes and private folders on the real file
 * system, with a temporary folder for each test. Failures are compared by errno value, and often
 * by the path named in the message. The write tests prepare a target, replace it, then check its
 * bytes; many also count the folder's entries, so that a leftover temporary file shows up. The
 * umask and the file-size limit belong to the whole process, so the tests that change them restore
 * them before going on.
 */
#include "runtime/platform/file_io.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "runtime/platform/temp_folder.h"

namespace lectern::rt {
namespace {

using testing::entryCount;
using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

TEST(ReadWholeFile, ReturnsEveryByte) {
  TempFolder dir;
  // The length is given because the data starts with a zero byte: made from a plain char pointer,
  // the string would be empty.
  const std::string bytes("\x00\xff\x89PNG\r\n\x1a\n tail", 14);
  writeFile(dir / "data.bin", bytes);
  auto read = readWholeFile(dir / "data.bin");
  ASSERT_TRUE(read.ok()) << read.error().message;
  EXPECT_EQ(std::string(read.value().begin(), read.value().end()), bytes);

  writeFile(dir / "empty.bin", "");
  auto empty = readWholeFile(FileLocation(dir / "empty.bin"));
  ASSERT_TRUE(empty.ok());
  EXPECT_TRUE(empty.value().empty());
}

TEST(ReadWholeFile, FailsClearlyOnWhatIsNoFile) {
  TempFolder dir;
  std::filesystem::create_directory(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  struct Case {
    std::string path;
    int code;
  };
  const Case cases[] = {
      {"", ENOENT},
      {(dir / "missing.lec").string(), ENOENT},
      {(dir / "folder").string(), EISDIR},
      {(dir / "folder/").string(), EISDIR},
      {(dir / "pipe").string(), EINVAL},  // would block a reader
  };
  for (const Case& c : cases) {
    auto read = readWholeFile(std::filesystem::path(c.path));
    ASSERT_FALSE(read.ok()) << c.path;
    EXPECT_EQ(read.error().code, c.code) << c.path;
    // An empty string is found in any message, so searching for it would prove nothing.
    if (!c.path.empty()) {
      EXPECT_NE(read.error().message.find(c.path), std::string::npos);
    }
  }
}

TEST(ReadWholeFile, RefusesAFileLargerThanAllowedBeforeReadingIt) {
  TempFolder dir;
  // 2 GB, sparse: were it read before being refused, that would take seconds and the memory.
  writeFile(dir / "huge.lmod", "");
  // Extends the file to 2^31 = 2147483648 bytes without writing data. The limit below is 256 *
  // 2^20 = 268435456, and the message must state both numbers.
  ASSERT_EQ(::truncate((dir / "huge.lmod").c_str(), off_t{1} << 31), 0);
  auto huge = readWholeFile(dir / "huge.lmod", std::uint64_t{256} << 20);
  ASSERT_FALSE(huge.ok());
  EXPECT_EQ(huge.error().code, EFBIG);
  EXPECT_NE(huge.error().message.find("2147483648 bytes, more than the 268435456 allowed"),
            std::string::npos)
      << huge.error().message;

  writeFile(dir / "five.bin", "12345");
  // The limit is inclusive: five bytes pass with a limit of 5 and fail with 4.
  EXPECT_TRUE(readWholeFile(dir / "five.bin", 5).ok());
  EXPECT_EQ(readWholeFile(dir / "five.bin", 4).error().code, EFBIG);
}

TEST(FileExists, TellsWhatIsThere) {
  TempFolder dir;
  writeFile(dir / "marn5.xml", "x");
  std::filesystem::create_directory(dir / "folder");
  // The link itself exists but its target does not. The check follows links, so it must answer
  // false.
  std::filesystem::create_symlink(dir / "gone", dir / "dangling");
  EXPECT_TRUE(fileExists(dir / "marn5.xml"));
  EXPECT_TRUE(fileExists(dir / "folder"));
  EXPECT_FALSE(fileExists(dir / "missing.xml"));
  EXPECT_FALSE(fileExists(dir / "dangling"));
  EXPECT_FALSE(fileExists(std::filesystem::path()));
}

TEST(ReplacingWrite, NewFileHoldsExactlyTheText) {
  TempFolder dir;
  const std::string text = "<?xml version=\"1.0\"?>\n\t<recordText>筆記</recordText>";
  auto written = writeTextReplacing(FileLocation(dir / "marn5.xml"), text);
  ASSERT_TRUE(written.ok()) << written.error().message;
  EXPECT_EQ(readFile(dir / "marn5.xml"), text);  // no byte-order mark added
  EXPECT_EQ(entryCount(dir.path()), 1);

  // umask can only be read by setting it, so it is set to 0 and put back at once.
  mode_t mask = ::umask(0);
  ::umask(mask);
  struct stat st {};
  ASSERT_EQ(::stat((dir / "marn5.xml").c_str(), &st), 0);
  // A new file gets the mode that a plain creation with 0666 would give: with a umask of 022 that
  // is 0644.
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

// The umask as the kernel reports it at this moment.
std::string reportedUmask() {
  const std::string status = readFile("/proc/self/status");
  const auto at = status.find("\nUmask:");
  // "\nUmask:" is seven characters and a tab follows, so the value starts at at + 8 and ends
  // before the next newline: "\nUmask:\t0027\n" gives "0027". The search for that newline starts
  // at at + 1 because at is itself a newline. An empty result means that the field is absent, and
  // the caller then skips its test.
  return at == std::string::npos ? "" : status.substr(at + 8, status.find('\n', at + 1) - at - 8);
}

// Saves run on the loop and on the stop watcher at once: neither may change the umask, not even
// for a moment (a file made meanwhile, by either or by a library, would be open to everyone).
TEST(ReplacingWrite, NewFilesOnTwoThreadsAtOnceGetTheUmasksModeAndNeverChangeIt) {
  if (reportedUmask().empty()) GTEST_SKIP() << "the kernel does not report the umask";
  TempFolder dir;
  // Set before the threads start, since they share it. New files must then get 0666 & ~027 = 0640.
  const mode_t before = ::umask(027);
  constexpr int kWrites = 200;
  // Starts at the number of writers; each takes one off when done, and the main thread samples the
  // umask until it reaches zero.
  std::atomic<int> writing{2};
  auto writeMany = [&](const char* prefix) {
    // EXPECT rather than ASSERT in this loop: an early return would skip the countdown and leave
    // the main thread looping forever.
    for (int i = 0; i < kWrites; ++i)
      EXPECT_TRUE(replaceFile(dir / (prefix + std::to_string(i)), "x").ok());
    --writing;
  };
  std::thread a(writeMany, "a"), b(writeMany, "b");
  int changedSeen = 0;
  while (writing > 0)
    if (reportedUmask().find("0027") == std::string::npos) ++changedSeen;
  a.join();
  b.join();
  EXPECT_EQ(changedSeen, 0);
  // umask returns the value it replaces, so this one call restores the old mask and checks that
  // 027 was still in force.
  EXPECT_EQ(::umask(before), 027u);
  int wrongModes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    struct stat st {};
    ASSERT_EQ(::stat(entry.path().c_str(), &st), 0);
    if ((st.st_mode & 0777) != 0640u) ++wrongModes;
  }
  EXPECT_EQ(wrongModes, 0);
  // The prefixes keep the names of the two threads apart, so 400 files must remain; any temporary
  // left behind would raise the count.
  EXPECT_EQ(entryCount(dir.path()), 2 * kWrites);
}

TEST(ReplacingWrite, ReplacedFileHasOnlyTheNewBytesAndKeepsItsModeAndOwner) {
  TempFolder dir;
  // Much longer than the new text, so that old bytes left after "short" would be noticed.
  writeFile(dir / "marn5.xml", std::string(5000, 'o'));
  ::chmod((dir / "marn5.xml").c_str(), 0640);
  // Only an administrator can hand a file to someone else; then the save must keep it theirs.
  const bool gaveAway = ::chown((dir / "marn5.xml").c_str(), 4321, 4321) == 0;
  struct stat before {};
  ASSERT_EQ(::stat((dir / "marn5.xml").c_str(), &before), 0);
  ASSERT_TRUE(replaceFile(dir / "marn5.xml", "short").ok());
  EXPECT_EQ(readFile(dir / "marn5.xml"), "short");
  struct stat st {};
  ASSERT_EQ(::stat((dir / "marn5.xml").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // Compared with the owner read before the save, so the check holds whether or not the chown
  // above succeeded.
  EXPECT_EQ(st.st_uid, before.st_uid);
  if (gaveAway) {
    EXPECT_EQ(st.st_uid, 4321u);
  }
  EXPECT_EQ(entryCount(dir.path()), 1);
}

TEST(ReplacingWrite, ThroughALinkReplacesTheLinkedFile) {
  TempFolder dir;
  writeFile(dir / "real/marn5.xml", "old");
  std::filesystem::create_symlink(dir / "real/marn5.xml", dir / "marn5.xml");
  ASSERT_TRUE(replaceFile(dir / "marn5.xml", "new").ok());
  // Putting the new file in place of the link would turn the link into a regular file and leave
  // the linked one with its old text.
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "marn5.xml"));
  EXPECT_EQ(readFile(dir / "real/marn5.xml"), "new");
}

// Puts a limit on file sizes for the scope, so that a write fails part-way even for root.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    // A write beyond the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write fails with EFBIG instead.
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    // Only the soft limit is lowered. A process may raise that again up to its hard limit, so the
    // destructor needs no special rights.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    // Comes after the limit is lifted: in the other order, a write in between could still end the
    // process.
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

TEST(ReplacingWrite, FailureHalfWayLeavesTheOldFileAndNoTemporary) {
  TempFolder dir;
  writeFile(dir / "marn5.xml", "old record");
  Status<FileError> written;
  {
    // 64 bytes are allowed and 4096 are written, so the write cannot complete. The limit holds for
    // the whole process, hence the block that ends it before the checks.
    FileSizeLimit limit(64);
    written = replaceFile(dir / "marn5.xml", std::string(4096, 'n'));
  }
  ASSERT_FALSE(written.ok());
  EXPECT_EQ(written.error().code, EFBIG);
  EXPECT_NE(written.error().message.find("marn5.xml"), std::string::npos);
  EXPECT_EQ(readFile(dir / "marn5.xml"), "old record");
  EXPECT_EQ(entryCount(dir.path()), 1);
}

// Replacing puts a new file into the folder, so it needs write permission there, whatever the mode
// of the old file.
TEST(ReplacingWrite, ReadOnlyFolderLeavesTheOldFile) {
  TempFolder dir;
  writeFile(dir / "docs/marn5.xml", "old record");
  ::chmod((dir / "docs").c_str(), 0555);
  if (::access((dir / "docs").c_str(), W_OK) == 0)
    GTEST_SKIP() << "this user may write to read-only folders";
  auto written = replaceFile(dir / "docs/marn5.xml", "new record");
  ASSERT_FALSE(written.ok());
  EXPECT_EQ(written.error().code, EACCES);
  EXPECT_EQ(readFile(dir / "docs/marn5.xml"), "old record");
}

TEST(ReplacingWrite, RefusesWhatCannotBeReplaced) {
  TempFolder dir;
  std::filesystem::create_directory(dir / "folder");
  writeFile(dir / "folder/inside", "kept");
  struct Case {
    std::filesystem::path path;
    int code;
  };
  const Case cases[] = {
      {std::filesystem::path(), ENOENT},
      {dir / "no-such-folder/marn5.xml", ENOENT},
      {dir / "folder", EISDIR},
      {dir / "folder/", EISDIR},
  };
  for (const Case& c : cases) {
    auto written = replaceFile(c.path, "text");
    ASSERT_FALSE(written.ok()) << c.path;
    EXPECT_EQ(written.error().code, c.code) << c.path;
  }
  // The folder must survive with its content, and the count below shows that no temporary was left
  // beside it.
  EXPECT_EQ(readFile(dir / "folder/inside"), "kept");
  EXPECT_EQ(entryCount(dir.path()), 1);
}

TEST(ReplacingWrite, RemovesOnlyTheStaleTemporariesOfItsOwnTarget) {
  TempFolder dir;
  writeFile(dir / "marn5.xml", "old record");
  const std::string self = std::to_string(::getpid());
  // A temporary is named by a dot, the target's name, the writer's pid and six random characters;
  // the form without a pid is recognised too. One is stale when its process is gone or when it has
  // not been touched for hours.
  struct Case {
    std::string name;
    bool untouchedForHours;
    bool removed;
  };
  const Case cases[] = {
      {".marn5.xml.999999999.aB3xYz", false, true},      // its process is gone (past any pid)
      {".marn5.xml." + self + ".aB3xYz", false, false},  // a live write of this process
      {".marn5.xml.1.aB3xYz", false, false},             // its process runs
      {".marn5.xml.1.qQ9wW8", true, true},           // untouched for hours: the pid was taken again
      {".marn5.xml.aB3xYz", false, false},           // the form without a pid, recent
      {".marn5.xml.zZ1yY2", true, true},             // the same, untouched for hours
      {".other.xml.999999999.aB3xYz", true, false},  // another target's
      {"marn5.xml.999999999.aB3xYz", true, false},   // not hidden: none of ours
      {".marn5.xml.999999999.aB3x", true, false},    // not the random part
      {".marn5.xml.999999999.aB3xYz.bak", true, false},
      {".marn5.xml.-5.aB3xYz", true, false},
  };
  const auto hoursAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(3);
  for (const Case& c : cases) {
    writeFile(dir / c.name, "part of a record");
    // The other files keep the present time, so for them the pid decides, or its absence.
    if (c.untouchedForHours) std::filesystem::last_write_time(dir / c.name, hoursAgo);
  }
  // What only looks like a stale temporary file: a folder, and a link to a file elsewhere.
  TempFolder elsewhere;
  writeFile(elsewhere / "keep.txt", "keep");
  // The pids in these two names are past any real one, so the names alone would mark them as
  // stale; being a folder and a link must save them.
  std::filesystem::create_directory(dir / ".marn5.xml.999999998.fOlder");
  std::filesystem::create_symlink(elsewhere / "keep.txt", dir / ".marn5.xml.999999997.lInked");

  ASSERT_TRUE(replaceFile(dir / "marn5.xml", "new record").ok());
  EXPECT_EQ(readFile(dir / "marn5.xml"), "new record");
  for (const Case& c : cases)
    EXPECT_EQ(std::filesystem::exists(dir / c.name), !c.removed) << c.name;
  EXPECT_TRUE(std::filesystem::is_directory(dir / ".marn5.xml.999999998.fOlder"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / ".marn5.xml.999999997.lInked"));
  EXPECT_EQ(readFile(elsewhere / "keep.txt"), "keep");

  // A file that is removed (a spare record no longer needed) takes its stale ones with it.
  writeFile(dir / ".marn5.xml.999999999.cD4eFg", "part of a record");
  removeWithStaleTemporaries(dir / "marn5.xml");
  EXPECT_FALSE(std::filesystem::exists(dir / "marn5.xml"));
  EXPECT_FALSE(std::filesystem::exists(dir / ".marn5.xml.999999999.cD4eFg"));
  // Its pid is that of this running process, so it counts as a write in progress and stays even
  // though the target is gone.
  EXPECT_TRUE(std::filesystem::exists(dir / (".marn5.xml." + self + ".aB3xYz")));
}

TEST(ReplacingWrite, FailPointsFailTheWritesOfTheirFolderAsTheSystemWould) {
  for (int code : {ENOSPC, EROFS}) {
    // Names the error code in any failure message, since both rounds run the same checks.
    SCOPED_TRACE(code);
    TempFolder dir, other;
    writeFile(dir / "marn5.xml", "old record");
    {
      WriteFailPoint fail(dir.path(), code);
      auto written = replaceFile(dir / "marn5.xml", "new record");
      ASSERT_FALSE(written.ok());
      EXPECT_EQ(written.error().code, code);
      EXPECT_NE(written.error().message.find("marn5.xml"), std::string::npos);
      EXPECT_EQ(readFile(dir / "marn5.xml"), "old record");
      EXPECT_EQ(entryCount(dir.path()), 1);
      // The fail point covers only the folder it was given, so a write elsewhere succeeds while it
      // is active.
      EXPECT_TRUE(replaceFile(other / "marn5.xml", "elsewhere").ok());
    }
    // The fail point ended with its block, and the same write now goes through.
    EXPECT_TRUE(replaceFile(dir / "marn5.xml", "new record").ok());
  }
}

TEST(PrivateFolder, IsMadeForThisUserOnlyAndRefusedWhenOthersCouldReachIt) {
  TempFolder dir;
  // The parent "share" does not exist yet either and must be made on the way.
  ASSERT_TRUE(makePrivateFolder(dir / "share/lectern").ok());
  struct stat st {};
  ASSERT_EQ(::stat((dir / "share/lectern").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_TRUE(makePrivateFolder(dir / "share/lectern/").ok());  // already there

  writeFile(dir / "a-file", "x");
  std::filesystem::create_directory(dir / "shared");
  ::chmod((dir / "shared").c_str(), 0777);
  // The link leads to a folder that was accepted above, so it can only be refused for being a
  // link.
  std::filesystem::create_directory_symlink(dir / "share/lectern", dir / "link");
  for (const char* refused : {"a-file", "shared", "link"}) {
    auto made = makePrivateFolder(dir / refused);
    ASSERT_FALSE(made.ok()) << refused;
    EXPECT_NE(made.error().message.find(refused), std::string::npos);
  }
}

}  // namespace
}  // namespace lectern::rt
