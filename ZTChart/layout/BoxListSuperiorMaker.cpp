#include "layout/BoxListSuperiorMaker.h"

#include <algorithm>

#include "ZTChart/layout/BranchStyle.h"
#include "ZTChart/layout/DoLayout.h"
#include "layout/FreeFormMaker.h"

namespace nsLayout {

CBoxListSuperiorMaker::CBoxListSuperiorMaker(IContour* box) : CBoxListMaker(box, ebsSuperiorBoxList) { ++m_nListCount; }

void CBoxListSuperiorMaker::PrepareBox() {
  m_nFrameHeight = 0;
  CBoxListMaker::PrepareBox();
}

void CBoxListSuperiorMaker::ArrangeChildren() {
  COneColumnMaker::ArrangeChildren();
  LRect r = m_rectsSub.Rect();
  m_nFrameHeight = r.Height();
  r.top = m_ptOut.y;
  m_rectsSub.SetRect(r);
}

CLayoutMaker* CBoxListSuperiorMaker::ArrangeStage(int stage) {
  CBoxListMaker::ArrangeStage(stage);
  double width = 0.0;
  m_pContour->BorderWidth(width, false);
  const int b = SizeToLayoutUnits(width);
  LRect r = m_rectsSub.Rect();
  r = {std::min(r.left - b, m_rectsOwn.Rect().left), r.top, std::max(r.right + b, m_rectsOwn.Rect().right),
       r.bottom + b};
  m_nFrameHeight += b;
  m_nIndent = b;
  m_rectsSub.SetRect(r);
  const LRect u = Union(m_rectsOwn.Rect(), r);
  if (u.Width() > m_rcBox.Width())
    WidenHeader(*this, u);
  return nullptr;
}

DRect CBoxListSuperiorMaker::GroupRect(DRect& rect) {
  const LRect& s = m_rectsSub.Rect();
  rect = {s.left / 144.0, m_rcBox.top / 144.0, s.right / 144.0, s.bottom / 144.0};
  return rect;
}

void CBoxListSuperiorMaker::ConnectChildren() {
  if (Host())
    if (CFreeFormMaker* host = Host()->AsFreeForm())
      host->SetEntrySides(8, false);
  const int half = Half(m_pSpace->m_nBoxToBus + m_pSpace->m_nBusToChildren);
  const LRect& s = m_rectsSub.Rect();
  const double yDiv = (s.bottom - m_nFrameHeight - half) / 144.0;
  const int b = m_nIndent;
  ISegment* divider = NextSegment(0, nullptr);
  divider->LineCond(m_pContour, nullptr);
  divider->StartCap(512);
  divider->Segment((s.left + b) / 144.0, yDiv, (s.right - b) / 144.0, yDiv);
  divider->EndCap(512);
  m_pLastSegment = divider;
  int style = 0;
  m_pContour->BorderStyle(style, false);
  auto drop = [&](int kind) {
    ISegment* d = NextSegment(kind, nullptr);
    d->LineCond(m_pContour, nullptr);
    d->StartCap(512);
    d->Segment(DptBottom().x, DptBottom().y, DptBottom().x, yDiv);
    m_pLastSegment = d;
  };
  const bool hiddenAssistant = m_nListCount == 1 && m_pAssistMaker && m_pAssistMaker->m_nKind == 1;
  if (!m_bConnectReady) {
    if (hiddenAssistant && style == 0) {
      drop(0);
      ConnectDone(true);
    } else {
      if (hiddenAssistant)
        m_pAssistMaker->m_nKind = 3;
      ShowChain(m_pLastSegment);
      m_pLastSegment = nullptr;
    }
  } else {
    const int kind = m_nKind;
    if (style == 0 && m_nKind == 0)
      m_nKind = 2;
    else if (style == 0 && m_nKind == 1)
      drop(6);
    else if (style != 0)
      m_nKind = 0;
    ConnectDone(true);
    if (kind == 0)
      m_nKind = 0;
  }
  ConnectFreeFormChildren();
}

}  // namespace nsLayout
