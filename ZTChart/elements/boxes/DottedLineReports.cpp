// Dotted-line reports: the walk over the ring of a position's further places, the texts that
// name the further managers, the room their list takes in the box, and drawing the list or,
// without one, its symbol.
#include <algorithm>

#include "VLZtxx/records/CChartStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/IElementChart.h"
#include "vlx/XChart.h"
#include "ZTChart/elements/chart/ChartDrawing.h"
#include "elements/chart/ChartSettings.h"
#include "ZTChart/elements/content/CComparer.h"
#include "elements/boxes/BoxMarks.h"
#include "elements/styles/FrameDrawing.h"
#include "platform/ResModule.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/SolidBrush.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XIterator.h"

using namespace boxmarks;
using namespace framedrawing;

namespace {

constexpr double kTiny = 1e-6;
constexpr DWORD kDottedRing = 0x80;
constexpr UINT kTitleString = 3059;
constexpr WCHAR kTitleText[] = u"Also reports to:";
constexpr WCHAR kToRootText[] = u"Report to Root";
constexpr LONG kManagerNameSchema = 0x702;
constexpr LONG kAllTextMembers = 0x3FF;
constexpr LONG kBold = 700;
// No line of the list is lower, so that small fonts still leave room for the arrow box.
constexpr double kMinLineHeight = 0.1;
// Entries are indented past their arrow box; the list keeps room below its last entry.
constexpr double kEntryIndent = 0.15;
constexpr double kListRoom = 1.0 / 18;
constexpr double kPoint = 1.0 / 72;

CString titleText() {
  CString text;
  if (!AfxLoadString(kTitleString, text)) text = kTitleText;
  return text;
}

bool isIntermediate(XChPosition* position, bool inChart) {
  return (position->GetFlags(inChart) & CZTGroupBox::kIntermediate) != 0;
}

// Calls visit(position, counterpart) for each position of the ring after the start that is not
// intermediate, until visit answers false or the ring closes. A ring that never comes back to
// the start ends where it would repeat itself.
template <class Visit>
void walkRing(XChPosition* start, bool inChart, Visit visit) {
  const LONG home = start->GetId();
  LONG first = 0;
  bool any = false;
  for (XPtr<XChPosition> at(start);;) {
    XPtr<XChPosition> next, counterpart;
    if (!at->GetNextDotted(&next, &counterpart) || !next || next->GetId() == home) return;
    if (any && next->GetId() == first) return;
    if (!any) first = next->GetId(), any = true;
    if (!isIntermediate(next, inChart) && !visit(next.get(), counterpart.get())) return;
    at = next;
  }
}

bool inSubChart(XChPosition* position, XChSubChart* subChart) {
  XPtr<XChSubChart> holder;
  return position && subChart && position->GetSubChart(&holder) && holder.get() == subChart;
}

// The box that a ring position reports to: its parent above any grouping positions.
XPtr<XChPosition> managerOf(XChPosition* position) {
  XPtr<XChPosition> at;
  position->GetParent(&at);
  while (at && (at->GetKind() == CZTGroupBox::kGroupingRoot || at->GetKind() == CZTGroupBox::kGroupingNode)) {
    XPtr<XChPosition> up;
    at->GetParent(&up);
    at = up;
  }
  return at;
}

LONG fieldIdOf(const XPtr<vlx::XObj>& named) {
  auto* def = dynamic_cast<XChFieldDef*>(named.get());
  return def ? def->GetId() : -1;
}

CString fieldText(XChPosition* manager, LONG fieldId) {
  XPtr<XChField> field;
  return fieldId >= 0 && manager->GetField(fieldId, &field) && field ? GetFieldDisplayText(field.get()) : CString();
}

CString managerNameText(XChPosition* manager) {
  XPtr<XIterator> fields;
  manager->EnumFields(&fields);
  for (XPtr<vlx::XObj> next; fields && fields->GetNext(&next) && next;) {
    auto* field = dynamic_cast<XChField*>(next.get());
    if (field && (field->GetSchema() & 0xFFFF) == kManagerNameSchema) return GetFieldDisplayText(field);
  }
  return {};
}

// The text's size as the list measures it: shadow included, at least a line high.
CDSize entrySize(const CString& text, const CTextStyle& style, const CShadowStyle& shadow) {
  const CDSize size = CChartDrawing::GetTextSize(text, style, 0.0);
  CDRect rect(0.0, 0.0, size.cx, size.cy);
  CDRect shadowed = rect;
  if (CChartDrawing::GetShadowRect(shadowed, shadow)) rect.UnionRect(rect, shadowed);
  return {rect.Width(), std::max(rect.Height(), kMinLineHeight)};
}

struct CListStyles {
  CTextStyle text{kAllTextMembers};
  CShadowStyle shadow;
};

CListStyles listStylesOf(const IElementChart& chart) {
  CListStyles styles;
  XPtr<XChart> xchart = chart.GetXChart();
  if (xchart) {
    xchart->GetTextStyle(styles.text);
    xchart->GetShadowStyle(styles.shadow);
  }
  return styles;
}

bool isListShown(const IElementChart& chart, const CViewInfo* vi = nullptr) {
  return SymbolsShown(chart, vi) || chart.IsIncludeShowManagers();
}

int dottedReportStyle(const IElementChart& chart) {
  CChartStyle style(CChartStyle::M_DOTTED_REPORT);
  return ReadChartStyle(&chart, style) ? style.dottedReport : CChartStyle::DOTTED_CALLOUT;
}

Gdiplus::RectF textRect(double left, double top, double right, double bottom, const CShadowStyle& shadow) {
  CDRect rect(left, top, right, bottom);
  CChartDrawing::GetBoxRectFromShadowRect(rect, shadow);
  return ToRectF(rect);
}

}  // namespace

