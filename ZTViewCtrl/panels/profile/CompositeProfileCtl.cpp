#include "panels/profile/CompositeProfileCtl.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CProfileStyle.h"
#include "panels/profile/ProfileTabCtl.h"
#include "panels/profile/StandardProfileControl.h"
#include "platform/gdi/CDC.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

// What the profile shows for the position: its side-by-side and tab sub-profiles, its flags and
// the side-by-side columns' weights.
struct CCompositeProfileCtl::CParts {
  std::vector<XPtr<XChProfile>> sideBySide;
  bool tabs = false;
  DWORD flags = 0;
  std::vector<LONG> weights;

  bool Vertical() const { return flags & kVertical; }
  int Columns() const { return Vertical() || sideBySide.empty() ? 1 : int(sideBySide.size()); }
  int Rows() const {
    const int parts = Vertical() ? int(sideBySide.size()) : (sideBySide.empty() ? 0 : 1);
    return parts + (tabs ? 1 : 0);
  }
  // The rows that hold side-by-side sub-profiles: all but the tabs' row.
  int PartRows() const { return Rows() - (tabs ? 1 : 0); }
};

namespace {

std::vector<XPtr<XChProfile>> CompositePartsOf(XChProfile* profile, bool tabs, XChPosition* position) {
  std::vector<XPtr<XChProfile>> parts;
  XPtr<XIterator> listed;
  profile->EnumCompositeParts(tabs, &listed, position);
  for (XPtr<vlx::XObj> next; listed && listed->GetNext(&next);)
    if (auto* part = dynamic_cast<XChProfile*>(next.get())) parts.emplace_back(part);
  return parts;
}

}  // namespace

BEGIN_MESSAGE_MAP(CCompositeProfileCtl, CScrollView)
ON_WM_SIZE()
END_MESSAGE_MAP()

CCompositeProfileCtl::CCompositeProfileCtl() { m_table.m_spacing = kSpacing; }

// The cells' windows go before the window that holds them.
CCompositeProfileCtl::~CCompositeProfileCtl() {
  m_table.Resize(0, 0);
  DestroyWindow();
}

BOOL CCompositeProfileCtl::Create(CWnd* parent, const RECT& rect, UINT id) {
  if (!CScrollView::Create(nullptr, nullptr, WS_CHILD, rect, parent, id)) return FALSE;
  // Not shown with its parent until asked to.
  ShowWindow(SW_HIDE);
  UpdateScrollBar();
  return TRUE;
}

CCompositeProfileCtl::CParts CCompositeProfileCtl::ReadParts() const {
  CParts parts;
  if (!m_profile) return parts;
  parts.sideBySide = CompositePartsOf(m_profile.get(), false, m_position.get());
  parts.tabs = !CompositePartsOf(m_profile.get(), true, m_position.get()).empty();
  CProfileStyle style(CProfileStyle::M_COMPOSITE_ROWS | CProfileStyle::M_FIXED_WIDTH_COLUMNS |
                      CProfileStyle::M_COMPOSITE_OPTION | CProfileStyle::M_HTML_PROFILE);
  if (!m_profile->GetProfileStyle(style)) return parts;
  parts.flags = style.flags;
  const XVariant& widths = style.htmlProfile;
  if (widths.Tag() == XVariant::kBytes && widths.GetBytes())
    for (DWORD at = 0; at + sizeof(LONG) <= widths.GetLength(); at += sizeof(LONG)) {
      LONG weight = 0;
      std::memcpy(&weight, widths.GetBytes() + at, sizeof weight);
      parts.weights.push_back(weight);
    }
  return parts;
}

int CCompositeProfileCtl::ClientWidth() const { return GetViewClientRect().Width(); }

