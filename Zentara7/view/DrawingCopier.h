#pragma once
// What a pasted floating object's placement becomes: bound to the copy of its box when that box
// was pasted too, else to the view's sub-chart, moved by the paste's offset (0.1 inch right and
// down without one) and kept inside the chart. While the master page is shown it keeps no
// binding. Every other property is copied as it is.
#include "platform/gdi/GdiGeometry.h"
#include "view/PasteContext.h"
#include "vlx/XAction.h"

class CDoubleRect;
class CZentaraView;

class CDrawingCopier : public IXPropSelector, public vlx::CAutoObj {
public:
  CDrawingCopier(CZentaraView* view, const CPositionMap& map, const CDPoint* offset);

  // The drawing copied into next: the kinds of its properties are those copied.
  void SetTarget(vlx::XObj* target) { m_target = target; }
  LONG getPropIds(const EXProperty*& ids) override;
  bool hasPropId(EXProperty) override { return true; }
  bool preAnalyze(XProperty* property) override;
  // The rectangle moved by the offset and shifted back inside the chart, the alignment's side
  // first: horizontal 0 left, 1 centre, 2 right; vertical 0 top, 16 below the title, 32 middle,
  // 48 bottom.
  static void KeepInsideChart(CDoubleRect& rect, const CDPoint& offset, double width, double height, double title,
                              int horizontal, int vertical);

private:
  CZentaraView* m_view;
  const CPositionMap* m_map;
  CDPoint m_offset;
  vlx::XObj* m_target = nullptr;
};
