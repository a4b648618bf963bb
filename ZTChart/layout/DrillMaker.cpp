#include "layout/DrillMaker.h"

#include "ZTChart/layout/DoLayout.h"

namespace nsLayout {

CDrillMaker::CDrillMaker(IContour* box, bool drill) : CEmptyMaker(box), m_bDrill(drill) {}

void CDrillMaker::ArrangeChildren() {
  if (!m_bDrill)
    return;
  const int w = SizeToLayoutUnits(m_pContext->m_dDrillWidth);
  const int h = SizeToLayoutUnits(m_pContext->m_dDrillHeight);
  const int left = m_ptOut.x - Half(w);
  m_rectsSub.AddRect({left, m_rcBox.bottom, left + w, m_rcBox.bottom + h});
  double labelHeight = 0.0;
  int placement = -1;
  if (!m_pContour->IsDrillLabel(labelHeight, placement))
    return;
  const int centre = Half(m_rcBox.left + m_rcBox.right);
  LRect r{m_rcBox.left, m_rcBox.bottom, m_rcBox.right, m_rcBox.bottom + SizeToLayoutUnits(labelHeight)};
  if (placement == 1)
    r.left = centre;
  else if (placement == 0)
    r.right = centre;
  m_rectsSub.AddRect(r);
}

void CDrillMaker::ExtendStemStep(int n, Work& work) {
  if (!m_bDrill) {
    CEmptyMaker::ExtendStemStep(n, work);
    return;
  }
  const int ownBottom = m_rectsOwn.Rect().bottom;
  if (n <= ownBottom || m_rectsSub.IsEmpty())
    return;
  LRect r{m_rectsSub.Rect().left, ownBottom, m_rectsSub.Rect().right, n};
  if (n >= m_rectsSub.Rect().bottom) {
    r.bottom = m_rectsSub.Rect().bottom;
    m_rectsSub.Reset(true);
  } else {
    CLayoutRects discarded;
    m_rectsSub.SplitAbove(n, discarded);
  }
  m_rectsOwn.AddRect(r);
}

}  // namespace nsLayout
