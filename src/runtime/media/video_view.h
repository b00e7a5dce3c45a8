#pragma once
// A display object that shows the picture of a video stream, stretched over its own box
// (0, 0, boxWidth, boxHeight). Its size in the parent follows the box and its scale like any
// display object's; presses on it go to its container.
//
// For the renderer: frame() is the picture showing now (premultiplied ARGB32 pixels in a Cairo
// image surface, frame()->raster()), or null; frameMatrix() maps its pixels onto the box;
// frameSerial() changes whenever frame() does. A new frame also marks the view changed. The
// renderer tells the view the pixels its box covers (drawnOver), and the stream then converts
// its pictures to that size, so that they are drawn without scaling; a picture of the size
// before is drawn stretched until one of the new size comes.
#include <cstdint>
#include <memory>

#include "runtime/display/display_object.h"
#include "runtime/graphics/raster_picture.h"
#include "runtime/media/video_picture_size.h"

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
  // The video's own size, in pixels, of the picture showing (0 while there is none).
  int videoWidth() const { return frame_ ? videoWidth_ : 0; }
  int videoHeight() const { return frame_ ? videoHeight_ : 0; }

  const std::shared_ptr<const RasterPicture>& frame() const { return frame_; }
  std::uint64_t frameSerial() const { return frameSerial_; }
  // From frame pixels to the view's own space.
  Matrix frameMatrix() const;
  // The device pixels the box was last drawn over; the stream's pictures follow.
  void drawnOver(int width, int height) const;
  const PictureSize& drawnSize() const { return drawnSize_; }

  Box contentBox() const override;
  bool contentHit(Point local) const override;

 private:
  friend class VideoStream;
  void showPicture(std::shared_ptr<const RasterPicture> picture, int videoWidth, int videoHeight);

  double boxWidth_, boxHeight_;
  bool smoothing_ = false;
  std::shared_ptr<VideoStream> stream_;
  std::shared_ptr<const RasterPicture> frame_;
  std::uint64_t frameSerial_ = 0;
  int videoWidth_ = 0, videoHeight_ = 0;
  mutable PictureSize drawnSize_;
};

}  // namespace lectern::rt
