#include "layout/MultiColumnMaker.h"

#include <algorithm>
#include <climits>

namespace nsLayout {

void Balance(int& a, int& b, int g) {
  if (a > b) {
    if (a > b + g) {
      b += g;
    } else {
      const int t = g - (a - b);
      b = a + Half(t);
      a += t - Half(t);
    }
  } else if (b > a + g) {
    a += g;
  } else {
    const int t = g - (b - a);
    a = b + (t - Half(t));
    b += Half(t);
  }
}

void CMultiColumnMaker::ArrangeChildren() {
  ArrangeRows();
  ArrangeColumns();
}

int CMultiColumnMaker::LastRowShift() {
  if ((m_nStyle & 0x1f) != 22)
    return 0;
  const int u = ColumnsUsed();
  if (u <= 0)
    return 0;
  const int e = ((u - ChildCount()) % u + u) % u;
  if (m_nStyle & 32)
    return Half(e);
  if (m_nStyle & 64)
    return e;
  return 0;
}

void CMultiColumnMaker::ArrangeRows() {
  const int n = ChildCount();
  const int u = std::max(ColumnsUsed(), 1);
  const int align = m_pContext->m_nAlignment;
  int y = m_nBoxToBus + m_nBusToChildren + m_nBusDrop;
  for (int s = 0; s < n; s += u) {
    const int end = std::min(s + u, n);
    if (s > 0)
      y += Child(s)->m_nSpace6;
    RowPlaced(y);
    int h = 0, d = 0, attach = INT_MAX;
    for (int i = s; i < end; ++i) {
      const CLayoutMaker* c = Child(i);
      h = std::max(h, c->m_rectsOwn.Rect().Height());
      if (!c->m_rectsSub.IsEmpty())
        d = std::max(d, c->m_rectsSub.Rect().Height());
      if (align == 1)
        attach = std::min(attach, c->m_ptIn.y - c->m_rcBox.top);
      else if (align == 3)
        attach = std::min(attach, c->m_rcBox.bottom - c->m_ptIn.y);
    }
    const int rowTop = m_ptOut.y + y;
    for (int i = s; i < end; ++i) {
      CLayoutMaker* c = Child(i);
      const bool sub = !c->m_rectsSub.IsEmpty();
      if (align == 2) {
        const int mid = Half(c->m_rcBox.top - c->m_rcBox.bottom + h);
        c->Offset(0, mid - c->m_rcBox.top + rowTop, true);
        if (sub)
          c->ExtendStem(h - mid);
      } else if (align == 3) {
        c->Offset(0, rowTop - c->m_rcBox.bottom + h, true);
        c->AlignBottom(attach);
      } else {
        c->Offset(0, rowTop - c->m_rcBox.top, true);
        if (sub)
          c->ExtendStem(h);
        c->AlignTop(attach);
      }
    }
    y += h + d + RowGap();
  }
}

}  // namespace nsLayout
