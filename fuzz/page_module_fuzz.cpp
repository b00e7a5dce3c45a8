// module.xml text as a page of the book: packed with stub media (stub_media.h) and opened by the
// shell as the home page of a copy of the sample book (or as its whiteboard, when the home page
// refuses a root that is no page), with every class of the program registered (pages, drawing,
// exercises, games). The page then runs, each named object is pressed in turn, a stroke is drawn
// across it, keys and text are typed, and the stage is drawn.
// Any input must end in a page or in a refused load: no crash, no hang, no unbounded memory.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>

#include "runtime/backend/headless.h"
#include "runtime/core/log.h"
#include "runtime/display/container.h"
#include "runtime/graphics/cairo_ptr.h"
#include "runtime/media/module_sound_decoder.h"
#include "runtime/media/null_audio_device.h"
#include "runtime/media/sound_system.h"
#include "runtime/module/module_extension.h"
#include "runtime/module/module_pack.h"
#include "runtime/platform/application_exit.h"
#include "runtime/platform/standard_folders.h"
#include "runtime/render/stage_renderer.h"
#include "shell/shell_host.h"
#include "shell/shell_main.h"
#include "shell/system_platform.h"
#include "stub_media.h"

namespace {

namespace fs = std::filesystem;
using namespace lectern;

// The sample book, copied once per process: the input replaces its home page, and what a page
// writes (records, drawings) stays out of the build.
struct Book {
  fs::path app, documents;

  Book() {
    char pattern[] = "/tmp/lectern-fuzz-page-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (!made) std::abort();
    const fs::path root = made;
    app = root / "app";
    documents = root / "documents";
    fs::create_directories(documents);
    fs::copy(LECTERN_FUZZ_APP_DIR, app, fs::copy_options::recursive);
  }
  ~Book() {
    std::error_code ignored;
    fs::remove_all(app.parent_path(), ignored);
  }
};

class FuzzPlatform : public shell::SystemPlatform {
 public:
  explicit FuzzPlatform(const Book& book) : book_(book) {}
  fs::path applicationFolder() const override { return book_.app; }
  fs::path documentsFolder() const override { return book_.documents; }
  bool openWithDefaultApp(const fs::path&) override { return true; }

 private:
  const Book& book_;
};

const Book& book() {
  static Book b;
  static bool once = [] {
    rt::installModuleSoundDecoder();
    rt::overrideApplicationFolder(b.app);
    shell::Main::usePlatform(std::make_shared<FuzzPlatform>(b));
    shell::Main::useBuildConstants(shell::BuildConstants::fromBuild());
    return true;
  }();
  (void)once;
  return b;
}

void frames(rt::HeadlessBackend& backend, int n) {
  const std::uint64_t goal = backend.stage().tickCount() + static_cast<std::uint64_t>(n);
  while (backend.stage().tickCount() < goal) {
    const double due = backend.loop().nextDueTime();
    if (due < 0) break;
    backend.loop().advanceTo(due);
  }
}

// The centres of the named objects on the stage, breadth first, at most `most`.
std::vector<rt::Point> namedCentres(rt::Stage& stage, std::size_t most) {
  std::vector<rt::Point> out;
  std::deque<rt::DisplayObject*> queue{&stage};
  while (!queue.empty() && out.size() < most) {
    rt::DisplayObject* node = queue.front();
    queue.pop_front();
    if (!node->name().empty() && node != &stage) {
      const rt::Rect r = node->bounds(&stage);
      if (!r.isEmpty()) out.push_back({r.x + r.width / 2, r.y + r.height / 2});
    }
    if (auto* c = node->asContainer())
      for (auto& child : c->children()) queue.push_back(child.get());
  }
  return out;
}

void draw(rt::StageRenderer& renderer, rt::Stage& stage, cairo_surface_t* target) {
  renderer.render(stage, target, rt::Matrix{});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto packed = rt::module::packModule(text, "module.xml", fuzz::stubMedia);
  if (!packed.bytes) return 0;
  const Book& b = book();
  // The home page, and the whiteboard's page for a root the home page refuses (the shell
  // installs only pages there, the whiteboard only on its own page).
  for (const char* page : {"HomePage", "WhiteBoard"}) {
    std::ofstream out(b.app / (page + std::string(rt::kModuleExtension)),
                      std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(packed.bytes->data()),
              static_cast<std::streamsize>(packed.bytes->size()));
  }

  // The log of a page that runs is long and says nothing to the fuzzer.
  rt::LogCapture quiet;
  quiet.setEcho(std::getenv("LECTERN_FUZZ_SHOW") != nullptr);
  rt::ApplicationExit exit;
  rt::HeadlessBackend backend;
  rt::SoundSystem sounds{std::make_unique<rt::NullAudioDevice>(backend.loop())};
  rt::StageRenderer renderer;
  rt::SurfacePtr target = rt::makeImageSurface(800, 600);
  {
    shell::ShellHost host(backend.stage(), shell::BuildConstants::fromBuild());
    if (!host.start(b.app)) return 0;
    frames(backend, 80);  // past the opening animation, the page loaded
    if (auto* main = dynamic_cast<shell::Main*>(host.shellRoot().get());
        main && !main->shownHolder()) {
      main->changePage("open_wb");
      frames(backend, 2);
    }
    draw(renderer, backend.stage(), target.get());
    for (const rt::Point& p : namedCentres(backend.stage(), 24)) {
      backend.pointerDown(p.x, p.y);
      backend.pointerUp(p.x, p.y);
      frames(backend, 2);
    }
    backend.pointerDown(100, 300);
    for (int i = 1; i <= 6; ++i) backend.pointerMove(100 + 100 * i, 300 - 30 * i);
    backend.pointerUp(700, 120);
    for (int code : {37, 39, 13, 8, 32}) {
      rt::Stage::KeyInput k;
      k.keyCode = code;
      backend.keyDown(k);
      backend.keyUp(k);
    }
    backend.textInput("ab1");
    frames(backend, 24);
    draw(renderer, backend.stage(), target.get());
  }
  frames(backend, 1);
  return 0;
}
