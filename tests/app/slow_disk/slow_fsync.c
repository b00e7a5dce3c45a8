// Preloaded into the program by tests (LD_PRELOAD): flushing a file that lies in the folder
// $LECTERN_SLOW_FOLDER to disk takes $LECTERN_SLOW_MS milliseconds longer, as on a slow network
// or USB home folder. Every other file is flushed as usual.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static int inSlowFolder(int fd) {
  const char* folder = getenv("LECTERN_SLOW_FOLDER");
  if (!folder || !*folder) return 0;
  char link[64], path[4096];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(link, path, sizeof path - 1);
  if (n <= 0) return 0;
  path[n] = '\0';
  const size_t length = strlen(folder);
  return strncmp(path, folder, length) == 0 && path[length] == '/' &&
         strchr(path + length + 1, '/') == NULL;
}

int fsync(int fd) {
  static int (*realFsync)(int) = NULL;
  if (!realFsync) realFsync = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
  if (inSlowFolder(fd)) {
    const char* ms = getenv("LECTERN_SLOW_MS");
    const long wait = ms ? atol(ms) : 0;
    struct timespec left = {wait / 1000, (wait % 1000) * 1000000L};
    while (nanosleep(&left, &left) != 0) {
    }
  }
  return realFsync(fd);
}
