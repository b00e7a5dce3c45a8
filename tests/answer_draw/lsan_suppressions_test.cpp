// Memory that system libraries keep for the life of the process (fontconfig's font cache, the
// D-Bus connection SDL opens) is not ours to free; the leak checker of sanitizer builds is told
// to look past it. Our own allocations are still checked. Weak, so that one definition shared by
// every test program can take its place.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}
