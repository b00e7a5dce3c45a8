/*
 * Registers the colouring board as activity controller under the key "fakeBucket".
 */
#include "drawing/board/fake_bucket.h"

#include "content/controller_registry.h"

namespace lectern::drawing::board {

LECTERN_ACTIVITY_CONTROLLER("fakeBucket", FakeBucket);

}  // namespace lectern::drawing::board
