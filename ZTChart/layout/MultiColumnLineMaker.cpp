#include "layout/MultiColumnLineMaker.h"

#include <algorithm>
#include <climits>

#include "ZTChart/layout/BranchStyle.h"
#include "layout/ColumnPairs.h"
#include "layout/FreeFormMaker.h"

namespace nsLayout {

namespace {

int PairsOf(int style) {
  if (style == ebsFourColumn)
    return 2;
  if (BranchFamily(style) == ebsAdvanced && AdvancedLayout(style) == ealColumnLines)
    return std::max(AdvancedCount(style), 1);
  return 1;
}

}  // namespace

CMultiColumnLineMaker::CMultiColumnLineMaker(IContour* box, int style)
    : CMultiColumnMaker(box, style, PairsOf(style)) {}

int CMultiColumnLineMaker::ColumnsUsed() {
  const int n = ChildCount();
  const int all = 2 * m_nColumns;
  return n < all ? (n + 1) & ~1 : all;
}

void CMultiColumnLineMaker::GetPair(int pair, std::vector<CLayoutMaker*>& left, std::vector<CLayoutMaker*>& right) {
  left.clear();
  right.clear();
  const int n = ChildCount();
  const int u = std::max(ColumnsUsed(), 1);
  const int full = n / u;
  const int k = 2 * pair;
  for (int r = 0; r < full; ++r) {
    left.push_back(Child(r * u + k));
    right.push_back(Child(r * u + k + 1));
  }
  const int shift = LastRowShift();
  const int l = full * u - shift + k;
  if (l >= full * u && l < n && shift <= k)
    left.push_back(Child(l));
  if (l + 1 >= full * u && l + 1 < n && shift <= k + 1)
    right.push_back(Child(l + 1));
}

void CMultiColumnLineMaker::ArrangeColumns() {
  const int pairs = ColumnsUsed() / 2;
  m_aPairX.assign(static_cast<size_t>(pairs), 0);
  CColumnPairs placed(*this);
  std::vector<CLayoutMaker*> L, R;
  const bool assist = IsColumnAssist();
  for (int p = 0; p < pairs; ++p) {
    GetPair(p, L, R);
    const size_t m = std::max(L.size(), R.size());
    const size_t considered = assist ? m : m - 1;
    int wL = 0, wR = 0;
    for (size_t i = 0; i < considered && i < L.size(); ++i)
      if (!L[i]->m_rectsSub.IsEmpty())
        wL = std::max(wL, L[i]->m_rectsSub.Rect().right - L[i]->m_rectsOwn.Rect().right);
    for (size_t i = 0; i < considered && i < R.size(); ++i)
      if (!R[i]->m_rectsSub.IsEmpty())
        wR = std::max(wR, R[i]->m_rectsOwn.Rect().left - R[i]->m_rectsSub.Rect().left);
    wL += m_pSpace->m_nSiblingGap;
    wR += m_pSpace->m_nSiblingGap;
    if (!assist && L.size() == R.size() && !L.empty())
      placed.MakeRoom(*L.back(), *R.back(), wL, wR);
    const CLayoutMaker* longer = R.size() > L.size() ? R.back() : L.back();
    int bottom = longer->m_ptIn.y;
    if (assist) {
      bottom = INT_MIN;
      if (!L.empty())
        bottom = L.back()->Bottom(true);
      if (!R.empty())
        bottom = std::max(bottom, R.back()->Bottom(true));
    }
    placed.StartPair(bottom);
    for (CLayoutMaker* c : L)
      placed.AddCell(c, -wL - c->m_rectsOwn.Rect().right);
    for (CLayoutMaker* c : R)
      placed.AddCell(c, wR - c->m_rectsOwn.Rect().left);
    m_aPairX[static_cast<size_t>(p)] = placed.PlacePair();
  }
  placed.Centre(m_aPairX);
}

ISegment* CMultiColumnLineMaker::ConnectPair(int pair, ISegment* previous, CChainJoin& chain) {
  std::vector<CLayoutMaker*> L, R;
  GetPair(pair, L, R);
  std::vector<CPairRow> rows(std::max(L.size(), R.size()));
  for (size_t row = 0; row < rows.size(); ++row)
    rows[row] = {row < L.size() ? L[row] : nullptr, row < R.size() ? R[row] : nullptr};
  const double x = m_aPairX[static_cast<size_t>(pair)] / 144.0 + DptBottom().x;
  const double busY = (m_ptOut.y + m_pSpace->m_nBoxToBus + m_pSpace->m_nBusDrop) / 144.0;
  const bool assist = IsAssistant();
  // Each piece runs from the row above down to its row; an assistant group without a bus hangs
  // its top piece from the owner's bottom point.
  auto piece = [&](size_t row, CLayoutMaker* target, double upper, ISegment* open) {
    const bool fromBox = row == 0 && assist && m_pSpace->m_nBoxToBus + m_pSpace->m_nBusDrop == 0;
    ISegment* s = NewSegment(open, fromBox ? 0 : 2, fromBox ? this : target);
    s->Segment(x, fromBox ? DptBottom().y : upper, x, target->DptIn().y);
    if (fromBox) {
      s->AutoSArw(m_nKind != 2);
      s->StartCap(512);
    }
    return s;
  };
  return ConnectPairRows(rows, x, busY, assist ? 0 : 8, previous, chain, piece);
}

void CMultiColumnLineMaker::ConnectChildren() {
  if (Host())
    if (CFreeFormMaker* host = Host()->AsFreeForm())
      host->SetEntrySides(8, false);
  const int pairs = ColumnsUsed() / 2;
  if (pairs == 0)
    return;
  CPairBuses buses(*this, (m_ptOut.y + m_pSpace->m_nBusDrop + m_pSpace->m_nBoxToBus) / 144.0);
  if (pairs == 1 && IsAssistant() && Parent()) {
    buses.left.open = Parent()->m_pLastSegment;
    Parent()->m_pLastSegment = nullptr;
  }
  buses.Connect(m_aPairX, [this](int p, CChainJoin& chain) { return ConnectPair(p, nullptr, chain); });
  ISegment* prev = buses.JoinSides();
  if (IsAssistant() && m_pSpace->m_nBusDrop + m_pSpace->m_nBoxToBus == 0)
    m_pLastSegment = prev ? prev : buses.LeftBus();
  else
    m_pLastSegment = buses.MakeStem(prev);
  ConnectDone(buses.Any());
}

}  // namespace nsLayout
