#pragma once
// A display object that loads a module from a byte buffer and shows its root as its one child.
//
// loadBytes() returns at once; on a later turn of the loop the module is built (its document
// class constructed off the stage), its root becomes the loader's child and the loader receives
// Event::kComplete, or, for bytes that are no loadable module, a LoadErrorEvent (kLoadError)
// with the reason (which the loader logs, unless its owner reports it in a line of its own). On the
// real clock the bytes are read and the media decoded on a worker thread meanwhile
// (prepared_module.h), so the loop goes on; on the virtual clock all of it runs on the next turn. A
// load that is superseded by another loadBytes, abandoned by close() or unloadAndStop(), or whose
// owner module ends delivers nothing later.
//
// unloadAndStop() ends the module shown: its root leaves the loader (so removed-from-stage runs
// its clean-up), every timeline of the module stops, its sounds stop, and every registration its
// code made is cancelled, loads of its own loaders included.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/loop.h"
#include "runtime/display/container.h"
#include "runtime/display/event.h"

namespace lectern::rt {

class ClassRegistry;
class Module;
class MovieClip;
class PreparationJob;
struct PreparedModule;

class LoadErrorEvent : public Event {
 public:
  explicit LoadErrorEvent(std::string why);
  const std::string& message() const { return message_; }

 private:
  std::string message_;
};

class Loader : public Container {
 public:
  static constexpr std::string_view kLoadError = "loadError";

  Loader();
  ~Loader() override;

  // Starts loading; any load in progress is abandoned. A module shown already stays until the
  // new one completes, which unloads and stops it.
  void loadBytes(std::vector<std::uint8_t> bytes);
  void loadBytes(std::vector<std::uint8_t> bytes, const ClassRegistry& registry);
  // Abandons a load in progress (nothing is delivered for it).
  void close();
  void unloadAndStop();
  bool loading() const { return pending_ != 0; }
  // Off: a failure's reason is only in its LoadErrorEvent, for an owner that logs it itself
  // (so that one refusal makes one line).
  void setLogsFailures(bool logs) { logsFailures_ = logs; }

  // After completion (null before, and after unloadAndStop).
  const std::shared_ptr<Module>& module() const { return module_; }
  std::shared_ptr<MovieClip> content() const;
  // The module's nominal stage size and its root's frame count (0 without a module).
  double contentWidth() const;
  double contentHeight() const;
  int frameCount() const;

 private:
  void finish(std::uint64_t generation, std::unique_ptr<PreparedModule> prepared, std::string error,
              const ClassRegistry& registry);
  void cancelPending();
  void stopModule();

  // How often the loop looks in on a module being prepared on the worker thread.
  static constexpr double kLookInMs = 2;

  std::shared_ptr<Module> module_;
  TaskId pending_ = 0;
  std::shared_ptr<PreparationJob> job_;
  bool logsFailures_ = true;
  std::uint64_t generation_ = 0;
  // The owner scope (of the module whose code made this loader) hears of our load, so that
  // ending it abandons the load and unloads what this loader shows.
  std::weak_ptr<Scope> ownerScope_;
  Scope::Token ownerToken_ = 0;
};

}  // namespace lectern::rt
