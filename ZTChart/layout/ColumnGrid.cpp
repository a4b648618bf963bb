#include "layout/ColumnGrid.h"

#include <algorithm>
#include <climits>

#include "layout/LayoutMaker.h"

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

int PlaceGridRow(const std::vector<CLayoutMaker*>& row, int top, int alignment) {
  int boxH = 0, subH = 0, attach = INT_MAX;
  for (const CLayoutMaker* m : row) {
    boxH = std::max(boxH, m->m_rectsOwn.Rect().Height());
    if (!m->m_rectsSub.IsEmpty())
      subH = std::max(subH, m->m_rectsSub.Rect().Height());
    if (alignment == 1)
      attach = std::min(attach, m->m_ptIn.y - m->m_rcBox.top);
    else if (alignment == 3)
      attach = std::min(attach, m->m_rcBox.bottom - m->m_ptIn.y);
  }
  for (CLayoutMaker* m : row) {
    const bool sub = !m->m_rectsSub.IsEmpty();
    if (alignment == 1) {
      m->Offset(0, top - m->m_rcBox.top, true);
      if (sub)
        m->ExtendStem(boxH);
      m->AlignTop(attach);
    } else if (alignment == 2) {
      const int half = Half(boxH - m->m_rcBox.Height());
      m->Offset(0, top + half - m->m_rcBox.top, true);
      if (sub)
        m->ExtendStem(boxH - half);
    } else if (alignment == 3) {
      m->Offset(0, top + boxH - m->m_rcBox.bottom, true);
      m->AlignBottom(attach);
    }
  }
  return boxH + subH;
}

}  // namespace nsLayout
