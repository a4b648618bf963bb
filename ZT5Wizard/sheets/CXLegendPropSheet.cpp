#include "sheets/CXLegendPropSheet.h"

#include "sheets/CAutoCondProps.h"
#include "sheets/CLegendTable.h"
#include "sheets/CXLegendProp.h"
#include "vlx/XChDesign.h"
#include "vlx/XChart.h"

namespace {

bool HasConditionalFormats(XChart* chart) {
  XPtr<XChClamping> formats;
  return chart && chart->GetClamping(&formats) && formats && !formats->IsEmpty();
}

}  // namespace

CXLegendPropSheet::CXLegendPropSheet(UINT captionId, CStdPropList* list, CWnd* parent, XChart* chart)
    : CXNewPropSheet(captionId, list, parent, 0, false), m_chart(chart) {}

BOOL CXLegendPropSheet::OnInitDialog() {
  CXNewPropSheet::OnInitDialog();
  const bool formats = HasConditionalFormats(m_chart.get());
  if (CWnd* button = AddButton(IDC_AUTO, u"A&uto")) button->EnableWindow(formats);
  // Without a chart the page keeps its tab; with one it offers its formats only when there are any.
  if (m_chart) EnablePage(GetPageIndex(CAutoCondProps::ofSheet(this)), formats);
  return TRUE;
}

BOOL CXLegendPropSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) != IDC_AUTO) return CXNewPropSheet::OnCommand(wParam, lParam);
  OnBnClickedAuto();
  return TRUE;
}

void CXLegendPropSheet::OnBnClickedAuto() {
  CXLegendProp* legendPage = nullptr;
  CAutoCondProps* autoPage = nullptr;
  int autoIndex = -1;
  for (int index = 0; index < GetPageCount(); ++index) {
    if (!legendPage) legendPage = dynamic_cast<CXLegendProp*>(GetPage(index));
    if (auto* page = dynamic_cast<CAutoCondProps*>(GetPage(index)); page && !autoPage) autoPage = page, autoIndex = index;
  }
  if (!autoPage) return;
  if (!autoPage->GetSafeHwnd()) {
    const int previous = GetActiveIndex();
    SetActivePage(autoIndex);
    SetActivePage(previous);
  }
  autoPage->OnBnClickedCheckAll();
  if (legendPage && legendPage->getTable()) legendPage->getTable()->Redraw();
  onSheetOK();
  EndDialog(IDOK);
}
