// The report grid's cells on screen, on paper and on the clipboard: text styles, row fills, grid
// lines, column widths, copies, printing and the hint shown without a report.
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "VLZtxx/records/CRepGroupStyle.h"
#include "VLZtxx/records/CReportStyle.h"
#include "ZTViewCtrl/ReportPanel.h"
#include "ZTViewCtrl/XChartApp.h"
#include "panels/reports/ReportCtrl.h"
#include "panels/reports/ReportStrings.h"
#include "platform/FixedText.h"
#include "platform/ResModule.h"
#include "platform/SysColors.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CIcon.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/ImageList.h"
#include "vlx/XBacking.h"
#include "vlx/XData.h"
#include "vlx/XLocaleInfo.h"
#include "vlx/XProperty.h"

using namespace ReportControl;

namespace {

constexpr COLORREF kNoColour = 0xFF000000, kLightLine = 0xC4C4C4, kTitleTop = 0x808080;
constexpr int kMinLayoutSize = 10;

// The report's text cells: the text as the grid's styles give it.
class CReportStaticCtrl : public CGXStatic {
public:
  using CGXStatic::CGXStatic;
  const char* GetControlClass() const override { return "CReportStaticCtrl"; }
};

// The icon column's cell: the assignment picture that the cell's value numbers.
class CAssgnIconCtl : public CGXControl {
public:
  static constexpr UINT IDB_ASSIGN_ICONS = 12826;
  static constexpr int kIconWidth = 16, kIconIndent = 4;
  static constexpr COLORREF kTransparent = 0xFF00FF;

  using CGXControl::CGXControl;
  const char* GetControlClass() const override { return "CAssgnIconCtl"; }
  void Draw(CDC* dc, const CRect& rect, ROWCOL, ROWCOL, const CGXStyle& style) override {
    dc->FillSolidRect(&rect, style.GetInterior());
    if (!m_icons.IsCreated()) m_icons.Create(IDB_ASSIGN_ICONS, kIconWidth, 0, kTransparent);
    const int index = std::atoi(ToUtf8(style.GetValueRef().GetString()).c_str());
    m_icons.Draw(dc, index, CPoint(rect.left + kIconIndent, rect.top), ILD_TRANSPARENT);
  }

private:
  CImageList m_icons;
};

LOGFONT HintFont() {
  LOGFONT font{};
  font.lfHeight = -8;
  font.lfWeight = 400;
  font.lfUnderline = 1;
  SetFixedText(font.lfFaceName, u"MS Shell Dlg 2");
  return font;
}

UINT HorizontalOf(BYTE align) {
  switch (align & 6) {
    case 2: return DT_RIGHT;
    case 6: return DT_CENTER;
    default: return DT_LEFT;
  }
}

UINT VerticalOf(BYTE align) {
  switch (align & 24) {
    case 8: return DT_BOTTOM;
    case 24: return DT_VCENTER;
    default: return DT_TOP;
  }
}

}  // namespace

BOOL CReportCtrl::Create(CWnd* parent, const RECT& rect, UINT id) {
  if (!CGXGridWnd::Create(WS_CHILD | WS_VISIBLE, rect, parent, id)) return FALSE;
  Initialize();
  GetParam()->m_bAllowSelection = true;
  RegisterControl(IDC_REPORT_TEXT, new CReportStaticCtrl(this), u"ZTW Report Control");
  RegisterControl(IDC_ASSIGN_ICON, new CAssgnIconCtl(this), u"ZTW Assign Icon Control");
  CGXStyle standard;
  standard.SetControl(IDC_REPORT_TEXT).SetReadOnly(true);
  ChangeStandardStyle(standard, gxOverride);
  SetRowCount(1);
  SetColCount(1);
  HideRows(0, 0);
  HideCols(0, 0);
  UpdateHintRect();
  return TRUE;
}

void CReportCtrl::ApplyCellControls(ROWCOL oldRows, ROWCOL oldCols) {
  CGXStyle icon;
  icon.SetControl(IDC_ASSIGN_ICON).SetInterior(GetSysColor(COLOR_BTNFACE)).SetValue(u"2");
  const ROWCOL from = oldCols < 2 ? 2 : std::max<ROWCOL>(2, oldRows);
  if (oldRows < 2 || oldCols < 2) CGXGridCore::StoreStyleRowCol(1, 1, &icon, gxApplyNew);
  for (ROWCOL row = from; row <= GetRowCount(); ++row) CGXGridCore::StoreStyleRowCol(row, 1, &icon, gxApplyNew);
}

// Styles ----------------------------------------------------------------------------------------

