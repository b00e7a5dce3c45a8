#pragma once
// The stage as the program shows it: drawn by the renderer, fed with the window's input.
#include <functional>
#include <memory>

#include "runtime/display/stage.h"
#include "runtime/render/stage_renderer.h"
#include "show.h"

namespace lectern::app {

class StageShow : public Show {
 public:
  explicit StageShow(std::shared_ptr<rt::Stage> stage);

  rt::Stage& stage() { return *stage_; }
  // Something the stage's content needs kept (the module it came from, the shell's host); it
  // goes before the stage does.
  void keepAlive(std::shared_ptr<void> thing) { kept_ = std::move(thing); }

  int stageWidth() const override { return static_cast<int>(stage_->stageWidth()); }
  int stageHeight() const override { return static_cast<int>(stage_->stageHeight()); }
  std::vector<rt::PixelRect> draw(cairo_surface_t* frame, const cairo_matrix_t& stageToFrame,
                                  bool everything) override;
  void drawWhole(cairo_surface_t* target, const cairo_matrix_t& stageToTarget) override;
  void windowSized(int width, int height) override;
  void pointer(Pointer kind, double stageX, double stageY) override;
  void focus(bool gained) override { stage_->setApplicationActive(gained); }
  void key(int code, bool shift, bool ctrl) override;
  void text(const std::string& utf8) override { stage_->textInput(utf8); }
  void composition(const std::string& utf8) override { stage_->textComposition(utf8); }
  bool pointerVisible() const override { return stage_->pointerVisible(); }
  bool handCursor() const override { return stage_->handCursorShown(); }
  std::optional<rt::Rect> textInputCaret() const override;
  bool pageLoading() const override { return pageLoading_ && pageLoading_(); }
  double frameIntervalMs() const override { return stage_->frameInterval(); }
  void setPageLoading(std::function<bool()> loading) { pageLoading_ = std::move(loading); }

 private:
  std::shared_ptr<rt::Stage> stage_;
  rt::StageRenderer renderer_;
  std::shared_ptr<void> kept_;
  std::function<bool()> pageLoading_;
};

}  // namespace lectern::app
