// The "Color and Lines" page as the chart sheet, a legend key and the standard profile dialog
// show it: which fill choices its picker offers, and which rows it keeps where.
#include <QWidget>

#include <algorithm>

#include "Widgetry/BackgroundSheet.h"
#include "Widgetry/BkgndPicker.h"
#include "ZTChart/view/CZTView.h"
#include "ZTViewCtrl/XBasePicker.h"
#include "platform/ResModule.h"
#include "sheets/CXBoxFmtPg.h"

namespace {

constexpr int kFillRows[] = {CXBoxFmtPg::IDC_FILL_HEADER, CXBoxFmtPg::IDC_FILL_LINE, CXBoxFmtPg::IDC_SHAPE_LABEL,
                             CXBoxFmtPg::IDC_SHAPE,       CXBoxFmtPg::IDC_FILL_LABEL, CXBoxFmtPg::IDC_FILL};
constexpr int kBorderRows[] = {CXBoxFmtPg::IDC_BORDER_HEADER,      CXBoxFmtPg::IDC_BORDER_LINE,
                               CXBoxFmtPg::IDC_BORDER_STYLE_LABEL, CXBoxFmtPg::IDC_BORDER_STYLE,
                               CXBoxFmtPg::IDC_DASHED_LABEL,       CXBoxFmtPg::IDC_LINE_STYLE,
                               CXBoxFmtPg::IDC_BORDER_COLOR_LABEL, CXBoxFmtPg::IDC_BORDER_COLOR};
constexpr UINT IDS_BACKGROUND = 4239, IDS_CHART_FILL_LABEL = 4562;

// The control of that id; for a picker the picker, not the button of the template it replaced.
QWidget* Item(CWnd& page, int id) {
  if (CXBasePicker* picker = CXBasePicker::FromDlgItem(&page, id)) return picker->GetSafeHwnd();
  CWnd* item = page.GetDlgItem(id);
  return item ? item->GetSafeHwnd() : nullptr;
}

CString Text(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

}  // namespace

void CXBoxFmtPg::setFillOptions(IXPropEvent* sink, bool chartSheet) {
  int flags = m_fill->getShowFlags();
  if (sink && sink->GetType() == 8) flags |= CBackgroundSheet::kShowAlignment;
  // A chart's background on the master page may align to the chart or to its boxes.
  auto* view = chartSheet ? dynamic_cast<CZTView*>(m_owner->getParent()) : nullptr;
  if (view && view->GetMasterPageMode()) flags |= CBackgroundSheet::kShowAlignment;
  m_fill->setShowFlags(flags);
  if (!chartSheet) m_fill->setAlignToBox();
}

void CXBoxFmtPg::showBorderOnly() {
  QWidget* fillHeader = Item(*this, IDC_FILL_HEADER);
  QWidget* borderHeader = Item(*this, IDC_BORDER_HEADER);
  if (!fillHeader || !borderHeader) return;
  // The border section moves up to where the fill section started.
  const int up = borderHeader->y() - fillHeader->y();
  for (int id : kFillRows)
    if (QWidget* item = Item(*this, id)) item->hide();
  for (int id : kBorderRows)
    if (QWidget* item = Item(*this, id)) item->move(item->x(), item->y() - up);
}

void CXBoxFmtPg::layOutForChart() {
  GetDlgItem(IDC_FILL_HEADER)->SetWindowText(Text(IDS_BACKGROUND));
  GetDlgItem(IDC_FILL_LABEL)->SetWindowText(Text(IDS_CHART_FILL_LABEL));
  Item(*this, IDC_SHAPE_LABEL)->hide();
  Item(*this, IDC_SHAPE)->hide();
  QWidget* header = Item(*this, IDC_FILL_HEADER);
  QWidget* line = Item(*this, IDC_FILL_LINE);
  QWidget* borderLine = Item(*this, IDC_BORDER_LINE);
  QWidget* label = Item(*this, IDC_FILL_LABEL);
  QWidget* fill = Item(*this, IDC_FILL);
  header->resize(std::max(header->width(), header->sizeHint().width()), header->height());
  // The separator starts 2 px right of the longer header and keeps its right end.
  const int right = line->geometry().right(), left = header->geometry().right() + 2;
  line->setGeometry(left, line->y(), std::max(1, right - left + 1), line->height());
  // The fill row stands in the middle between the two separators.
  const int middle = (line->y() + borderLine->y()) / 2;
  const int labelOffset = label->y() - fill->y();
  fill->move(fill->x(), middle - fill->height() / 2);
  label->move(label->x(), fill->y() + labelOffset);
}