XPtr<XChPosition> CZTBox::GetNextDottedPosition(int n) const {
  XChPosition* position = GetXPosition();
  if (!position || n < 0) return {};
  const bool inChart = GetZTChart() != nullptr;
  XPtr<XChPosition> found, foundCounterpart;
  int index = 0;
  walkRing(position, inChart, [&](XChPosition* at, XChPosition* counterpart) {
    if (index++ < n) return true;
    found = at;
    foundCounterpart = counterpart;
    return false;
  });
  // In a chart of one sub-chart, a report held in another sub-chart is shown by its copy here.
  XChSubChart* own = inChart ? GetZTChart()->GetXSubChart() : nullptr;
  if (found && own && !inSubChart(found, own) && inSubChart(foundCounterpart, own)) return foundCounterpart;
  return found;
}

int CZTBox::GetAllDottedCount() const {
  XChPosition* position = GetXPosition();
  int count = 0;
  if (position) walkRing(position, GetZTChart() != nullptr, [&](XChPosition*, XChPosition*) { return ++count, true; });
  return count;
}

bool CZTBox::IsDotReport() const {
  const DWORD flags = GetPositionFlags();
  return GetXPosition() && !(flags & kIntermediate) && (flags & kDottedRing) && GetNextDottedPosition(0);
}

void CZTBox::GetAllDottedPositions(std::vector<CString>& texts) const {
  IElementChart* chart = GetZTChart();
  XChPosition* position = GetXPosition();
  if (!chart || !position) return;
  CChartStyle style(CChartStyle::M_DOTTED_FIELDS);
  ReadChartStyle(chart, style);
  const LONG first = fieldIdOf(style.dottedField1), second = fieldIdOf(style.dottedField2);
  walkRing(position, true, [&](XChPosition* at, XChPosition*) {
    const XPtr<XChPosition> manager = managerOf(at);
    CString text;
    if (manager) {
      text = fieldText(manager, first);
      const CString more = fieldText(manager, second);
      if (!text.IsEmpty() && !more.IsEmpty()) text += u", ";
      text += more;
      if (text.IsEmpty()) text = managerNameText(manager);
    } else {
      text = kToRootText;
    }
    texts.push_back(text);
    return true;
  });
}

void CZTBox::SetDottedLineAreaSize() {
  IElementChart* chart = GetZTChart();
  // Most boxes have no further managers: the chart's style is asked only for those that have.
  if (!chart || !IsDotReport() || dottedReportStyle(*chart) != CChartStyle::DOTTED_IN_BOX || !isListShown(*chart)) {
    if (m_pExtras) m_pExtras->dottedLineAreaSize = CDSize();
    return;
  }
  CListStyles styles = listStylesOf(*chart);
  CTextStyle bold = styles.text;
  bold.font.lfWeight = kBold;
  const CDSize title = entrySize(titleText(), bold, styles.shadow);
  chart->SetDotReportHeaderHeight(title.cy);
  CDSize area = title;
  std::vector<CString> texts;
  GetAllDottedPositions(texts);
  for (const CString& text : texts) {
    const CDSize entry = entrySize(text, styles.text, styles.shadow);
    area.cx = std::max(area.cx, entry.cx);
    area.cy += entry.cy;
  }
  extras().dottedLineAreaSize = CDSize(area.cx + kEntryIndent, area.cy + kListRoom);
}

CDRect CZTBox::GetDotReportRect(double* left, double* right) const {
  const double top = GetSymbolPoint(false, estExpandCollapse).y - GetControlStringSize(false);
  CDRect rect = GetInnerRect();
  if (left) *left = rect.left;
  if (right) *right = rect.right;
  const CDSize area = GetDottedLineAreaSize();
  const double spare = rect.Width() - area.cx;
  if (spare > kTiny) rect.DeflateRect(spare / 2, 0.0);
  const IElementChart* chart = GetZTChart();
  rect.top = top + (chart ? chart->GetDotReportHeaderHeight() : 0.0);
  rect.bottom = top + area.cy - kPoint;
  return rect;
}