void CCompositeProfileCtl::ShareColumns(const CParts& parts, bool proportional) {
  const int columns = m_table.GetColumnCount(), width = ClientWidth();
  if (columns == 0) return;
  if (!proportional) {
    for (int col = 0; col < columns; ++col) m_table.SetColumnWidth(col, (width - kSpacing * 2 * columns) / columns);
    return;
  }
  if (parts.sideBySide.empty()) {
    m_table.SetColumnWidth(0, width);
    return;
  }
  LONG sum = 0;
  for (LONG weight : parts.weights) sum += weight;
  const int weighted = std::min(columns, int(parts.weights.size()));
  for (int col = 0; col < columns; ++col) {
    if (col >= weighted) m_table.SetColumnWidth(col, 0);
    else if (sum > 0) m_table.SetColumnWidth(col, int(int64_t(parts.weights[size_t(col)]) * width / sum));
    else m_table.SetColumnWidth(col, width / columns);
  }
}

void CCompositeProfileCtl::SetProfile(XChProfile* profile) {
  m_profile = XPtr<XChProfile>(profile);
  ResetCurrentCell();
  for (int row = 0; row < m_table.GetRowCount(); ++row)
    for (int col = 0; col < m_table.GetColumnCount(); ++col) m_table.SetSpan(row, col, 1);
  if (!profile) {
    m_table.ForEachControl([](int, int, ICellControl& cell) { cell.GetProfileControl()->SetProfile(nullptr); });
    Invalidate();
    return;
  }
  const CParts parts = ReadParts();
  m_table.Resize(parts.Columns(), parts.Rows());
  const bool proportional = parts.flags & kProportional;
  if (m_proportional && (!proportional || parts.Vertical())) ShareColumns(parts, false);
  m_proportional = proportional;
  if (m_proportional && !parts.Vertical()) ShareColumns(parts, true);
  else if (!m_proportional && parts.sideBySide.empty()) m_table.SetColumnWidth(0, ClientWidth());
  for (int row = 0; row < m_table.GetRowCount(); ++row)
    for (int col = 0; col < m_table.GetColumnCount(); ++col) m_table.GetCell(row, col)->keepWidth = true;
  m_boxStyle = CBoxStyle();
  profile->GetBoxStyleFor(m_boxStyle, m_position.get());
  XPropAuto<CPropT<CTextStyle, XP_TEXT>> text(0);
  auto* proped = dynamic_cast<XProped*>(profile);
  if (proped && proped->GetProp(0, &text) && text.members) m_textStyle = static_cast<const CTextStyle&>(text);
  else m_textStyle.reset();
  FillCells(parts);
  if (m_proportional) m_table.UpdateSizes();
  else Resize();
  UpdateScrollBar();
  PlaceCells(nullptr);
  Invalidate();
}

template <class Control>
ICellControl* CCompositeProfileCtl::Adopt(int row, int col, std::unique_ptr<Control> control) {
  if (!control->Create(this)) return nullptr;
  control->SetProject(m_project.get());
  control->SetApp(m_app);
  control->SetPosition(m_position.get());
  ICellControl* cell = control.get();
  m_table.SetControl(row, col, std::move(control));
  return cell;
}

void CCompositeProfileCtl::FillCells(const CParts& parts) {
  CTextStyle* captions = (parts.flags & kOwnTextStyle) && m_textStyle ? &*m_textStyle : nullptr;
  const auto style = [this, captions](ICellControl& cell) {
    cell.SetBoxStyle(&m_boxStyle);
    cell.SetTextStyle(captions);
  };
  for (int row = 0; row < parts.PartRows(); ++row)
    for (int col = 0; col < m_table.GetColumnCount(); ++col) {
      ICellControl* held = m_table.GetControl(row, col);
      if (!held || held->GetProfileControl()->GetControlKind() == kTabs) held = Adopt(row, col, std::make_unique<CStandardProfileControl>());
      if (held) style(*held);
    }
  for (size_t k = 0; k < parts.sideBySide.size(); ++k) {
    const int row = parts.Vertical() ? int(k) : 0, col = parts.Vertical() ? 0 : int(k);
    if (ICellControl* cell = m_table.GetControl(row, col)) cell->GetProfileControl()->SetProfile(parts.sideBySide[k].get());
  }
  if (!parts.tabs) return;
  const int last = m_table.GetRowCount() - 1;
  ICellControl* held = m_table.GetControl(last, 0);
  if (!held || held->GetProfileControl()->GetControlKind() != kTabs) held = Adopt(last, 0, std::make_unique<CProfileTabCtl>());
  if (!held) return;
  style(*held);
  m_table.SetSpan(last, 0, m_table.GetColumnCount());
  held->GetProfileControl()->SetProfile(m_profile.get());
}

