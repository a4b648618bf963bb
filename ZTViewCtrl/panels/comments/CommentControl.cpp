#include "panels/comments/CommentControl.h"

#include <algorithm>

#include "VLZtxx/records/CDrawingStyle.h"
#include "XlBridge/ExportExcel.h"
#include "ZTViewCtrl/XCopyHelper.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/view/CZTView.h"
#include "ZTViewCtrl/CommentPanel.h"
#include "ZTViewCtrl/XChartApp.h"
#include "panels/comments/CommentEditCtrl.h"
#include "platform/ResModule.h"
#include "view/GridPages.h"
#include "platform/SysColors.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ToolBarKit.h"
#include "platform/ui/grid/GridStyle.h"
#include "vlx/XBacking.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"
#include "vlx/XVariant.h"

namespace {

constexpr int kCommentKind = 7, kMinColumnWidth = 10;
constexpr int kHeaderWidth = 24, kCommentWidth = 250;
constexpr COLORREF kMagenta = 0xFF00FF;
constexpr int kHeaderImageWidth = 15;
constexpr UINT kCaptionId = 12447, kCantOpenExcelId = 4623;

// Ends editing once, however the hub's editor activation comes back here.
bool g_bEndingCommentEdit = false;

CString NameOfObject(vlx::XObj* object) {
  auto* named = dynamic_cast<XObject*>(object);
  return named ? named->GetName() : CString(u"--invalid name--");
}

CString CommentListName() {
  CString name;
  AfxLoadString(kCaptionId, name);
  return name;
}

LOGFONT CommentGridFont() {
  LOGFONT font{};
  font.lfHeight = -8;
  font.lfWeight = 400;
  SetFixedText(font.lfFaceName, u"Verdana");
  return font;
}

}  // namespace

// The row headers -------------------------------------------------------------------------------

CHeaderControl::CHeaderControl(CGXGridCore* grid) : CGXStatic(grid) { Images(); }

CImageList& CHeaderControl::Images() {
  static CImageList images;
  static const bool made = images.Create(IDB_HEADER, kHeaderImageWidth, 0, kMagenta);
  (void)made;
  return images;
}

void CHeaderControl::Draw(CDC* dc, const CRect& rect, ROWCOL row, ROWCOL col, const CGXStyle& style) {
  CGXStatic::Draw(dc, rect, row, col, style);
  Images().Draw(dc, 0, CPoint(rect.left + 2, rect.top + 1), ILD_TRANSPARENT);
}

bool CHeaderControl::CalcSize(ROWCOL, ROWCOL, const CGXStyle&, int, CSize& size) {
  size = CSize(19, 17);
  return true;
}

// The grid -------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CCommentControl, CGXGridView)
ON_MESSAGE(CCommentControl::UM_REFRESHSTATE, OnRefreshState)
END_MESSAGE_MAP()

CCommentControl::CCommentControl(XChartApp* hub, CCommentPanel* panel) : m_pHub(hub), m_pPanel(panel) {}

CCommentControl::~CCommentControl() {
  if (m_pages) m_pages->ClosePreview();
  if (m_pHub && m_pHub->GetActiveZTEditor() == this) m_pHub->ActivateNewZTEditor(nullptr);
  if (m_pHub && m_pHub->getIPrintFromPreviewOwner() == this) m_pHub->setIPrintFromPreviewOwner(nullptr);
}

BOOL CCommentControl::Create(CWnd* parent) {
  if (!CGXGridView::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 32767, 32767), parent, UINT(-1)))
    return FALSE;
  OnInitialUpdate();
  SetColCount(kCommentColumn);
  HideRows(0, 0);
  SetColWidth(0, 0, kHeaderWidth);
  SetColWidth(kCommentColumn, kCommentColumn, kCommentWidth);
  RegisterControl(CHeaderControl::kId, new CHeaderControl(this), u"Comment Header");
  m_pEditor = new CGXCommentEditCtrl(this);
  RegisterControl(CGXCommentEditCtrl::kId, m_pEditor, u"Comment Edit");
  // A print from the preview still finds the grid as the owner: it is forgotten after the preview.
  m_pages = std::make_unique<CGridPages>(*this, m_pHub, [this] { PostMessage(UM_REFRESHSTATE, 0, LPARAM(this)); });
  return TRUE;
}

