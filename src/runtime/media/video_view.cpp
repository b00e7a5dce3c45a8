/*
 * Holds the last picture a stream handed over and maps it onto a box whose size is set at
 * construction. Pictures come in through showPicture; in the other direction, drawnOver tells the
 * stream when the drawn size changes.
 */
#include "runtime/media/video_view.h"

#include <algorithm>
#include <cmath>

#include "runtime/media/video_stream.h"

namespace lectern::rt {
namespace {
double side(double v) {
  return std::isfinite(v) && v > 0 ? v : 0;
}
}  // namespace

VideoView::VideoView(double boxWidth, double boxHeight)
    : boxWidth_(side(boxWidth)), boxHeight_(side(boxHeight)) {}

void VideoView::attachStream(std::shared_ptr<VideoStream> stream) {
  if (stream == stream_) return;
  stream_ = std::move(stream);
  // Detaching ends here, so the last picture stays up until clear().
  if (!stream_) return;
  if (auto me = std::static_pointer_cast<VideoView>(self())) stream_->addView(me);
  if (stream_->picture())
    showPicture(stream_->picture(), stream_->videoWidth_, stream_->videoHeight_);
  // drawnOver reports changes only, so a size drawn before this stream was attached has to be
  // announced here.
  if (drawnSize_.width > 0) stream_->viewResized();
}

void VideoView::setSmoothing(bool on) {
  if (on == smoothing_) return;
  smoothing_ = on;
  markChanged();
}

void VideoView::clear() {
  if (!frame_) return;
  frame_.reset();
  ++frameSerial_;
  markChanged();
}

void VideoView::showPicture(std::shared_ptr<const RasterPicture> picture, int videoWidth,
                            int videoHeight) {
  if (picture == frame_) return;
  frame_ = std::move(picture);
  videoWidth_ = videoWidth;
  videoHeight_ = videoHeight;
  ++frameSerial_;
  markChanged();
}

Matrix VideoView::frameMatrix() const {
  if (!frame_ || frame_->pixelWidth() == 0 || frame_->pixelHeight() == 0) return {};
  // A 640 by 480 frame in a 320 by 240 box gives a scale of 0.5 both ways.
  return {boxWidth_ / frame_->pixelWidth(), 0, 0, boxHeight_ / frame_->pixelHeight(), 0, 0};
}

void VideoView::drawnOver(int width, int height) const {
  // Smoothing counts as part of the size, so switching it reaches the stream at the next draw.
  const PictureSize size{std::max(0, width), std::max(0, height), smoothing_};
  if (size == drawnSize_) return;
  drawnSize_ = size;
  if (stream_) stream_->viewResized();
}

Box VideoView::contentBox() const {
  if (boxWidth_ <= 0 || boxHeight_ <= 0) return {};
  return {0, 0, boxWidth_, boxHeight_};
}

bool VideoView::contentHit(Point local) const {
  Box box = contentBox();
  return !box.empty() && box.contains(local);
}

}  // namespace lectern::rt