const CTextStyle* CReportCtrl::GetTextStyle(ROWCOL row, ROWCOL col) {
  if (m_plainOutput) return nullptr;
  col = std::max<ROWCOL>(col, 2);
  if (row >= 1 && row <= m_rowStyles.size() && m_rowStyles[row - 1]) return m_rowStyles[row - 1].get();
  if (col <= m_colStyles.size()) return &m_colStyles[col - 1];
  return nullptr;
}

bool CReportCtrl::IsTextCell(ROWCOL, ROWCOL col, bool exporting) {
  if (!m_plainOutput && !exporting) return false;
  XPtr<XChFieldDef> def;
  if (auto* group = dynamic_cast<XChRepGroupItem*>(m_columns.ObjectOf(int(col)))) group->GetFieldDef(&def);
  else if (auto* selected = dynamic_cast<XChRepSelItem*>(m_columns.ObjectOf(int(col)))) selected->GetFieldDef(&def);
  return def && (def->GetType() == eftText || def->GetType() == eftName);
}

bool CReportCtrl::GetCellBackground(ROWCOL row, ROWCOL, COLORREF& colour) {
  if (!m_report || m_plainOutput) return false;
  if (row == kHeaderRow) {
    colour = GetSysColor(COLOR_BTNFACE);
    return true;
  }
  // Row 2, the report's first row, is odd.
  const CBackground& fill = row % 2 == 0 ? m_oddFill : m_evenFill;
  if (fill.style != CBackground::STYLE_SIMPLE || fill.color == kNoColour) return false;
  colour = fill.color;
  return true;
}

namespace {
bool HasTextFont(const CTextStyle& text) {
  return (text.members & (CTextStyle::M_FACE_NAME | CTextStyle::M_HEIGHT | CTextStyle::M_WEIGHT)) != 0;
}

LOGFONT TextFont(const CTextStyle& text) {
  LOGFONT font = text.font;
  // The kit draws point sizes at the screen's resolution.
  font.lfHeight = -std::abs(font.lfHeight);
  return font;
}
}  // namespace

void CReportCtrl::ApplyTextStyle(CGXStyle& cell, const CTextStyle& text, BYTE align) const {
  if (HasTextFont(text)) cell.SetFont(TextFont(text));
  cell.SetTextColor(text.color);
  cell.SetHorizontalAlignment(HorizontalOf(align)).SetVerticalAlignment(VerticalOf(align));
  cell.SetWrapText(text.wordWrap != 0);
}

bool CReportCtrl::InReport(ROWCOL row, ROWCOL col) const {
  return m_report && row >= 1 && row <= m_usedRows && col >= 1 && col <= m_usedCols;
}

const CTextStyle* CReportCtrl::CellTextStyle(ROWCOL row, ROWCOL col) {
  return col >= 2 && col <= m_colStyles.size() ? GetTextStyle(row, col) : nullptr;
}

BOOL CReportCtrl::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType how, int type) {
  const BOOL found = CGXGridCore::GetStyleRowCol(row, col, style, how, type);
  if (type != 0 || !InReport(row, col)) return found;
  // Lines, text styles and fills follow the report's rows and columns: no cell stores them.
  ApplyGridLines(style, row, col);
  if (col < 2 || col > m_colStyles.size()) return TRUE;
  if (const CTextStyle* text = CellTextStyle(row, col)) ApplyTextStyle(style, *text, m_colStyles[col - 1].align);
  COLORREF colour = 0;
  if (GetCellBackground(row, col, colour)) style.SetInterior(colour);
  return TRUE;
}

// Fitting reads the font, wrap and text the composed style would hold, without composing it.
BOOL CReportCtrl::GetMeasureRowCol(ROWCOL row, ROWCOL col, CGXCellMeasure& cell) {
  if (!InReport(row, col)) return FALSE;
  const CGXStyle* own = StoredStyle(row, col);
  const CGXStyle& standard = StandardStyle();
  const auto from = [&](bool (CGXStyle::*includes)() const) -> const CGXStyle& {
    return own && (own->*includes)() ? *own : standard;
  };
  if (from(&CGXStyle::GetIncludeControl).GetControl() != IDC_REPORT_TEXT) return FALSE;
  const CTextStyle* text = CellTextStyle(row, col);
  cell.font = text && HasTextFont(*text) ? CGXStyle::PixelFont(TextFont(*text)) : from(&CGXStyle::GetIncludeFont).GetPixelFont();
  cell.wrap = text ? text->wordWrap != 0 : from(&CGXStyle::GetIncludeWrapText).GetWrapText();
  cell.value = &from(&CGXStyle::GetIncludeValue).GetValueRef();
  return TRUE;
}