void CCommentControl::SetChart(XProject* project, XChart* chart) {
  m_project = XPtr<XProject>(project);
  m_chart = XPtr<XChart>(chart);
  Rebuild();
}

void CCommentControl::StoreEditedCell() {
  if (IsEditing()) TransferCurrentCell();
}

void CCommentControl::CloseEditor() {
  StoreEditedCell();
  CancelEditing();
}

std::vector<ROWCOL> CCommentControl::SelectedRows() {
  std::vector<ROWCOL> rows;
  CGXRange range = GetSelection();
  ROWCOL row = 0, col = 0;
  if (!range.IsValid() && GetCurrentCell(&row, &col)) range = CGXRange(row, col);
  for (ROWCOL r = std::max<ROWCOL>(range.top, 1); range.IsValid() && r <= range.bottom && r <= GetRowCount(); ++r)
    rows.push_back(r);
  return rows;
}

void CCommentControl::CopySelectedRows() {
  const std::vector<ROWCOL> rows = SelectedRows();
  if (!rows.empty()) CopyRange(CGXRange(rows.front(), 1, rows.back(), GetColCount()));
}

bool CCommentControl::SendToExcel() {
  CExportExcel excel;
  if (!excel.Open()) {
    CString text;
    AfxLoadString(kCantOpenExcelId, text);
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
    return false;
  }
  if (OpenClipboard(GetSafeHwnd())) {
    EmptyClipboard();
    CloseClipboard();
  }
  StoreEditedCell();
  if (GetSelection().IsValid()) CopySelectedRows();
  else if (GetRowCount() > 0) CopyRange(CGXRange(1, 1, GetRowCount(), GetColCount()));
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) {
    excel.Close(0);
    return false;
  }
  CWaitCursor wait;
  CXCopyHelper::CorrectClipboardTextForExcel();
  try {
    excel.Paste(nullptr, true);
    return excel.Close(1);
  } catch (const CXlError& error) {
    AfxMessageBox(error.Description(), MB_OK | MB_ICONERROR);
    return false;
  }
}

void CCommentControl::Rebuild() {
  CloseEditor();
  m_records.clear();
  if (m_project && m_chart) {
    SetSelection(CGXRange());
    SetCurrentCell(0, 0);
    Fill();
    FitRowHeights();
  }
  // An empty list shows no scroll bars.
  ShowScrollBars(!m_records.empty());
  if (GetSafeHwnd()) Redraw();
  m_bNewComment = false;
}

void CCommentControl::Fill() {
  // The chart's free drawings, then those bound to its boxes and sub-charts.
  for (auto enumerate : {&XChart::EnumDrawings, &XChart::EnumBoundDrawings}) {
    XPtr<XIterator> drawings;
    (m_chart.get()->*enumerate)(&drawings);
    for (XPtr<vlx::XObj> next; drawings && drawings->GetNext(&next);) {
      auto* comment = dynamic_cast<XChDrawing*>(next.get());
      CDrawingStyle style(CDrawingStyle::M_DRAWING_TYPE | CDrawingStyle::M_BINDING);
      if (!comment || !comment->GetDrawingStyle(style) || style.drawingType != kCommentKind) continue;
      auto* position = dynamic_cast<XChPosition*>(style.anchor.get());
      if (!position) continue;
      CRecord record{XPtr<XChDrawing>(comment), XPtr<XChPosition>(position), {}};
      position->GetSubChart(&record.subChart);
      m_records.push_back(std::move(record));
    }
  }
}

void CCommentControl::FitRowHeights() {
  if (GetColCount() >= 2 && GetRowCount() >= 1) ResizeRowHeightsToFit(CGXRange(1, 0, GetRowCount(), GetColCount()));
}

const CCommentControl::CRecord* CCommentControl::RecordOf(ROWCOL row) const {
  return row >= 1 && row <= m_records.size() ? &m_records[row - 1] : nullptr;
}

XChDrawing* CCommentControl::GetComment(ROWCOL row) const {
  const CRecord* record = RecordOf(row);
  return record ? record->comment.get() : nullptr;
}

XChPosition* CCommentControl::GetPosition(ROWCOL row) const {
  const CRecord* record = RecordOf(row);
  return record ? record->position.get() : nullptr;
}

