// Legends: the entries measured, arranged in columns inside a frame that grows to hold them,
// drawn, hit-tested and selected, and the frame widened while an entry's text is edited.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/IElementChart.h"
#include "ZTChart/elements/chart/ChartDrawing.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "ZTChart/elements/styles/CZTShape.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "ZTChart/elements/chart/IElementView.h"
#include "elements/free/FreeObjectGeometry.h"
#include "vlx/XIterator.h"

namespace {

// Between the frame's inner edge and the entries, on each side.
constexpr double kMargin = 0.02;
// Between entries of a column, between key and text, and after each column.
constexpr double kGap = 0.05;
constexpr double kSmallestTextHeight = 0.1;
constexpr EHitTestType kFrameHit = EHitTestType(14), kEntryHit = EHitTestType(15);

}  // namespace

// The sizes one pass over the entries finds.
struct CZTLegend::CMeasures {
  double lineHeight = 0.0;    // the smallest of the entries' line heights
  double widestText = 0.0;
  double widestShadow = 0.0;  // of the keys' shadows
  double totalHeight = 0.0;   // of all entries one below the other, with their gaps
  // A key two lines wide, the gaps around it, the widest text and the widest key shadow.
  double ColumnWidth() const { return 2 * lineHeight + 2 * kGap + widestText + widestShadow; }
};

// Entries

CZTLegendItem::CZTLegendItem(CZTLegend* legend, XChDrawing* entry, IElementChart* chart)
    : CZTFreeObjBox(entry, chart, false), m_pLegend(legend) {
  if (legend) legend->GetLegendItemList().AddTail(this);
}

CDRect CZTLegendItem::absolute(const CDRect& r, const CDPoint& by) const {
  if (!m_pLegend) return r;
  CDRect inner = m_pLegend->GetInnerRect();
  inner.OffsetRect(by.x, by.y);
  CDRect moved = r;
  moved.OffsetRect(inner.left, inner.top);
  return moved;
}

CZTFreeObjBox::CPlaced CZTLegendItem::PlacedAt(const CDPoint& by) const {
  return {absolute(m_whole, by), absolute(m_key, by), absolute(m_text, by)};
}

CDPoint CZTLegendItem::uniformMPOffset(double scale) const {
  return m_pLegend ? m_pLegend->GetUniformedMPOffset(scale) : CDPoint();
}

void CZTLegendItem::Layout() {
  CTextStyle style;
  CShadowStyle shadow;
  if (XChDrawing* entry = GetXDrawing()) {
    entry->GetStoredTextStyle(style);
    entry->GetBoxShadow(shadow);
  }
  CDRect reach;
  CChartDrawing::GetShadowRect(reach, shadow);
  m_shadowMargins = CDRect(std::min(reach.left, 0.0), std::min(reach.top, 0.0), std::max(reach.right, 0.0),
                           std::max(reach.bottom, 0.0));
  CString text;
  GetViewString(text);
  int lines = 1;
  m_textSize = CChartDrawing::GetTextSize(text, style, m_pLegend ? m_pLegend->GetTextWidth() : -1.0, &lines);
  m_iLineCount = std::max(lines, 1);
  m_textSize.cy = std::max(m_textSize.cy, kSmallestTextHeight);
}

void CZTLegendItem::Place(double x1, double x2, double x3, double x4, double y, double lineHeight) {
  const CDRect& s = m_shadowMargins;
  m_key = CDRect(x1, y, x2, y + lineHeight);
  m_key.OffsetRect(-s.left, -s.top);
  m_text = CDRect(x3, y, x4, y + m_textSize.cy);
  m_text.OffsetRect(0.0, -s.top);
  m_whole = CDRect(x1, y, x4, y + m_textSize.cy + s.Height());
}

bool CZTLegendItem::GetSelInfo(CSelectionInfo& info) {
  if (!CZTFreeObjBox::GetSelInfo(info)) return false;
  info.GetRect() = GetDrawRect();
  info.SetKind(0);
  return true;
}

CElHitTestInfo* CZTLegendItem::CreateElHitTestInfo(const CDPoint& point, EHitTestType type, CViewInfo* vi) {
  return m_pLegend ? m_pLegend->CreateElHitTestInfo(point, type, vi) : nullptr;
}

void CZTLegendItem::SetEditRect(IElementView* view, const CDRect& rect, bool logical) {
  if (m_pLegend) m_pLegend->SetEditLayout(view, rect, logical);
}

CZTElement* CZTLegendItem::GetPrevObject() {
  if (!m_pLegend) return this;
  CZTLegendItemList& items = m_pLegend->GetLegendItemList();
  auto at = items.Find(this);
  if (at == items.end()) return this;
  return at == items.begin() ? items.GetTail() : *std::prev(at);
}

CZTElement* CZTLegendItem::GetNextObject() {
  if (!m_pLegend) return this;
  CZTLegendItemList& items = m_pLegend->GetLegendItemList();
  auto at = items.Find(this);
  if (at == items.end()) return this;
  return std::next(at) == items.end() ? items.GetHead() : *std::next(at);
}

// Layout

