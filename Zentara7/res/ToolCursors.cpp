// The chart tools' cursors, drawn by make-tool-cursors.py.
#include <array>

#include "platform/gdi/ResourceImages.h"
#include "res/MainResourceParts.h"

namespace {

#include "ToolCursors.inc"

}  // namespace

std::span<const ResData> MainCursorResources() {
  static const auto entries = [] {
    std::array<ResData, std::size(kToolCursorIds)> made{};
    for (size_t i = 0; i < made.size(); ++i) made[i] = CursorResource(kToolCursorIds[i], kToolCursors[i]);
    return made;
  }();
  return entries;
}