ROWCOL CCommentControl::FindRow(XChDrawing* comment) const {
  for (size_t i = 0; i < m_records.size(); ++i)
    if (m_records[i].comment.get() == comment) return ROWCOL(i + 1);
  return 0;
}

CString CCommentControl::PersonOf(XChPosition* position) const {
  XPtr<XChRecord> record;
  XPtr<XChOffice> office;
  XPtr<XChPerson> person;
  if (!position->GetRecord(&record) || !record || !record->GetOffice(&office) || !office || !office->GetPerson(&person) ||
      !person)
    return CString();
  return NameOfObject(person.get());
}

BOOL CCommentControl::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType how, int type) {
  CGXGridView::GetStyleRowCol(row, col, style, how, type);
  if (col == 0) {
    style.SetControl(CHeaderControl::kId).SetInterior(GetSysColor(COLOR_BTNFACE)).SetWrapText(false);
  } else if (col < kCommentColumn) {
    style.SetFont(CommentGridFont()).SetControl(GX_IDS_CTRL_STATIC).SetWrapText(false).SetInterior(RWGetO2K3Color(1));
  } else {
    const CGXPen line(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    style.SetControl(CGXCommentEditCtrl::kId).SetWrapText(true).SetInterior(GetSysColor(COLOR_WINDOW));
    for (GXBorderType side : {gxBorderLeft, gxBorderTop, gxBorderRight, gxBorderBottom}) style.SetBorders(side, line);
  }
  const CRecord* record = RecordOf(row);
  if (!record) return TRUE;
  CString text;
  XVariant value;
  switch (col) {
    case kSubChartColumn: text = NameOfObject(record->subChart.get()); break;
    case kPersonColumn: text = PersonOf(record->position.get()); break;
    case kAuthorColumn: record->comment->GetAuthorName(text); break;
    case kCommentColumn:
      if (record->comment->GetRichText(value, record->subChart.get()) && value.GetText()) text = value.GetText();
      break;
    default: return TRUE;
  }
  style.SetValue(text);
  if (col != kCommentColumn) style.SetReadOnly(TRUE);
  return TRUE;
}

XPtr<XProperty> CCommentControl::ChangedStyle() const {
  const DWORD changed = m_pEditor ? m_pEditor->GetChangedMask() : 0;
  XPtr<XProperty> property;
  if (!changed || !XCreateProp(&property, XP_TEXT) || !property) return {};
  auto& style = dynamic_cast<CTextStyle&>(*property);
  // The editor's horizontal alignment with the comment's vertical bits, which the editor keeps.
  if (changed & CGXCommentEditCtrl::kAlignBit) style.align = m_pEditor->GetAlignment();
  if (changed & CGXCommentEditCtrl::kWrapBit) style.wordWrap = m_pEditor->GetWordWrap() ? 1 : 0;
  style.members = LONG(changed);
  property->SetMembers(style.members);
  return property;
}

BOOL CCommentControl::StoreStyleRowCol(ROWCOL row, ROWCOL col, const CGXStyle* style, GXModifyType how, int type) {
  XChDrawing* comment = col == kCommentColumn ? GetComment(row) : nullptr;
  if (!comment || !style || !style->GetIncludeValue()) return CGXGridView::StoreStyleRowCol(row, col, style, how, type);
  // The record goes with the list when the change comes back as a notification.
  const XPtr<XChDrawing> keep(comment);
  const XPtr<XProperty> property = ChangedStyle();
  if (m_pPanel) m_pPanel->ModifyComment(comment, style->GetValueRef().GetString(), property.get());
  FitRowHeights();
  return TRUE;
}

int CCommentControl::HitTest(CPoint point, ROWCOL* row, ROWCOL* col) {
  // Rows keep the heights their comments need.
  const int hit = CGXGridView::HitTest(point, row, col);
  return hit == GX_HORZLINE ? GX_NOHIT : hit;
}

BOOL CCommentControl::OnTrackColWidthMove(ROWCOL col, int width) {
  return col >= kSubChartColumn && col <= kCommentColumn && !m_records.empty() && width > kMinColumnWidth;
}

bool CCommentControl::CanEdit() const {
  XBacking* backing = m_pHub ? m_pHub->getBacking() : nullptr;
  return backing && backing->GetAppKind() == 0 && m_pPanel && m_pPanel->IsEditableActiveXChart();
}

BOOL CCommentControl::OnStartEditing(ROWCOL, ROWCOL) {
  if (!CanEdit()) return FALSE;
  if (m_pHub->GetActiveZTEditor() != this && m_pHub->ActivateNewZTEditor(this) != this) return FALSE;
  return TRUE;
}

BOOL CCommentControl::OnEndEditing(ROWCOL, ROWCOL) {
  if (g_bEndingCommentEdit) return TRUE;
  g_bEndingCommentEdit = true;
  // The cell is stored already: leaving the hub's editor must not store it again.
  m_bActive = false;
  if (m_pHub && m_pHub->GetActiveZTEditor() == this) m_pHub->ActivateNewZTEditor(nullptr);
  g_bEndingCommentEdit = false;
  m_bNewComment = false;
  return TRUE;
}

void CCommentControl::OnLButtonClickedOutside(UINT, CPoint) {
  StoreEditedCell();
  SetSelection(CGXRange());
}

bool CCommentControl::OnActivateEditor(XChartApp*) {
  m_bActive = true;
  return true;
}

bool CCommentControl::OnDeActivateEditor(XChartApp*) {
  if (!m_bActive) return true;
  m_bActive = false;
  StoreEditedCell();
  return true;
}

bool CCommentControl::CanStep(bool next) {
  ROWCOL row = 0, col = 0;
  if (!GetCurrentCell(&row, &col) || col != kCommentColumn) return false;
  return next ? row < GetRowCount() : row > 1;
}

bool CCommentControl::Step(bool next) {
  if (!CanStep(next)) return false;
  ROWCOL row = 0, col = 0;
  GetCurrentCell(&row, &col);
  row = next ? row + 1 : row - 1;
  if (!SetCurrentCell(row, kCommentColumn)) return false;
  SelectBoxOf(row);
  return true;
}

void CCommentControl::SelectBoxOf(ROWCOL row) {
  CZTView* view = m_pHub ? m_pHub->getActiveView() : nullptr;
  XChPosition* position = GetPosition(row);
  if (view && position) view->DoSelectPosition(position, true, false);
}

void CCommentControl::OnMovedCurrentCellByKey(ROWCOL row, ROWCOL col) {
  if (col == kCommentColumn) SelectBoxOf(row);
}

bool CCommentControl::OpenNewComment(XChDrawing* comment) {
  const ROWCOL row = FindRow(comment);
  if (!row || !SetCurrentCell(row, kCommentColumn)) return false;
  if (GetControl(row, kCommentColumn) != m_pEditor || !StartEditing()) return false;
  if (CRichEditCtrl* edit = m_pEditor->GetEditor()) edit->SetSel(0, 0);
  m_bNewComment = true;
  return true;
}

bool CCommentControl::RunFontProperties(CStdPropList* list) { return m_pPanel && m_pPanel->RunFontProperties(list); }

// Printing -------------------------------------------------------------------------------------

bool CCommentControl::Print() {
  if (!CanPrint() || !m_pages) return false;
  StoreEditedCell();
  return m_pages->Print(this, CommentListName());
}

bool CCommentControl::PrintTo(CPrinterDC& dc) {
  if (!CanPrint() || !m_pages) return false;
  StoreEditedCell();
  return m_pages->PrintTo(dc, CommentListName(), nullptr);
}

bool CCommentControl::Preview() {
  if (!CanPrint() || !m_pages) return false;
  StoreEditedCell();
  if (!m_pages->Preview()) return false;
  if (m_pHub) m_pHub->setIPrintFromPreviewOwner(this);
  return true;
}

CZTPrintPreview* CCommentControl::GetPreview() const { return m_pages ? m_pages->GetPreview() : nullptr; }

void CCommentControl::doPrintFromPreview() { Print(); }

LRESULT CCommentControl::OnRefreshState(WPARAM, LPARAM grid) {
  if (grid == LPARAM(this) && m_pHub && m_pHub->getIPrintFromPreviewOwner() == this) m_pHub->setIPrintFromPreviewOwner(nullptr);
  return 0;
}
