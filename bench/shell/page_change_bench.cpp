// A page change of the sample book: the module file read whole, loaded from its bytes and
// swapped in for the page on show (drawing not included).
#include <benchmark/benchmark.h>

#include "runtime/backend/headless.h"
#include "runtime/core/log.h"
#include "runtime/platform/standard_folders.h"
#include "shell/shell_host.h"
#include "shell/shell_main.h"

namespace {

using namespace lectern;

void BM_PageChangeBetweenHomeAndAChapter(benchmark::State& state) {
  rt::LogCapture quiet;
  rt::overrideApplicationFolder(std::filesystem::path(LECTERN_APP_DIR));
  rt::HeadlessBackend backend;
  shell::ShellHost host(backend.stage());
  if (!host.start(LECTERN_APP_DIR)) {
    state.SkipWithError("no sample book");
    return;
  }
  backend.advance(5000);  // past the opening animation, home page on show
  auto& main = dynamic_cast<shell::Main&>(*host.shellRoot());
  const char* names[] = {"dir3", "backBook"};
  int i = 0;
  for (auto _ : state) {
    main.changePage(names[i++ % 2]);
    backend.loop().runDue();  // the load completes on the next turn
    quiet.clear();
  }
  rt::overrideApplicationFolder(std::nullopt);
}
BENCHMARK(BM_PageChangeBetweenHomeAndAChapter)->Unit(benchmark::kMicrosecond);

}  // namespace
