#include "runtime/module/loader.h"

#include "runtime/core/log.h"
#include "runtime/display/movie_clip.h"
#include "runtime/module/class_registry.h"
#include "runtime/module/module.h"
#include "runtime/module/module_sounds.h"
#include "runtime/module/preparation_worker.h"

namespace lectern::rt {

LoadErrorEvent::LoadErrorEvent(std::string why)
    : Event(Loader::kLoadError), message_(std::move(why)) {}

Loader::Loader() = default;

Loader::~Loader() {
  cancelPending();
  if (auto s = ownerScope_.lock()) s->forget(ownerToken_);
  // No events from a destructor: the module just ends.
  if (module_) module_->stop();
}

void Loader::loadBytes(std::vector<std::uint8_t> bytes) {
  loadBytes(std::move(bytes), ClassRegistry::global());
}

void Loader::loadBytes(std::vector<std::uint8_t> bytes, const ClassRegistry& registry) {
  cancelPending();
  const std::uint64_t generation = ++generation_;
  auto scope = ownerScope();
  if (scope && scope != ownerScope_.lock()) {
    if (auto old = ownerScope_.lock()) old->forget(ownerToken_);
    std::weak_ptr<const void> life = lifeToken();
    ownerScope_ = scope;
    ownerToken_ = scope->onEnd([this, life] {
      if (life.expired()) return;
      ownerScope_.reset();
      cancelPending();
      stopModule();
    });
  }
  if (scope && scope->ended()) return;  // the owner module has ended: nothing is ever loaded
  auto shared = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
  const ClassRegistry* reg = &registry;
  std::weak_ptr<const void> life = lifeToken();
  Loop& loop = Loop::current();
  if (loop.clockKind() == Loop::ClockKind::Virtual) {
    // Tests and headless runs: all of it on the next turn, so that every run is the same.
    pending_ = loop.post([this, life, generation, shared, reg] {
      if (life.expired()) return;
      std::string error;
      auto prepared = prepareModule(*shared, costLimits(), moduleSoundDecoder(), error);
      finish(generation, std::move(prepared), error, *reg);
    });
    return;
  }
  // Reading and decoding may take a while: the loop goes on meanwhile (the loading animation
  // plays, presses are taken), looking in on the job until it is done.
  auto job = std::make_shared<PreparationJob>();
  job_ = job;
  prepareAwayFromTheLoop(job, shared, costLimits(), moduleSoundDecoder());
  pending_ = loop.every(kLookInMs, [this, life, generation, job, reg] {
    if (life.expired() || !job->finished()) return;
    Loop::current().cancel(pending_);
    pending_ = 0;
    job_.reset();
    std::string error;
    auto prepared = job->take(error);
    finish(generation, std::move(prepared), error, *reg);
  });
}

void Loader::finish(std::uint64_t generation, std::unique_ptr<PreparedModule> prepared,
                    std::string error, const ClassRegistry& registry) {
  if (generation != generation_) return;
  pending_ = 0;
  auto keep = self();  // a handler below may drop the last reference to this loader
  auto m = prepared ? Module::fromPrepared(std::move(prepared), registry, error) : nullptr;
  if (generation != generation_) {  // the document class's constructor started another load
    if (m) m->stop();
    return;
  }
  if (!m) {
    if (logsFailures_) log("Error: module load failed: " + error);
    LoadErrorEvent e(error);
    dispatchEvent(e);
    return;
  }
  stopModule();
  module_ = m;
  addChild(m->root());
  Event done(Event::kComplete);
  dispatchEvent(done);
}

void Loader::cancelPending() {
  if (pending_) Loop::current().cancel(pending_);
  pending_ = 0;
  if (job_) job_->abandon();
  job_.reset();
  ++generation_;
}

void Loader::close() {
  cancelPending();
}

void Loader::unloadAndStop() {
  cancelPending();
  stopModule();
}

void Loader::stopModule() {
  if (!module_) return;
  auto m = std::move(module_);
  module_.reset();
  if (m->root() && m->root()->parent() == this) removeChild(m->root());
  m->stop();
}

std::shared_ptr<MovieClip> Loader::content() const {
  return module_ ? module_->root() : nullptr;
}
double Loader::contentWidth() const {
  return module_ ? module_->width() : 0;
}
double Loader::contentHeight() const {
  return module_ ? module_->height() : 0;
}
int Loader::frameCount() const {
  return module_ ? module_->frameCount() : 0;
}

}  // namespace lectern::rt
