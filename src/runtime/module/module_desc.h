#pragma once
// The plain description of a module, as read from its module.xml: no display objects yet. The
// parser fills it, the checker validates it against the archive's media, and the instantiator
// turns it into timelines and display objects. Every element keeps its source line for messages.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "runtime/display/timeline_def.h"

namespace lectern::rt::module {

// A span that runs to the end of its timeline, whatever that turns out to be.
inline constexpr int kToEnd = -1;

struct Rgb {
  std::uint32_t rgb = 0;  // 0xRRGGBB
  double alpha = 1;
  bool operator==(const Rgb&) const = default;
};

enum class LineCaps { Round, Square, None };
enum class LineJoints { Round, Miter, Bevel };

struct StrokeStyle {
  Rgb color;
  double width = 1;
  LineCaps caps = LineCaps::Round;
  LineJoints joints = LineJoints::Round;
  double miterLimit = 3;
};

// One command of a path, in absolute coordinates (relative forms, H/V, S/T and arcs of the
// source syntax are already resolved into these).
struct PathCommand {
  enum class Op { Move, Line, Quad, Cubic, Close };
  Op op = Op::Move;
  double x1 = 0, y1 = 0;  // Quad: control; Cubic: first control
  double x2 = 0, y2 = 0;  // Cubic: second control
  double x = 0, y = 0;    // end point (unused by Close)
};

// One filled and/or stroked figure of a shape.
struct ShapePart {
  enum class Geometry { Rect, Ellipse, Path };
  Geometry geometry = Geometry::Rect;
  double x = 0, y = 0, width = 0, height = 0;  // Rect; Ellipse: the bounding box
  double radiusX = 0, radiusY = 0;             // Rect corner radii (0: square corners)
  std::vector<PathCommand> path;               // Path
  std::optional<Rgb> fill;                     // none: not filled
  std::optional<StrokeStyle> stroke;           // none: not stroked
  int line = 0;
};

struct ShapeDesc {
  std::vector<ShapePart> parts;  // drawn in order
};

enum class TextAlign { Left, Center, Right };

struct TextDesc {
  std::string text;
  std::string font;  // empty: the runtime's default face
  double size = 12;
  Rgb color;
  TextAlign align = TextAlign::Left;
  bool bold = false, italic = false;
  bool multiline = false;          // wraps within the box
  bool input = false;              // editable by the user
  double width = 100, height = 0;  // height 0: one line of the size
};

struct TimelineDesc;

// A clip placed on a timeline: an instance of a library clip, or one written in place.
struct ClipRef {
  std::string symbol;    // library linkage name; empty for an inline clip
  int inlineIndex = -1;  // into ModuleDesc::inlineClips
};

struct PictureRef {
  std::string symbol;  // library linkage name, or
  std::string src;     // a media path written in place
};

// A simple button: each look is a one-frame timeline of its own.
struct ButtonDesc {
  int up = -1, over = -1, down = -1, hit = -1;  // into ModuleDesc::inlineClips
};

struct ObjectDesc {
  int line = 0;
  std::string name;  // instance name; empty: the runtime's default
  int firstFrame = 1;
  int lastFrame = kToEnd;
  std::vector<PlacementKey> keys;  // keys[0] is at firstFrame (the element's own values)
  std::string mask;                // instance name of the sibling that masks this one
  std::variant<ShapeDesc, TextDesc, ButtonDesc, PictureRef, ClipRef> body;
};

struct SoundSpanDesc {
  int line = 0;
  int firstFrame = 1;
  int lastFrame = kToEnd;
  std::string symbol;  // library linkage name, or
  std::string src;     // a media path written in place
};

struct ActionDesc {
  int line = 0;
  int frame = 1;
  FrameAction action;
  std::string targetLabel;  // goto kinds: a label, resolved into action.targetFrame
};

struct LabelDesc {
  int line = 0;
  int frame = 1;
};

struct TimelineDesc {
  int line = 0;
  int frameCount = 1;
  std::vector<ObjectDesc> objects;  // bottom to top
  std::vector<ActionDesc> actions;  // in source order
  std::vector<SoundSpanDesc> sounds;
  std::map<std::string, LabelDesc> labels;
};

struct ClipSymbol {
  int line = 0;
  std::string className;  // empty: a plain clip
  TimelineDesc timeline;
};

enum class SymbolKind { Clip, Sound, Picture };

struct MediaSymbol {
  int line = 0;
  std::string src;  // path inside the module
};

struct LibrarySymbol {
  SymbolKind kind = SymbolKind::Clip;
  ClipSymbol clip;    // kind Clip
  MediaSymbol media;  // kinds Sound and Picture
};

// A root property: a number, a text or a list of numbers.
using PropValue = std::variant<double, std::string, std::vector<double>>;

inline constexpr const char* kBookFamily = "book";

struct ModuleDesc {
  double width = 800, height = 600, fps = 24;
  std::string family = kBookFamily;            // the namespace of class names
  ClipSymbol root;                             // the document class and the root timeline
  std::map<std::string, std::string> options;  // the document class's options
  std::map<std::string, PropValue> props;
  std::map<std::string, LibrarySymbol> library;  // by linkage name
  std::vector<ClipSymbol> inlineClips;           // clips written in place and button looks
};

}  // namespace lectern::rt::module
