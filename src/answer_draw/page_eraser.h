#pragma once
// The rubber-band eraser of the pages that draw on themselves (AnsNDraw, DrawMain): while armed,
// a press anywhere on the page starts a grey rectangle ("1immage" + time, so no scan takes it
// for a drawing) dragged to the next release anywhere on the stage. Every move redraws it and
// dims the page's drawings it touches on screen; the release removes those it touches, whole.
#include <functional>
#include <memory>

#include "runtime/core/trackable.h"
#include "runtime/display/container.h"
#include "runtime/display/movie_clip.h"

namespace lectern::answer_draw {

class PageEraser : public rt::Trackable {
 public:
  static constexpr double kGraphWidth = 3;  // outline width

  struct Options {
    // Whether dimming and removal run now (DrawMain: while the page shows its first frame).
    std::function<bool()> active;
    // The release runs the overlap test on every child of the page, not only on drawings.
    bool testEveryChild = false;
  };

  PageEraser(rt::Container& page, Options options) : page_(page), options_(std::move(options)) {}
  ~PageEraser() override;
  PageEraser(const PageEraser&) = delete;
  PageEraser& operator=(const PageEraser&) = delete;

  // Presses on the page start rectangles, or no longer do.
  void arm();
  void disarm();
  // Takes a rectangle in progress off the page and stops listening on the stage.
  void end();

  // A fresh rectangle clip with its outline (penMc) and fill (contentMc) layers, and its redraw
  // from the corners and colours in its properties.
  static std::shared_ptr<rt::MovieClip> newGraphF();
  static void forSquare(rt::MovieClip& obj);

  const std::shared_ptr<rt::MovieClip>& rectangle() const { return targetMc_; }
  std::shared_ptr<rt::Scope> listenerScope() const override { return page_.ownerScope(); }

 private:
  void createEraserMc();
  void drawEraser();
  void detectGraph();
  void removeGraph();
  bool active() const { return !options_.active || options_.active(); }

  rt::Container& page_;
  Options options_;
  std::shared_ptr<rt::MovieClip> targetMc_;
};

}  // namespace lectern::answer_draw
