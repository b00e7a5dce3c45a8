#pragma once
// A display object that shows the picture of a video stream, stretched over its own box
// (0, 0, boxWidth, boxHeight). Its size in the parent follows the box and its scale like any
// display object's; presses on it go to its container.
//
// For the renderer: frame() is the picture showing now (premultiplied ARGB32 pixels in a Cairo
// image surface, frame()->raster()), or null; frameMatrix() maps its pixels onto the box;
// frameSerial() changes whenever frame() does. A new frame also marks the view changed.
#include <cstdint>
#include <memory>

#include "runtime/display/display_object.h"
#include "runtime/graphics/raster_picture.h"

namespace lectern::rt {

class VideoStream;

class VideoView : public DisplayObject {
 public:
  explicit VideoView(double boxWidth = 320, double boxHeight = 240);

  // Shows `stream` from now on (its current picture at once, if it has one); null detaches.
  // The view keeps the stream it shows.
  void attachStream(std::shared_ptr<VideoStream> stream);
  const std::shared_ptr<VideoStream>& stream() const { return stream_; }

  // Bilinear filtering of the stretched picture (nearest pixel otherwise).
  bool smoothing() const { return smoothing_; }
  void setSmoothing(bool on);

  // Drops the picture showing; the next frame of the stream shows again.
  void clear();

  double boxWidth() const { return boxWidth_; }
  double boxHeight() const { return boxHeight_; }
  // The size of the picture showing, in pixels (0 while there is none).
  int videoWidth() const { return frame_ ? frame_->pixelWidth() : 0; }
  int videoHeight() const { return frame_ ? frame_->pixelHeight() : 0; }

  const std::shared_ptr<const RasterPicture>& frame() const { return frame_; }
  std::uint64_t frameSerial() const { return frameSerial_; }
  // From frame pixels to the view's own space.
  Matrix frameMatrix() const;

  Box contentBox() const override;
  bool contentHit(Point local) const override;

 private:
  friend class VideoStream;
  void showPicture(std::shared_ptr<const RasterPicture> picture);

  double boxWidth_, boxHeight_;
  bool smoothing_ = false;
  std::shared_ptr<VideoStream> stream_;
  std::shared_ptr<const RasterPicture> frame_;
  std::uint64_t frameSerial_ = 0;
};

}  // namespace lectern::rt
