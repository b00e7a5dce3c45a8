/*
 * Feeds injected input to a stage through loop tasks and draws from two hooks: the tick's draw
 * phase, and the after-task check for a redraw request. Window positions are turned into stage
 * units inside the task, just before the stage gets them.
 */
#include "runtime/backend/headless.h"

namespace lectern::rt {

HeadlessBackend::HeadlessBackend(const Options& options)
    : loop_(Loop::ClockKind::Virtual, options.randomSeed),
      stage_(Stage::create(options.width, options.height, options.frameRate)) {
  // Each side falls back on its own: a window width of 400 with height 0 gives 400 x 600 under the
  // default stage.
  stage_->setWindowSize(options.windowWidth > 0 ? options.windowWidth : options.width,
                        options.windowHeight > 0 ? options.windowHeight : options.height);
  stage_->addTickHook(Stage::TickPhase::Draw, [this] { draw(); });
  loop_.setAfterTask([this] {
    if (stage_->takeRedrawRequest()) draw();
  });
  if (options.startTicking) stage_->start();
}

HeadlessBackend::~HeadlessBackend() {
  // The after-task hook captures this, so it is removed before the members go.
  loop_.setAfterTask(nullptr);
  stage_->stop();
}

void HeadlessBackend::draw() {
  // Counts even when no drawer is set.
  ++draws_;
  if (drawer_) drawer_(*stage_);
}

void HeadlessBackend::pointerMove(double x, double y) {
  loop_.runTask([&] { stage_->pointerMove(stage_->windowToStage({x, y})); });
}
void HeadlessBackend::pointerDown(double x, double y) {
  loop_.runTask([&] { stage_->pointerDown(stage_->windowToStage({x, y})); });
}
void HeadlessBackend::pointerUp(double x, double y) {
  loop_.runTask([&] { stage_->pointerUp(stage_->windowToStage({x, y})); });
}
void HeadlessBackend::pointerLeave() {
  loop_.runTask([&] { stage_->pointerLeave(); });
}
void HeadlessBackend::keyDown(const Stage::KeyInput& key) {
  loop_.runTask([&] { stage_->keyDown(key); });
}
void HeadlessBackend::keyUp(const Stage::KeyInput& key) {
  loop_.runTask([&] { stage_->keyUp(key); });
}
void HeadlessBackend::textInput(const std::string& text) {
  loop_.runTask([&] { stage_->textInput(text); });
}
void HeadlessBackend::setFocused(bool focused) {
  loop_.runTask([&] { stage_->setApplicationActive(focused); });
}

}  // namespace lectern::rt
