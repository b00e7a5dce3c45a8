/*
 * Brings a game module onto a content page in three steps: init() reads the file and hands its
 * bytes to a loader, the load's completion measures the module and adds it to the page clip, and
 * exit() takes it down again. The shared loader_ links them, and exit() may come before completion
 * or after a failed read.
 */
#include "games/host/game_loader.h"

#include <stdexcept>
#include <string>

#include "content/content_page.h"
#include "content/controller_registry.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/media/sound_system.h"
#include "runtime/module/loader.h"
#include "shell/bytes_content.h"

namespace lectern::games {

LECTERN_ACTIVITY_CONTROLLER("GameLoader", GameLoader);

double GameLoader::fitFactor(double boxWidth, double boxHeight, double moduleWidth,
                             double moduleHeight) {
  // A box of 360 × 300 and a module of 720 × 576 give 0.5 and about 0.52; the result is 0.5, so
  // the width is filled and the height fits.
  const double horizontal = boxWidth / moduleWidth;
  const double vertical = boxHeight / moduleHeight;
  return vertical < horizontal ? vertical : horizontal;
}

void GameLoader::init(const std::filesystem::path& file) {
  targetFile_ = file;
  loader_ = rt::make<rt::Loader>();
  loader_->setX(0);
  loader_->setY(0);
  std::string error;
  std::optional<shell::Bytes> bytes = shell::bytesContent::read(targetFile_, &error);
  if (!bytes) throw std::runtime_error(error);
  // Bytes that are no loadable module bring no completion: nothing is shown.
  loader_->on(rt::Event::kComplete, this, &GameLoader::onComplete);
  loader_->loadBytes(std::move(*bytes));
}

void GameLoader::onComplete() {
  auto movie = nowThis_.childAs<rt::Container>("mc_movie");
  if (!movie || !loader_) return;
  const double moduleWidth = loader_->contentWidth();
  const double moduleHeight = loader_->contentHeight();
  // Sizes of zero, below zero or NaN end here, before fitFactor() divides by them.
  if (!(moduleWidth > 0) || !(moduleHeight > 0)) return;
  // Measured before anything changes; the factor replaces the art's own scale.
  const double factor = fitFactor(movie->width(), movie->height(), moduleWidth, moduleHeight);
  movie->setScaleX(factor);
  movie->setScaleY(factor);
  loader_->setX(0);
  loader_->setY(0);
  if (auto root = loader_->content()) {
    root->setX(0);
    root->setY(0);
  }
  // The module's document class starts here, when it comes onto the stage.
  movie->addChild(loader_);
}

void GameLoader::exit() {
  if (loader_) {
    // The loader has no parent until onComplete() has added it.
    if (rt::Container* parent = loader_->parent()) parent->removeChild(loader_);
    loader_->unloadAndStop();
    loader_.reset();
  }
  if (rt::SoundSystem::hasCurrent()) rt::SoundSystem::current().stopAll();
}

}  // namespace lectern::games
