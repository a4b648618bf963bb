#include "sheets/CXChartPropSheet.h"

#include "ZTChart/view/CZTView.h"
#include "sheets/CXBaseShdwPage.h"
#include "sheets/CXBoxFmtPg.h"
#include "sheets/CXOrientationPg.h"
#include "sheets/CXSubchartArrowPg.h"
#include "vlx/XProject.h"

CXChartPropSheet::CXChartPropSheet(CStdPropList* list, CWnd* parent)
    : CXNewPropSheet(IDS_CHART_PROPERTIES, list, parent, 0, false) {}

CXChartPropSheet::CXChartPropSheet(CXPropInfo* info, IXPropSelector* selector, CWnd* parent)
    : CXNewPropSheet(IDS_CHART_PROPERTIES, info, selector, parent, 0, false, nullptr, nullptr) {}

void CXChartPropSheet::buildPages(EPgType start) {
  CStdPropList* list = getList();
  if (!list) return;
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
  CXBaseShdwPage* shadows = nullptr;
  CXSubchartArrowPg* arrows = nullptr;
  const auto add = [this](CXBasePropPage* page) {
    page->setOwner(this);
    AddPage(page);
  };
  list->ForEach([&](XProperty* property) {
    switch (property->GetPropId()) {
      case XP_BOX:
        if (auto* box = dynamic_cast<CBoxStyle*>(property)) getSampleBox() = *box;
        add(new CXBoxFmtPg(property));
        break;
      case XP_BOX_SHADOW:
        add(shadows = new CXBaseShdwPage());
        shadows->setBoxShadow(property);
        break;
      case XP_CHART:
        add(new CXOrientationPg(property, IDS_ORIENTATION));
        if (property->GetMembers() & CChartStyle::M_ARROW_STYLE) add(arrows = new CXSubchartArrowPg(property));
        break;
      default:
        break;
    }
  });
  if (arrows) arrows->setTextProperty(list->Find(XP_TEXT));
  if (shadows) shadows->finishShadows();
  chooseStartPage(start);
  setApplyMode(eamSubChartOwn);
}

int CXChartPropSheet::scopeModeOf(UINT id) {
  if (id == IDC_SCOPE_SUBCHART) return eamSubChartOwn;
  if (id == IDC_SCOPE_CHART) return eamAllSubCharts;
  return CXNewPropSheet::scopeModeOf(id);
}

BOOL CXChartPropSheet::OnInitDialog() {
  CXNewPropSheet::OnInitDialog();
  auto* view = dynamic_cast<CZTView*>(getParent());
  XProject* project = view ? view->GetXProject() : nullptr;
  constexpr LONG kMasterPageProjectMode = 2;
  if (view && (view->GetMasterPageMode() || (project && project->GetMode() == kMasterPageProjectMode))) {
    // The master page belongs to the whole chart.
    setApplyMode(eamAllSubCharts);
    if (CWnd* subChart = GetDlgItem(IDC_SCOPE_SUBCHART)) {
      CButton(subChart->GetSafeHwnd()).SetCheck(BST_UNCHECKED);
      subChart->EnableWindow(FALSE);
    }
    if (CWnd* chart = GetDlgItem(IDC_SCOPE_CHART)) CButton(chart->GetSafeHwnd()).SetCheck(BST_CHECKED);
  }
  return TRUE;
}
