/*
 * Maps an activity kind to the controller class, log line and start rule that go with it. The rows
 * are one constant array, handed out whole as a span or searched from the front by
 * findDispatchRow(), which lets rowsKnown() decide how far the given form may see.
 */
#include "content/dispatch_table.h"

#include <array>

namespace lectern::content {
namespace {

using R = StartRule;

// Numbers rise with the position. A new row needs the array size raised too: a size larger than
// the list leaves a row with number 0 and an empty kind, which an empty kind would match in every
// form.
constexpr std::array<DispatchRow, 35> kRows{{
    {1, "loadSwf", "SwfPlayer", "SWF", R::TwoFileSwf},
    {2, "loadGame", "GameLoader", "GAME", R::GameFile},
    {3, "loadVideo", "MoviePlayer", "VIDEO", R::TwoFileMovie},
    {4, "wordTime", "WordCard", "", R::None},
    {5, "DrawWithPhoto", "DrawMain", "", R::None},
    {6, "AnsNDraw", "AnsNDraw", "", R::None},
    {7, "DrawBoard", "DrawBoard", "", R::None},
    {8, "custom1", "Custom1", "", R::None},
    {9, "custom2", "Custom2", "", R::None},
    {10, "custom3", "Custom3", "", R::None},
    {11, "custom4", "Custom4", "", R::LoadItemText},
    {12, "custom5", "Custom5", "", R::None},
    {13, "custom6", "Custom6", "", R::None},
    {14, "custom7", "Custom7", "", R::None},
    {15, "custom8", "Custom8", "", R::None},
    {16, "custom9", "Custom9", "", R::None},
    {17, "custom10", "Custom10", "", R::None},
    {18, "custom11", "Custom11", "", R::None},
    {19, "custom12", "Custom12", "", R::None},
    {20, "custom13", "Custom13", "", R::None},
    {21, "custom14", "Custom14", "", R::None},
    {22, "custom15", "Custom15", "", R::None},
    {23, "custom16", "Custom16", "", R::None},
    {24, "custom17", "Custom17", "", R::None},
    {25, "custom18", "Custom18", "", R::None},
    {26, "custom19", "Custom19", "", R::None},
    {27, "opActivity", "OpActivity", "", R::None},
    {28, "EventImport", "EventImport", "", R::None},
    {29, "PhotoViewer", "PhotoViewer", "photoViewer", R::PhotoFile},
    {30, "playMusic", "PlayMusic", "", R::None},
    {31, "CircleGame", "CircleGame", "", R::None},
    {32, "WaterGame", "WaterGame", "", R::None},
    {33, "MusicWithAni", "MusicWithAni", "", R::None},
    {34, "BtnOnly", "btnOnly", "", R::None},
    {35, "FakeBucket", "fakeBucket", "", R::None},
}};

}  // namespace

std::span<const DispatchRow> dispatchTable() {
  return kRows;
}

// The pointer refers to constant data and stays valid for the whole run. "BtnOnly" is row 34, so
// the first form, knowing 32 rows, gets null, while the third gets the class "btnOnly".
const DispatchRow* findDispatchRow(std::string_view kind, DispatchForm form) {
  const int known = rowsKnown(form);
  for (const DispatchRow& row : kRows)
    if (row.number <= known && row.kind == kind) return &row;
  return nullptr;
}

}  // namespace lectern::content
