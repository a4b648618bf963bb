#include "layout/LineAssistMaker.h"

#include <algorithm>
#include <climits>

#include "layout/AssistantHandOver.h"
#include "layout/FreeFormMaker.h"

namespace nsLayout {

int CLineAssistMaker::LeftCount() {
  int k = 0;
  while (k < ChildCount() && IsLeftAt(k))
    ++k;
  return k;
}

void CLineAssistMaker::ArrangeChildren() {
  CLayoutMaker& o = *Parent();
  const bool group = o.m_nKind == 2;
  switch (m_pContext->m_nAlignment) {
    case 1: {
      int minOff = group ? INT_MAX : o.m_ptIn.y - o.m_rcBox.top;
      int maxH = group ? 0 : o.m_rectsOwn.Rect().Height();
      for (const CLayoutMaker* a : m_aChildren) {
        minOff = std::min(minOff, a->m_ptIn.y - a->m_rcBox.top);
        maxH = std::max(maxH, a->m_rectsOwn.Rect().Height());
      }
      o.ExtendStem(maxH);
      o.AlignTop(minOff);
      break;
    }
    case 3: {
      int minOff = group ? INT_MAX : o.m_rcBox.bottom - o.m_ptIn.y;
      for (const CLayoutMaker* a : m_aChildren)
        minOff = std::min(minOff, a->m_rcBox.bottom - a->m_ptIn.y);
      o.AlignBottom(minOff);
      break;
    }
    case 2: {
      const int a = group ? 0 : o.m_rectsOwn.Rect().Height();
      int b = 0;
      for (const CLayoutMaker* c : m_aChildren)
        b = std::max(b, c->m_rectsOwn.Rect().Height());
      o.ExtendStem(Half(a + b));
      break;
    }
    default:
      break;
  }
}

void CLineAssistMaker::PlaceAssistant(CLayoutMaker* a, bool left, CLayoutRects& subs) {
  CLayoutMaker& o = *Parent();
  int dy = 0;
  switch (m_pContext->m_nAlignment) {
    case 1: dy = o.m_rcBox.top - a->m_rcBox.top; break;
    case 2:
      dy = left ? Half(o.m_rcBox.top + o.m_rcBox.bottom - a->m_rcBox.top - a->m_rcBox.bottom) : o.m_ptIn.y - a->m_ptIn.y;
      break;
    case 3: dy = o.m_rcBox.bottom - a->m_rcBox.bottom; break;
    default: break;
  }
  a->Offset(o.m_ptIn.x - a->m_ptIn.x, dy, true);
  int s1 = 0, s2 = 0;
  const int g1 = a->m_pSpace->m_nChildGap + m_pSpace->m_nSiblingGap;
  const bool withSubs = !a->m_rectsSub.IsEmpty() && (!o.m_rectsSub.IsEmpty() || !subs.IsEmpty());
  if (left) {
    a->m_rectsOwn.Separation(o.m_rectsOwn, s1, g1);
    if (withSubs) {
      a->m_rectsSub.Separation(o.m_rectsSub, s2, m_pSpace->m_nSubtreeGap);
      a->m_rectsSub.Separation(subs, s2, m_pSpace->m_nSubtreeGap);
    }
  } else {
    o.m_rectsOwn.Separation(a->m_rectsOwn, s1, g1);
    if (withSubs) {
      o.m_rectsSub.Separation(a->m_rectsSub, s2, m_pSpace->m_nSubtreeGap);
      subs.Separation(a->m_rectsSub, s2, m_pSpace->m_nSubtreeGap);
    }
  }
  const int s = std::max(s1, s2);
  a->Offset(left ? -s : s, 0, true);
  o.m_rectsOwn.Merge(a->m_rectsOwn, true);
  if (!a->m_rectsSub.IsEmpty()) {
    const int aLeft = a->m_nListCount != 0 ? a->m_rectsOwn.Rect().left : a->m_ptOut.x;
    const int aRight = a->m_nListCount != 0 ? a->m_rectsOwn.Rect().right : a->m_ptOut.x;
    m_nOwnerStemLeft = o.m_ptIn.x - aLeft;
    m_nOwnerStemRight = aRight - o.m_ptOut.x;
    subs.Merge(a->m_rectsSub, true);
  }
}

void CLineAssistMaker::ArrangeAsAssistant() {
  CLayoutMaker& o = *Parent();
  // An assistant group of this group hangs below the owner's box like any other.
  Offset(o.m_ptIn.x - m_rcBox.left, o.m_rectsOwn.Rect().bottom - m_rcBox.top, true);
  PushDown();
  const int k = LeftCount();
  // The assistants' subtrees join the owner's outline only once they have moved below the line.
  CLayoutRects subs;
  for (int i = k - 1; i >= 0; --i)
    PlaceAssistant(Child(i), true, subs);
  for (int i = k; i < ChildCount(); ++i)
    PlaceAssistant(Child(i), false, subs);
  const int h = o.m_rectsOwn.Rect().bottom - o.m_rcBox.bottom;
  if (h >= 1) {
    for (CLayoutMaker* a : m_aChildren) {
      CLayoutRects stub;
      const int top = a->m_rectsSub.IsEmpty() ? a->m_rcBox.bottom : a->m_rectsSub.Rect().top;
      stub.SetRect({a->m_ptIn.x, top, a->m_ptIn.x, top + h});
      a->InsertRects(stub, false);
    }
    subs.Offset(0, h);
  }
  o.m_rectsSub.Merge(subs, true);
  if (m_pAssistMaker)
    InsertIntoOwner(*this);
}

void CLineAssistMaker::ConnectChildren() {
  CLayoutMaker& o = *Parent();
  if (o.Host() && ChildCount() > 0)
    if (CFreeFormMaker* host = o.Host()->AsFreeForm()) {
      if (IsLeftAt(0))
        host->SetEntrySides(2, false);
      if (!IsLeftAt(ChildCount() - 1))
        host->SetEntrySides(4, false);
    }
  o.m_bConnectReady = false;
}

void CLineAssistMaker::ChainAssistant(CLayoutMaker* a, CLayoutMaker* inner, bool left, CChainJoin& join) {
  auto piece = [&](int kind, const DPoint& from, const DPoint& to, CLayoutMaker* toward) {
    ISegment* s = NewSegment(nullptr, kind, toward);
    s->LineCond(a->m_pContour, nullptr);
    s->StartCap(512);
    s->Segment(from.x, from.y, to.x, to.y);
    s->EndCap(512);
    return s;
  };
  const bool needs = a->NeedsChain();
  ISegment* chain = a->m_pLastSegment;
  a->m_pLastSegment = nullptr;
  CFreeFormMaker* ff = a->AsFreeForm();
  const DPoint facing = left ? a->DptRight() : a->DptLeft();
  if (ff) {
    ff->SetStartDirs(1 | 8, true);
    ff->SetLine(piece(1, a->DptIn(), a->DptTop(), a));
  }
  if (a->m_nKind == 1 || ff)
    piece(ff ? 1 : 6, facing, a->DptIn(), a);
  const DPoint innerSide = left ? inner->DptLeft() : inner->DptRight();
  ISegment* line = piece(1, innerSide, facing, a);
  line->AutoEArw(true);
  line->PrevSegment(chain);
  if (needs)
    join.Add(line);
  if (inner->m_nKind == 1 || (inner != Parent() && inner->AsFreeForm()))
    piece(2, inner->DptIn(), innerSide, a);
}

void CLineAssistMaker::ConnectAsAssistant() {
  CLayoutMaker& o = *Parent();
  const int n = ChildCount();
  const int k = LeftCount();
  CChainJoin left, right;
  for (int i = 0; i < k; ++i)
    ChainAssistant(Child(i), i + 1 < k ? Child(i + 1) : &o, true, left);
  for (int i = n - 1; i >= k; --i)
    ChainAssistant(Child(i), i - 1 >= k ? Child(i - 1) : &o, false, right);
  m_pLastSegment = nullptr;
  if (left.Any() || right.Any())
    ShowChains(left.open, right.open);
  if (o.m_nKind == 1) {
    ISegment* s = o.NewSegment(o.m_pLastSegment, 6, nullptr);
    s->Segment(o.DptIn().x, o.DptIn().y, o.DptBottom().x, o.DptBottom().y);
    s->StartCap(512);
    s->EndCap(512);
    o.m_pLastSegment = s;
  }
  o.m_bConnectReady = true;
}

void CLineAssistMaker::OwnerAlignTop(int n, Work& work) {
  PushDown();
  for (CLayoutMaker* a : m_aChildren)
    work.emplace_back(a, n);
}

void CLineAssistMaker::OwnerAlignBottom(int n, Work& work) {
  PushDown();
  for (CLayoutMaker* a : m_aChildren)
    work.emplace_back(a, n);
}

void CLineAssistMaker::OwnerStemExtended(int, int dy, Work& work) {
  // The assistants' subtrees are part of the owner's outline, which moved down by dy: they move
  // by exactly as much, whatever the height of their own boxes.
  if (dy <= 0)
    return;
  PushDown();
  for (CLayoutMaker* a : m_aChildren)
    work.emplace_back(a, dy + a->m_rectsOwn.Rect().bottom - a->m_rcBox.top);
}

}  // namespace nsLayout