void CZTLegend::Layout() {
  m_items.Clear();
  if (XChDrawingLegend* legend = GetXDrawing() ? GetXDrawing()->GetLegend() : nullptr) {
    XPtr<XIterator> entries;
    legend->EnumItems(&entries);
    for (XPtr<vlx::XObj> item; entries && entries->GetNext(&item) && item;)
      if (auto* entry = dynamic_cast<XChDrawing*>(item.get())) new CZTLegendItem(this, entry, GetZTChart());
  }
  m_innerRect = GetStoredRect();
  CMeasures m = measureEntries();
  if (m_bMultiLine && !m_items.IsEmpty()) {
    // Wrapped texts get the spare room of their column, and are measured again in it.
    const double room = m_innerRect.Width() - 2 * kMargin, column = m.ColumnWidth();
    const double columns = std::max(1.0, std::min(std::floor(room / column), double(m_items.GetCount())));
    const double share = room / columns;
    if (share > column) m_dTextWidth += share - column;
    m = measureEntries();
  }
  arrange(m);
  m_extRect = frameAround(m_innerRect);
  m_rect = m_extRect;
  CZTBoxStyle(GetXDrawing(), GetZTChart()).GetSizeWithShadow(m_rect);
  PlaceOnChart();
}

CZTLegend::CMeasures CZTLegend::measureEntries() {
  CMeasures m;
  bool first = true;
  for (CZTLegendItem* item : m_items) {
    item->Layout();
    if (item->GetLineCount() > 1) m_bMultiLine = true;
    const CDSize text = item->GetTextSize();
    const CDRect& shadow = item->GetShadowMargins();
    const double lineHeight = text.cy / item->GetLineCount();
    m.lineHeight = first ? lineHeight : std::min(m.lineHeight, lineHeight);
    first = false;
    m.widestText = std::max(m.widestText, text.cx);
    m_dTextWidth = std::max(m_dTextWidth, m.widestText);
    m.widestShadow = std::max(m.widestShadow, shadow.Width());
    m.totalHeight += text.cy + kGap + shadow.Height();
  }
  return m;
}

void CZTLegend::arrange(const CMeasures& m) {
  const double column = m.ColumnWidth();
  const double columns = std::max(1.0, std::floor((m_innerRect.Width() - 2 * kMargin) / column));
  const int count = m_items.GetCount();
  const int rows = int(std::ceil(count / columns));
  const auto columnOf = [&](int i) { return i / rows; };
  const double width = columns * column + 2 * kMargin - kGap;
  double height = m.totalHeight + 2 * kMargin - kGap;
  if (columns > 1) {
    // The tallest column; key shadows are not counted here.
    std::vector<double> sums(size_t(count), 0.0);
    int i = 0;
    for (const CZTLegendItem* item : m_items) sums[size_t(columnOf(i++))] += item->GetTextSize().cy;
    const double tallest = sums.empty() ? 0.0 : *std::max_element(sums.begin(), sums.end());
    height = tallest + (rows - 1) * kGap + 2 * kMargin;
  }
  CDRect& r = m_innerRect;
  if (r.Width() < width) r.right = r.left + width;
  if (r.Height() < height) r.bottom = r.top + height;
  // The block of entries centred in the inner rectangle.
  double x1 = 0.5 * (r.Width() - width) + kMargin;
  const double y0 = 0.5 * (r.Height() - height) + kMargin;
  double y = y0;
  int i = 0, current = 0;
  for (CZTLegendItem* item : m_items) {
    if (columnOf(i) != current) {
      current = columnOf(i);
      x1 += column;
      y = y0;
    }
    ++i;
    const double x2 = x1 + 2 * m.lineHeight, x3 = x2 + m.widestShadow + kGap, x4 = x3 + m.widestText;
    item->Place(x1, x2, x3, x4, y, m.lineHeight);
    y += item->GetTextSize().cy + kGap + item->GetShadowMargins().Height();
  }
}

CDRect CZTLegend::frameAround(const CDRect& inner) const {
  const CZTBoxStyle style(GetXDrawing(), GetZTChart());
  return CZTShape::GetOuterRect(style.BoxStyle(), inner);
}

void CZTLegend::SetEditLayout(IElementView* view, const CDRect& rect, bool /*logical*/) {
  if (!view || rect.right <= m_innerRect.right) return;
  // The view redraws the widened frame once, at the end.
  CZTViewUpdator update(view);
  m_innerRect.right = rect.right;
  m_extRect = frameAround(m_innerRect);
}

// Drawing

void CZTLegend::Render(Gdiplus::Graphics* g, CViewInfo* vi) const {
  CDrawingStyle hidden(CDrawingStyle::M_HIDDEN);
  if (!GetXDrawing() || (GetXDrawing()->GetDrawingStyle(hidden) && hidden.hidden)) return;
  CZTFreeObjBox::Render(g, vi);
  for (CZTLegendItem* item : m_items) item->Render(g, vi);
}

// Hit tests

CElHitTestInfo* CZTLegend::CreateElHitTestInfo(const CDPoint& point, EHitTestType type, CViewInfo* vi) {
  auto* hit = new CLegendHitTestInfo(type);
  if (type != ehtNone) return hit;
  if (!freeobj::InsideOutline(m_extRect, point, vi)) {
    hit->SetHitTestType(kFrameHit);
    return hit;
  }
  for (CZTLegendItem* item : m_items)
    for (const bool onText : {false, true})
      if ((onText ? item->GetInnerRect() : item->GetExtRect()).PtInRect(point)) {
        hit->SetHitTestType(kEntryHit);
        hit->SetLegendItem(item, onText);
        return hit;
      }
  return hit;
}

CZTEditor* CZTLegendItem::CreateEditor(IElementView* view) { return view ? view->CreateEditor(this, eekLegendItem) : nullptr; }
