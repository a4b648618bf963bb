#include "layout/OneColumnListMaker.h"

#include <algorithm>

#include "ZTChart/layout/DoLayout.h"

namespace nsLayout {

bool COneColumnListMaker::SetupBox() {
  const bool result = COneColumnMaker::SetupBox();
  for (auto it = m_aChildren.rbegin(); it != m_aChildren.rend(); ++it) {
    (*it)->m_pContour->ClearAutoWidth();
    (*it)->m_pContour->ClearAutoHeight();
  }
  return result;
}

void COneColumnListMaker::PrepareBox() {
  COneColumnMaker::PrepareBox();
  const int o = m_pContext->m_nOrientation;
  if (o != 1 && o != 2)
    return;
  for (CLayoutMaker* c : m_aChildren) {
    double field = 0.0;
    c->m_pContour->TopFieldYPos(field);
    c->m_ptIn.x = std::min(c->m_ptIn.x, c->m_rcBox.left + ToLayoutUnits(field));
    c->m_ptOut.x = c->m_ptIn.x;
  }
}

void COneColumnListMaker::ArrangeChildren() {
  const int o = m_pContext->m_nOrientation;
  const int align = m_pContext->m_nAlignment;
  if ((o == 0 || o == 3) && (align == 1 || align == 3)) {
    // Top alignment in the chart's own frame attaches at the first field line, bottom alignment
    // at the last; bottom-up turns the box over.
    const bool first = (o == 0) == (align == 1);
    for (auto it = m_aChildren.rbegin(); it != m_aChildren.rend(); ++it) {
      CLayoutMaker* c = *it;
      double pos = 0.0;
      if (first)
        c->m_pContour->TopFieldYPos(pos);
      else
        c->m_pContour->BtmFieldYPos(pos);
      const int v = ToLayoutUnits(pos);
      const int fieldY = c->m_rcBox.top + v;
      if (align == 1 && o == 0 && fieldY < c->m_ptIn.y)
        c->AlignTop(v);
      else if (align == 3 && o == 0 && c->m_ptIn.y < fieldY)
        c->AlignBottom(c->m_rcBox.bottom - fieldY);
      else if (align == 1 && o == 3 && c->m_ptIn.y < fieldY)
        c->AlignTop(c->m_rcBox.bottom - fieldY);
      else if (align == 3 && o == 3 && fieldY < c->m_ptIn.y)
        c->AlignBottom(v);
    }
  }
  COneColumnMaker::ArrangeChildren();
}

}  // namespace nsLayout