// Widths ----------------------------------------------------------------------------------------

int CReportCtrl::GetColWidth(ROWCOL col) { return col <= 1 ? 0 : CGXGridCore::GetColWidth(col); }

void CReportCtrl::OnEndTracking(ROWCOL rowOrCol, int hit) {
  CGXGridCore::OnEndTracking(rowOrCol, hit);
  // Only a grouping item holds a width.
  auto* object = hit == GX_VERTLINE ? dynamic_cast<XChRepGroupItem*>(m_columns.ObjectOf(int(rowOrCol))) : nullptr;
  if (!object || !m_owner) return;
  XPtr<XProperty> property;
  if (!XCreateProp(&property, XP_REP_GROUP) || !property) return;
  auto& width = dynamic_cast<CRepGroupStyle&>(*property);
  width.members = CRepGroupStyle::M_GROUP_PARAM4;
  width.groupParam4 = DWORD(GetColWidth(rowOrCol));
  property->SetMembers(width.members);
  XCommand command(static_cast<vlx::XObj*>(property.get()), static_cast<vlx::XObj*>(object));
  m_widthChanging = true;
  m_owner->DoCommand(command, ReportText(IDS_CHANGE_COLUMN_WIDTH).GetString());
  m_widthChanging = false;
}

void CReportCtrl::LayoutColumns() {
  if (m_widthChanging || !m_report || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  if (client.Width() < kMinLayoutSize || client.Height() < kMinLayoutSize) {
    m_layoutPending = true;
    return;
  }
  m_layoutPending = false;
  const ROWCOL rows = GetRowCount(), cols = GetColCount();
  std::vector<ROWCOL> fitted;
  for (ROWCOL col = 2; col <= cols; ++col) {
    CRepGroupStyle stored(CRepGroupStyle::M_GROUP_PARAM4);
    auto* group = dynamic_cast<XChRepGroupItem*>(m_columns.ObjectOf(int(col)));
    const bool fixed = group && group->GetGroupStyle(stored) && (stored.members & CRepGroupStyle::M_GROUP_PARAM4) &&
                       stored.groupParam4 > 0;
    if (fixed) SetColWidth(col, col, int(stored.groupParam4));
    else fitted.push_back(col);
  }
  if (rows >= 1 && cols >= 1) ResizeToFit(CGXRange(1, 1, rows, cols), fitted);
}

void CReportCtrl::OnSize(UINT, int, int) {
  UpdateHintRect();
  if (m_layoutPending) LayoutColumns();
}

void CReportCtrl::TrimToUsed() {
  if (GetColCount() > m_usedCols && m_usedCols >= 1) RemoveCols(m_usedCols + 1, GetColCount());
  if (GetRowCount() > m_usedRows) RemoveRows(m_usedRows + 1, GetRowCount());
}

void CReportCtrl::FinishFill() {
  LayoutColumns();
  m_openGroups.clear();
  m_groupItems.clear();
  m_groupFieldIds.clear();
  m_reportItem.Release();
  m_columns.Reset(0);
  m_rows.Clear();
  TrimToUsed();
  m_showGrid = m_report->ShowsGrid() != 0;
  m_summaryStyles.clear();
  GetParam()->SetLockUpdate(false);
  Redraw();
}

void CReportCtrl::ApplyGridLines(CGXStyle& cell, ROWCOL row, ROWCOL col) const {
  const CGXPen none(PS_NULL, 0, 0), light(PS_SOLID, 0, kLightLine);
  if (!m_showGrid) {
    for (GXBorderType side : {gxBorderLeft, gxBorderTop, gxBorderRight, gxBorderBottom}) cell.SetBorders(side, none);
    return;
  }
  if (col >= 2) cell.SetBorders(gxBorderLeft, col == 2 ? none : light);
  if (row == kHeaderRow) {
    cell.SetBorders(gxBorderTop, CGXPen(PS_SOLID, 0, kTitleTop)).SetBorders(gxBorderBottom, CGXPen(PS_SOLID, 0, 0));
  } else if (row > 2) {
    cell.SetBorders(gxBorderTop, light);
  } else if (col >= 2) {
    cell.SetBorders(gxBorderTop, none);
  }
}

// Copies ----------------------------------------------------------------------------------------

void CReportCtrl::SelectAll() {
  if (GetRowCount() >= 1 && GetColCount() >= 1) SetSelection(CGXRange(1, 1, GetRowCount(), GetColCount()));
}

void CReportCtrl::CopyToClipboard(bool all) {
  CGridHtmlWriter writer(this, this);
  writer.SetRange(CGXRange(1, 2, std::max<ROWCOL>(m_usedRows, 1), std::max<ROWCOL>(m_usedCols, 2)));
  if (!all) writer.UseSelection();
  CGXRange range = writer.GetRange();
  range.left = std::max<ROWCOL>(range.left, 2);
  writer.SetRange(range);
  const bool wasPlain = m_plainOutput;
  m_plainOutput = all;
  std::string html;
  writer.GetClipboardHtml(html, true, true);
  const CString text = writer.GetText();
  m_plainOutput = wasPlain;
  if (!OpenClipboard(GetSafeHwnd())) return;
  if (EmptyClipboard()) {
    SetClipboardData(RegisterClipboardFormat(u"HTML Format"), std::vector<BYTE>(html.begin(), html.end()));
    const BYTE* chars = reinterpret_cast<const BYTE*>(text.GetString());
    std::vector<BYTE> unicode(chars, chars + (size_t(text.GetLength()) + 1) * sizeof(WCHAR));
    SetClipboardData(CF_UNICODETEXT, std::move(unicode));
  }
  CloseClipboard();
}

// The hint without a report ---------------------------------------------------------------------

CReportPanel* CReportCtrl::Panel() const { return dynamic_cast<CReportPanel*>(GetParent()); }

int CReportCtrl::HostKind() const {
  XChartApp* app = m_owner ? m_owner->getXChartApp() : nullptr;
  XBacking* backing = app ? app->getBacking() : nullptr;
  return backing ? backing->GetAppKind() : 2;
}

bool CReportCtrl::ShowsHint() const {
  const CReportPanel* panel = Panel();
  const int kind = HostKind();
  return !m_report && panel && panel->GetXProject() && (kind == 0 || kind == 3);
}

CString CReportCtrl::HintText() const { return ReportText(HostKind() != 0 ? IDS_NO_REPORTS : IDS_CREATE_REPORT); }

void CReportCtrl::UpdateHintRect() {
  m_hintRect = CRect();
  if (!GetSafeHwnd() || !Panel()) return;
  CRect client;
  GetClientRect(&client);
  const CString text = HintText();
  QImage scratch(1, 1, QImage::Format_ARGB32);
  CPainterDevice device(&scratch, 96, 96);
  CDC dc(&device);
  CFont font;
  const LOGFONT hint = HintFont();
  font.CreateFontIndirect(&hint);
  dc.SelectObject(&font);
  const CSize size = dc.GetTextExtent(text.GetString(), text.GetLength());
  const int top = client.top + std::max(0, (client.Height() - int(size.cy)) / 2);
  const int left = client.left + std::max(0, (client.Width() - int(size.cx)) / 2);
  m_hintRect = CRect(left, top, left + size.cx, top + size.cy);
}

void CReportCtrl::OnDrawTopDC(CDC* dc) {
  if (!ShowsHint()) return;
  XChartApp* app = m_owner ? m_owner->getXChartApp() : nullptr;
  XLocaleInfo* locale = app ? app->getLocaleInfo() : nullptr;
  const CString text = HintText();
  CFont font;
  const LOGFONT hint = HintFont();
  font.CreateFontIndirect(&hint);
  CFont* old = dc->SelectObject(&font);
  dc->SetTextColor(HostKind() != 0 || !locale ? COLORREF(0) : locale->GetURLLinkColor());
  dc->TextOut(m_hintRect.left, m_hintRect.top, text.GetString(), text.GetLength());
  dc->SelectObject(old);
}

HCURSOR CReportCtrl::OnGridCursor(CPoint point, int) {
  if (!ShowsHint() || HostKind() != 0 || !m_hintRect.PtInRect(point)) return nullptr;
  static const std::unique_ptr<CIcon, bool (*)(HCURSOR)> hand(LoadCursor(nullptr, MAKEINTRESOURCEW(IDC_HAND)), DestroyCursor);
  return hand.get();
}

void CReportCtrl::OnLButtonClickedOutside(UINT, CPoint) {
  if (!m_report)
    if (CReportPanel* panel = Panel()) panel->hanleFirstClick();
}

BOOL CReportCtrl::OnLButtonHitRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
  if (!m_report) {
    OnLButtonClickedOutside(flags, point);
    return FALSE;
  }
  return CGXGridCore::OnLButtonHitRowCol(row, col, flags, point);
}

void CReportCtrl::OnContextMenu(CWnd* window, CPoint point) {
  if (CReportPanel* panel = Panel()) panel->handleContextMenu(window, point);
}
