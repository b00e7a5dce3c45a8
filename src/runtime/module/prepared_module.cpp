/*
 * Reads a module's bytes and decodes its media into one PreparedModule, or returns null with a
 * reason. prepareModule() parses first, then hands the data to a MediaDecoder, which weighs the
 * raster headers and then decodes medium by medium. One MediaBudget runs through the whole pass:
 * it is asked before costly steps and told how much sound was decoded. The first refusal or
 * failure ends the pass.
 */
#include "runtime/module/prepared_module.h"

#include "runtime/graphics/picture_decoder.h"
#include "runtime/graphics/svg_markup.h"
#include "runtime/graphics/svg_picture.h"
#include "runtime/module/media_budget.h"

namespace lectern::rt {
namespace {

std::string refusal(const char* kind, const std::string& path, const std::string& why) {
  return std::string(kind) + " \"" + path + "\" refused: " + why;
}

std::string undecodable(const std::string& path, const std::string& why) {
  return "picture \"" + path + "\" does not decode" + (why.empty() ? "" : ": " + why);
}

using module::Bytes;

// Made for one run(); it keeps references to the output and the decoder, so both must outlive it.
class MediaDecoder {
 public:
  MediaDecoder(PreparedModule& out, const CostLimits& limits, const ModuleSoundDecoder& decodeSound,
               const std::atomic<bool>* abandoned)
      : out_(out), budget_(limits), decodeSound_(decodeSound), abandoned_(abandoned) {}

  bool run(std::string& error) {
    const auto& media = out_.data->media;
    // The sizes raster headers declare are weighed first: a module refused for its pictures
    // is refused before any of them is decoded.
    for (const auto& [path, bytes] : media)
      if (module::mediaType(path).rfind("image/", 0) == 0)
        if (auto why = budget_.rasterRefusal(*bytes))
          return fail(refusal("picture", path, *why), error);
    for (const auto& [path, bytes] : media) {
      if (abandoned_ && abandoned_->load()) return fail("the load was abandoned", error);
      // Whatever has no image/ type is handled as a sound.
      const bool picture = module::mediaType(path).rfind("image/", 0) == 0;
      std::string why;
      if (picture ? !decodePicture(path, *bytes, why) : !decodeSound(path, *bytes, why))
        return fail(why, error);
    }
    return true;
  }

 private:
  // Always false, so that a caller can set the reason and return in one statement.
  static bool fail(std::string why, std::string& error) {
    error = std::move(why);
    return false;
  }

  bool decodePicture(const std::string& path, const Bytes& bytes, std::string& error) {
    auto kind = pictureKindOf(path);
    if (!kind) return fail(undecodable(path, ""), error);
    std::string why;
    if (*kind != PictureKind::Svg) {
      // rt:: is needed: the member decodePicture() hides the free function.
      auto picture = rt::decodePicture(bytes, *kind, &why);
      if (!picture) return fail(undecodable(path, why), error);
      out_.pictures[path] = std::move(picture);
      return true;
    }
    // Weighed from its markup before librsvg parses it for drawing.
    auto markup = svgMarkup(bytes, budget_.limits().svgMarkupBytes, why);
    if (!markup) return fail(refusal("picture", path, why), error);
    SvgCost cost = measureSvg(*markup);
    // Asked before fromMarkup(), which takes `cost` over and builds the picture; the size check
    // below needs the built picture.
    if (auto refused = budget_.vectorRefusal(cost))
      return fail(refusal("picture", path, *refused), error);
    auto svg = SvgPicture::fromMarkup(*markup, std::move(cost), &why);
    if (!svg) return fail(undecodable(path, why), error);
    if (auto refused = budget_.vectorSizeRefusal(*svg))
      return fail(refusal("picture", path, *refused), error);
    out_.pictures[path] = std::move(svg);
    return true;
  }

  bool decodeSound(const std::string& path, const Bytes& bytes, std::string& error) {
    if (!decodeSound_) return true;  // sound symbols without data (see module_sounds.h)
    const double allowance = budget_.soundAllowance();
    DecodedModuleSound sound = decodeSound_(bytes, path, allowance);
    // Told before the checks, so seconds decoded for a refused sound are reported too. `allowance`
    // was read earlier, so the refusal names the figure the decoder was given.
    budget_.soundDecoded(sound.seconds);
    // A refused sound may be null as well, so tooLong is tested first to give the right reason.
    if (sound.tooLong) return fail(refusal("sound", path, budget_.soundRefusal(allowance)), error);
    if (!sound.sound) return fail("sound \"" + path + "\" does not decode", error);
    out_.sounds[path] = std::move(sound.sound);
    return true;
  }

  PreparedModule& out_;
  MediaBudget budget_;
  const ModuleSoundDecoder& decodeSound_;
  const std::atomic<bool>* abandoned_;
};

}  // namespace

std::unique_ptr<PreparedModule> prepareModule(std::span<const std::uint8_t> bytes,
                                              const CostLimits& limits,
                                              const ModuleSoundDecoder& decodeSound,
                                              std::string& error,
                                              const std::atomic<bool>* abandoned) {
  auto out = std::make_unique<PreparedModule>();
  out->data = module::readModule(bytes, error);
  if (!out->data) return nullptr;
  // On failure `out` is dropped with whatever was already decoded: callers never see a partly
  // prepared module.
  if (!MediaDecoder(*out, limits, decodeSound, abandoned).run(error)) return nullptr;
  return out;
}

}  // namespace lectern::rt
