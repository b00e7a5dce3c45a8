#include <gtest/gtest.h>

#include <string_view>

#include "pixel_probe.h"
#include "runtime/graphics/picture_decoder.h"
#include "runtime/graphics/raster_picture.h"
#include "runtime/graphics/svg_picture.h"

namespace lectern::rt {
namespace {

using test::pixelAt;

std::span<const std::uint8_t> bytesOf(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

SurfacePtr paintAlone(const CairoPicture& p, int w, int h, double alpha = 1) {
  SurfacePtr s = makeImageSurface(w, h);
  ContextPtr cr = makeContext(s.get());
  p.paint(cr.get(), true, alpha);
  return s;
}

TEST(Picture, KindFromFileName) {
  EXPECT_EQ(pictureKindOf("art/Back.PNG"), PictureKind::Png);
  EXPECT_EQ(pictureKindOf("a.b/icon.svg"), PictureKind::Svg);
  EXPECT_EQ(pictureKindOf("sound.ogg"), std::nullopt);
  EXPECT_EQ(pictureKindOf("noext"), std::nullopt);
}

TEST(Picture, PngDecodesToStraightPixels) {
  auto bytes = test::pngBytes(6, 4, 0x80FF0000);
  auto pic = decodePicture(bytes, PictureKind::Png);
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->width(), 6);
  EXPECT_EQ(pic->height(), 4);
  ASSERT_TRUE(pic->raster());
  EXPECT_TRUE(test::near(pixelAt(pic->raster(), 5, 3), 0x80FF0000));
  SurfacePtr half = paintAlone(*pic, 6, 4, 0.5);
  EXPECT_TRUE(test::near(pixelAt(half.get(), 2, 2), 0x40FF0000))
      << test::hex(pixelAt(half.get(), 2, 2));
}

TEST(Picture, BadBytesGiveNoPictureAndAReason) {
  for (PictureKind kind : {PictureKind::Png, PictureKind::Svg}) {
    std::string error;
    EXPECT_FALSE(decodePicture(bytesOf("not a picture"), kind, &error));
    EXPECT_FALSE(error.empty());
  }
  auto truncated = test::pngBytes(4, 4, 0xFFFFFFFF);
  truncated.resize(truncated.size() / 2);
  EXPECT_FALSE(decodePicture(truncated, PictureKind::Png));
}

TEST(Picture, SvgTakesItsSizeFromAttributesOrViewBox) {
  auto sized =
      decodePicture(bytesOf(R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">
      <rect width="10" height="10" fill="#0000ff"/></svg>)"),
                    PictureKind::Svg);
  ASSERT_TRUE(sized);
  EXPECT_EQ(sized->width(), 20);
  EXPECT_EQ(sized->height(), 10);
  EXPECT_EQ(sized->raster(), nullptr);
  SurfacePtr s = paintAlone(*sized, 20, 10);
  EXPECT_EQ(pixelAt(s.get(), 5, 5), 0xFF0000FFu);
  EXPECT_EQ(pixelAt(s.get(), 15, 5), 0u);

  auto boxed =
      decodePicture(bytesOf(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 30"/>)"),
                    PictureKind::Svg);
  ASSERT_TRUE(boxed);
  EXPECT_EQ(boxed->width(), 40);
  EXPECT_EQ(boxed->height(), 30);

  std::string error;
  EXPECT_FALSE(decodePicture(bytesOf(R"(<svg xmlns="http://www.w3.org/2000/svg"/>)"),
                             PictureKind::Svg, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace lectern::rt
