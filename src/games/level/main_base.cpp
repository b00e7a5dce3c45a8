/*
 * Ties a level game's life to the stage: being added runs init(), which hooks the application's
 * focus notices, and being removed runs clear(), which unhooks them. Between the two, a loss of
 * focus stops the clips collected by addLoop1Mc() and its return plays the unfinished ones.
 * Derived classes extend these virtual steps and call the base version.
 */
#include "games/level/main_base.h"

#include <stdexcept>
#include <string>

#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/stage.h"

namespace lectern::games {

using rt::Event;

MainBase::MainBase(const rt::ClassArgs& args, bool standsAlone)
    : rt::ModuleClip(args), standsAlone_(standsAlone) {
  gotoAndStop(1);
  // Modules are built off the stage; the start comes with the stage.
  on(Event::kAddedToStage, this, &MainBase::onAdded);
}

MainBase::~MainBase() = default;

void MainBase::onAdded() {
  init();
}

void MainBase::init() {
  // Without this, a second addition to the stage would run init() again.
  off(Event::kAddedToStage, this, &MainBase::onAdded);
  if (standsAlone_) return;
  on(Event::kRemovedFromStage, this, &MainBase::onRemoved);
  try {
    rt::Stage* s = stage();
    if (!s) throw std::runtime_error("no stage");
    // Held weakly, so clear() can find the application again without this clip keeping the stage
    // alive.
    stage_ = s->self();
    s->application().on(Event::kDeactivate, this, &MainBase::onAppDeactivate);
    s->application().on(Event::kActivate, this, &MainBase::onAppActivate);
  } catch (const std::exception& e) {
    rt::log(std::string("err : ") + e.what());
  }
}

void MainBase::onRemoved() {
  onRemoveFromStage();
}

void MainBase::onRemoveFromStage() {
  off(Event::kRemovedFromStage, this, &MainBase::onRemoved);
  clear();
}

void MainBase::addLoop1Mc(const std::shared_ptr<rt::MovieClip>& clip) {
  if (clip && !standsAlone_) loop1Mcs_.push_back(clip);
}

std::shared_ptr<rt::Stage> MainBase::startStage() const {
  return std::dynamic_pointer_cast<rt::Stage>(stage_.lock());
}

void MainBase::clear() {
  if (auto s = startStage()) {
    s->application().off(Event::kDeactivate, this, &MainBase::onAppDeactivate);
    s->application().off(Event::kActivate, this, &MainBase::onAppActivate);
  }
}

void MainBase::onDeactivate() {
  if (auto bgm = childAs<rt::MovieClip>("mc_bgm")) bgm->stop();
  // Clips stay in the list after they leave their container; those without a parent are skipped.
  for (const auto& clip : loop1Mcs_)
    if (clip->parent()) clip->stop();
}

void MainBase::onActivate() {
  if (auto bgm = childAs<rt::MovieClip>("mc_bgm")) bgm->play();
  for (const auto& clip : loop1Mcs_) {
    if (clip->parent() && clip->visible() && clip->currentFrame() > 1 &&
        clip->currentFrame() < clip->totalFrames())
      clip->play();
  }
}

}  // namespace lectern::games
