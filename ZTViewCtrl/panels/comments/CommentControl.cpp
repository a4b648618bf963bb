#include "panels/comments/CommentControl.h"

#include "VLZtxx/records/CDrawingStyle.h"
#include "ZTChart/view/CZTView.h"
#include "ZTViewCtrl/XChartApp.h"
#include "platform/ui/grid/GridStyle.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XVariant.h"

namespace {

constexpr int kCommentKind = 7, kMinColumnWidth = 10;
constexpr int kHeaderWidth = 24, kCommentWidth = 250;

CString NameOfObject(vlx::XObj* object) {
  auto* named = dynamic_cast<XObject*>(object);
  return named ? named->GetName() : CString(u"--invalid name--");
}

}  // namespace

BOOL CCommentControl::Create(CWnd* parent) {
  if (!CGXGridView::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 32767, 32767), parent, UINT(-1)))
    return FALSE;
  OnInitialUpdate();
  SetColCount(kCommentColumn);
  HideRows(0, 0);
  SetColWidth(0, 0, kHeaderWidth);
  SetColWidth(kCommentColumn, kCommentColumn, kCommentWidth);
  return TRUE;
}

void CCommentControl::SetChart(XProject* project, XChart* chart) {
  m_project = XPtr<XProject>(project);
  m_chart = XPtr<XChart>(chart);
  Rebuild();
}

void CCommentControl::Rebuild() {
  if (IsEditing()) TransferCurrentCell();
  m_records.clear();
  if (m_project && m_chart) {
    SetCurrentCell(0, 0);
    Fill();
  }
  if (GetSafeHwnd()) Invalidate();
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
  const BOOL found = CGXGridView::GetStyleRowCol(row, col, style, how, type);
  const CRecord* record = RecordOf(row);
  if (!record) return found;
  CString text;
  XVariant value;
  switch (col) {
    case kSubChartColumn: text = NameOfObject(record->subChart.get()); break;
    case kPersonColumn: text = PersonOf(record->position.get()); break;
    case kAuthorColumn: record->comment->GetAuthorName(text); break;
    case kCommentColumn:
      if (record->comment->GetPlainText(value, record->subChart.get()) && value.GetText()) text = value.GetText();
      break;
    default: return found;
  }
  style.SetValue(text);
  if (col != kCommentColumn) style.SetReadOnly(TRUE);
  return TRUE;
}

BOOL CCommentControl::OnTrackColWidthMove(ROWCOL col, int width) {
  return col >= kSubChartColumn && col <= kCommentColumn && !m_records.empty() && width > kMinColumnWidth;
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
  CZTView* view = m_pHub ? m_pHub->getActiveView() : nullptr;
  if (view) view->DoSelectPosition(GetPosition(row), true, false);
  return true;
}
