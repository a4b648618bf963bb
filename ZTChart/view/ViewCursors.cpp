// The cursors the chart view shows over a box's symbols and links, as a resource module of their
// own in the library's chain; a localised module may replace them.
#include <map>

#include "ZTChart/view/CZTView.h"
#include "platform/ResModule.h"
#include "platform/gdi/ResourceImages.h"
#include "platform/ui/Cursor.h"

namespace {

#include "ViewCursors.inc"

constexpr WORD kX = kViewCursorHotSpot[0], kY = kViewCursorHotSpot[1];
const CURSORRESOURCE kCursors[] = {
    {kX, kY, kViewCursor3036, sizeof kViewCursor3036}, {kX, kY, kViewCursor3058, sizeof kViewCursor3058},
    {kX, kY, kViewCursor3276, sizeof kViewCursor3276}, {kX, kY, kViewCursor3277, sizeof kViewCursor3277},
    {kX, kY, kViewCursor3278, sizeof kViewCursor3278}, {kX, kY, kViewCursor3305, sizeof kViewCursor3305},
};
const ResData kData[] = {
    CursorResource(CZTView::kCursorSubChartBelow, kCursors[0]), CursorResource(CZTView::kCursorSubChartAbove, kCursors[1]),
    CursorResource(CZTView::kCursorLink, kCursors[2]),          CursorResource(CZTView::kCursorExpand, kCursors[3]),
    CursorResource(CZTView::kCursorCollapse, kCursors[4]),      CursorResource(CZTView::kCursorDottedLine, kCursors[5]),
};

CResModule g_cursorModule("ZTChartView", nullptr, 0, kData, sizeof kData / sizeof kData[0]);
CLibraryResources g_cursorResources(&g_cursorModule, u"ZT7Res");

// Loaded once each and kept for the process, as the system keeps its own cursors.
struct CLoadedCursors {
  std::map<UINT, HCURSOR> cursors;
  ~CLoadedCursors() {
    for (const auto& [id, cursor] : cursors)
      if (cursor) DestroyCursor(cursor);
  }
};

}  // namespace

HCURSOR CZTView::GetSymbolCursor(UINT id) {
  static CLoadedCursors loaded;
  auto found = loaded.cursors.find(id);
  if (found == loaded.cursors.end()) found = loaded.cursors.emplace(id, LoadCursor(nullptr, MAKEINTRESOURCEW(id))).first;
  return found->second;
}