bool CZTBox::DrawDotReportBox(Gdiplus::Graphics* g, CViewInfo* vi) const {
  IElementChart* chart = GetZTChart();
  if (GetDottedLineAreaSize().cy <= kTiny) {
    if (!chart || !vi || vi->IsPrinting() || vi->IsDCMetafile() || vi->IsPanMode() || !chart->GetXSubChart() ||
        !SymbolsShown(*chart, vi) || !IsSymbolRectVisible(vi, estDotReport))
      return true;
    DrawOnDeviceContext(g, GetSymbolPoint(false, estDotReport),
                        [&](CDC* dc, const CDPoint& corner) { DrawDotReportBox(dc, vi, corner); });
    return true;
  }
  if (!chart || !isListShown(*chart, vi)) return true;
  std::vector<CString> texts;
  GetAllDottedPositions(texts);
  if (texts.empty()) return true;
  const CMarkColours colours = MarkColoursOf(*this);
  const Gdiplus::Color line = Opaque(colours.line);
  double left = 0.0, right = 0.0;
  CDRect r = GetDotReportRect(&left, &right);
  r.top -= chart->GetDotReportHeaderHeight();
  bool ok = true;
  {
    const Gdiplus::Pen rule(line, Gdiplus::REAL(kPoint));
    ok = Ok(g->DrawLine(&rule, Gdiplus::REAL(left), Gdiplus::REAL(r.top + kPoint), Gdiplus::REAL(right),
                        Gdiplus::REAL(r.top + kPoint)));
  }
  CListStyles styles = listStylesOf(*chart);
  const CShadowStyle* shadow = styles.shadow.style != SHADOW_NONE ? &styles.shadow : nullptr;
  styles.text.align = 0;
  const double step = (GetDottedLineAreaSize().cy - kListRoom) / double(texts.size() + 1);
  // From here r is one line of the list: the title, then each entry.
  r.top += 1.0 / 24;
  r.bottom = r.top + step;
  CTextStyle bold = styles.text;
  bold.font.lfWeight = kBold;
  CChartDrawing::DrawTextW(g, vi, titleText(), textRect(r.left, r.top, r.right, r.bottom, styles.shadow), bold, shadow,
                      false, -1, false, nullptr);
  r.OffsetRect(0.0, step);
  r.left += kEntryIndent;
  const bool metafile = vi && vi->IsDCMetafile();
  for (const CString& text : texts) {
    const double y = (r.top + r.bottom) / 2;
    const Gdiplus::Pen frame(line, Gdiplus::REAL(1.0 / 144));
    ok = Ok(g->DrawRectangle(&frame, ToRectF(CDRect(r.left - kEntryIndent, y - 0.05, r.left - 0.04, y + 0.04)))) && ok;
    Gdiplus::PointF from(Gdiplus::REAL(r.left - kEntryIndent + kPoint), Gdiplus::REAL(y));
    Gdiplus::PointF to(Gdiplus::REAL(r.left - 0.04 - kPoint), Gdiplus::REAL(y));
    {
      CStateScope state(g);
      double width = 0.025;
      if (metafile) {
        CChartDrawing::InchToPoints(g, &from, &to, nullptr);
        width = 1.8;
      }
      Gdiplus::Pen arrow(line, Gdiplus::REAL(width));
      arrow.SetEndCap(Gdiplus::LineCapArrowAnchor);
      ok = Ok(g->DrawLine(&arrow, from, to)) && ok;
    }
    CChartDrawing::DrawTextW(g, vi, text, textRect(r.left, r.top, r.right, r.bottom, styles.shadow), styles.text, shadow,
                        false, -1, false, nullptr);
    r.OffsetRect(0.0, step);
  }
  return ok;
}

void CZTBox::DrawDotReportBox(CDC* dc, CViewInfo* vi, const CDPoint& corner) const {
  const CMarkColours colours = MarkColoursOf(*this);
  DrawMarkSquare(dc, corner, GetSymbolSize(vi, estDotReport), colours, [&](CDC* on, const CRect& mark) {
    CBrush ink(colours.line);
    CBrush* fill = on->SelectObject(&ink);
    // Three dots and an arrowhead pointing right, in ninths of the symbol's height.
    const int u = std::max(1, int(mark.Height() / 9));
    const int cx = (mark.left + mark.right) / 2, cy = (mark.top + mark.bottom) / 2;
    for (int dot : {0, 2, 4}) on->Ellipse(cx - dot * u, cy, cx - dot * u + u, cy + u);
    const POINT head[] = {{cx + 2 * u, cy - 2 * u}, {cx + 4 * u, cy}, {cx + 2 * u, cy + 2 * u}};
    on->Polygon(head, 3);
    on->SelectObject(fill);
  });
}
