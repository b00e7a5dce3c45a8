#include "runtime/display/frame_ticker.h"

#include "runtime/display/container.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"

namespace lectern::rt {
namespace {

void advanceTree(Container& root, const std::shared_ptr<DisplayObject>& node,
                 std::vector<std::shared_ptr<MovieClip>>& owing) {
  if (!root.contains(node.get())) return;  // taken out by a handler earlier in the walk
  if (auto clip = std::dynamic_pointer_cast<MovieClip>(node))
    if (clip->advanceForTick()) owing.push_back(clip);
  Container* c = node->asContainer();
  if (!c) return;
  // A copy: the walk goes on when added/removed handlers change the children.
  std::vector<std::shared_ptr<DisplayObject>> children = c->children();
  for (const auto& child : children) advanceTree(root, child, owing);
}

}  // namespace

void FrameTicker::attach(Stage& stage) {
  auto ticker = std::make_shared<FrameTicker>();
  // The hooks live in the stage, so the reference to it cannot outlive it.
  stage.addTickHook(Stage::TickPhase::Advance, [ticker, &stage] { ticker->advance(stage); });
  stage.addTickHook(Stage::TickPhase::Scripts, [ticker, &stage] { ticker->runScripts(stage); });
}

void FrameTicker::advance(Container& root) {
  owing_.clear();
  if (auto top = root.self()) advanceTree(root, top, owing_);
}

void FrameTicker::runScripts(Container& root) {
  std::vector<std::shared_ptr<MovieClip>> owing = std::move(owing_);
  owing_.clear();
  for (const auto& clip : owing)
    if (clip->owesFrameCode() && root.contains(clip.get())) clip->runFrameCode();
}

}  // namespace lectern::rt
