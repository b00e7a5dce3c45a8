#pragma once
// All of a module's load that needs no display object: its file read and checked, and its
// media decoded. It touches nothing of the loop, so the loader runs it on a worker thread
// while the page on show goes on; only the objects are built on the loop.
//
// Every medium is weighed before its work (raster sizes from their headers, SVG markup
// measured before it is parsed for drawing, sounds held to their allowance while they
// decode): a medium that does not decode, or would cost more than the limits allow, refuses
// the module with one line.
#include <atomic>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "runtime/core/cost_limits.h"
#include "runtime/module/module_reader.h"
#include "runtime/module/module_sounds.h"

namespace lectern::rt {

class CairoPicture;

struct PreparedModule {
  std::unique_ptr<module::ModuleData> data;
  std::map<std::string, std::shared_ptr<const CairoPicture>> pictures;  // by media path
  std::map<std::string, std::shared_ptr<const SoundData>> sounds;       // by media path
};

// None, with one line saying why, for bytes that are no loadable module. A set `abandoned`
// stops the work between media (the result is then of no use to anyone).
std::unique_ptr<PreparedModule> prepareModule(std::span<const std::uint8_t> bytes,
                                              const CostLimits& limits,
                                              const ModuleSoundDecoder& decodeSound,
                                              std::string& error,
                                              const std::atomic<bool>* abandoned = nullptr);

}  // namespace lectern::rt