void CCompositeProfileCtl::SetPosition(XChPosition* position) {
  m_position = XPtr<XChPosition>(position);
  m_boxStyle = CBoxStyle();
  if (m_profile) m_profile->GetBoxStyleFor(m_boxStyle, position);
  m_table.ForEachControl([this, position](int, int, ICellControl& cell) {
    cell.GetProfileControl()->SetPosition(position);
    cell.SetBoxStyle(&m_boxStyle);
  });
  m_table.UpdateSizes();
  SetProfile(m_profile.get());
}

void CCompositeProfileCtl::SetProject(XProject* project) {
  m_project = XPtr<XProject>(project);
  m_table.ForEachControl([project](int, int, ICellControl& cell) { cell.GetProfileControl()->SetProject(project); });
}

void CCompositeProfileCtl::SetApp(XChartApp* app) {
  m_app = app;
  m_table.ForEachControl([app](int, int, ICellControl& cell) { cell.GetProfileControl()->SetApp(app); });
}

// A value being typed in a cell is stored, not lost when the panel hides or switches the view.
void CCompositeProfileCtl::CommitEdit() {
  m_table.ForEachControl([](int, int, ICellControl& cell) { cell.GetProfileControl()->CommitEdit(); });
}

void CCompositeProfileCtl::ResetCurrentCell() {
  m_table.ForEachControl([](int, int, ICellControl& cell) { cell.GetProfileControl()->ResetCurrentCell(); });
}

void CCompositeProfileCtl::Resize() {
  if (!m_profile) return;
  const CParts parts = ReadParts();
  ShareColumns(parts, m_proportional && !parts.Vertical() && !parts.sideBySide.empty());
  m_table.UpdateSizes();
  PlaceCells(nullptr);
}

void CCompositeProfileCtl::Redraw() {
  Resize();
  Invalidate();
}

void CCompositeProfileCtl::OnSize(UINT type, int cx, int cy) {
  CScrollView::OnSize(type, cx, cy);
  Resize();
  UpdateScrollBar();
}

void CCompositeProfileCtl::UpdateScrollBar() {
  const int client = GetViewClientRect().Height(), table = m_table.TableHeight();
  SetScrollInfo(SB_VERT, table / kScrollUnit, client / kScrollUnit, GetScrollPos(SB_VERT));
  EnableScrollBar(SB_VERT, client < table);
}

void CCompositeProfileCtl::OnVScroll(UINT code, UINT pos, CWnd*) {
  int next = GetScrollPos(SB_VERT);
  switch (code) {
    case SB_LINEUP: --next; break;
    case SB_LINEDOWN: ++next; break;
    case SB_PAGEUP: next -= GetScrollPage(SB_VERT); break;
    case SB_PAGEDOWN: next += GetScrollPage(SB_VERT); break;
    case SB_THUMBTRACK: next = int(pos); break;
    case SB_TOP: next = 0; break;
    case SB_BOTTOM: next = m_table.TableHeight() / kScrollUnit; break;
    default: return;
  }
  SetScrollPos(SB_VERT, next);
  PlaceCells(nullptr);
  Invalidate();
}

void CCompositeProfileCtl::PlaceCells(CDC* dc) {
  const int shift = GetScrollPos(SB_VERT) * kScrollUnit;
  m_table.ForEachControl([&](int row, int col, ICellControl& cell) {
    CRect rect = m_table.CellRect(row, col);
    rect.OffsetRect(0, -shift);
    const int saved = dc ? dc->SaveDC() : 0;
    if (dc) dc->IntersectClipRect(&rect);
    cell.Draw(dc, rect);
    if (dc) dc->RestoreDC(saved);
  });
}

void CCompositeProfileCtl::OnDraw(CDC* dc) {
  const COLORREF ground = m_boxStyle.background.color;
  const CRect table(0, 0, m_table.TableWidth(), m_table.TableHeight());
  dc->FillSolidRect(&table, ground == CBackground::kNoColor ? CBackground::kWhite : ground & 0xFFFFFF);
  PlaceCells(dc);
}
