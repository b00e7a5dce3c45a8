// Placeholder until the window backend and the shell land.
#include <cstdio>

int main() {
  std::puts("lectern: not built yet");
  return 0;
}
