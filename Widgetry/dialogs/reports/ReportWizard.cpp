#include "dialogs/reports/ReportWizard.h"

#include <QApplication>
#include <QTabBar>
#include <QWidget>

#include <algorithm>
#include <array>
#include <map>

#include "VLZtsm/CExpression.h"
#include "VLZtxx/CTypeChange.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "ZTChart/text/ReportWrap.h"
#include "dialogs/WidgetryStrings.h"
#include "dialogs/items/Tooltips.h"
#include "dialogs/reports/ReportCalcPages.h"
#include "dialogs/reports/ReportFieldPages.h"
#include "dialogs/reports/ReportFields.h"
#include "dialogs/reports/ReportFormatPage.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ToolTipNotice.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChart.h"
#include "vlx/XIFHolder.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XUpdator.h"

// ---- pages

CString CReportPage::GetTooltipText(UINT id) { return WidgetryString(id); }

CReportWizard* CReportPage::Wizard() const { return dynamic_cast<CReportWizard*>(GetSheet()); }

BOOL CReportPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* notice = reinterpret_cast<TOOLTIPTEXTW*>(lParam);
  if (notice->hdr.code != TTN_NEEDTEXTW) return ETSLayoutPropertyPage::OnNotify(wParam, lParam, result);
  notice->lpszText = TooltipPart(GetTooltipText(UINT(notice->hdr.idFrom)));
  return TRUE;
}

BOOL CReportPage::OnInitDialog() {
  ETSLayoutPropertyPage::OnInitDialog();
  InitPage();
  EnableToolTipNotices(this);
  return TRUE;
}

BOOL CReportPage::OnSetActive() {
  if (CReportWizard* wizard = Wizard()) wizard->UpdateFinish();
  return ETSLayoutPropertyPage::OnSetActive();
}

BOOL CReportPage::OnKillActive() { return SaveToReport() && ETSLayoutPropertyPage::OnKillActive(); }

void CReportPage::OnOK() {
  if (SaveToReport()) ETSLayoutPropertyPage::OnOK();
}

// ---- the sheet

CReportWizard::CReportWizard(CReportWrap& report, XChart* chart, IConstantEdit* constants, CWnd* parent,
                             UINT firstPage, XProject* project)
    : CConstantsSheet(u"Report Settings", parent, u"ReportWizard", firstPage, 116),
      m_report(report),
      m_chart(chart),
      m_project(chart && XGetProject(chart) ? XGetProject(chart) : project),
      m_constants(constants) {
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
  XProject* own = m_project.get();
  m_fields = std::make_unique<CSelectFieldsPage>(report, own);
  m_grouping = std::make_unique<CGroupingPage>(report, own);
  m_sorting = std::make_unique<CSortingPage>(report, own);
  m_criteria = std::make_unique<CCriteriaPage>(report, own, constants);
  m_summary = std::make_unique<CSummaryPage>(report, own);
  m_format = std::make_unique<CRepFontTreePg>(report, own);
  m_range = std::make_unique<CRangePage>(report);
  AddPage(m_fields.get());
  AddPage(m_grouping.get());
  AddPage(m_sorting.get());
  AddPage(m_criteria.get());
  if (HasSummaryPage()) AddPage(m_summary.get());
  AddPage(m_format.get());
  AddPage(m_range.get());
  XIFHolder* host = own ? own->GetIFHolder() : nullptr;
  if (XChartApp* app = host ? host->getApp() : nullptr) RegisterIn(app, false);
}

CReportWizard::~CReportWizard() {
  if (XChartApp* app = GetRegisteredApp()) UnregisterFrom(app);
}

bool CReportWizard::HasSummaryPage() const {
  if (!m_report.style.showDetail) return true;
  for (const XPtr<XChFieldDef>& field : SummaryFields(m_project.get()))
    if (field) return true;
  return false;
}

BOOL CReportWizard::OnInitDialog() {
  const BOOL result = CConstantsSheet::OnInitDialog();
  m_criteria->Editor().hideConstant();
  return result;
}

void CReportWizard::EnableFinish(bool enable) {
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(enable);
}

void CReportWizard::UpdateFinish() { EnableFinish(!m_report.groups.empty() || !m_report.columns.empty()); }

BOOL CReportWizard::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) != IDOK) return CConstantsSheet::OnCommand(wParam, lParam);
  if (CWnd* ok = GetDlgItem(IDOK); ok && !ok->IsWindowEnabled()) return TRUE;
  if (CPropertyPage* page = GetActivePage(); page && !page->OnKillActive()) return TRUE;
  // Every page that was opened stores its data once more; the range stores only as it is left.
  for (int i = 0; i < GetPageCount(); ++i)
    if (auto* page = dynamic_cast<CReportPage*>(GetPage(i)); page && page->GetSafeHwnd()) page->OnOK();
  EndDialog(IDOK);
  return TRUE;
}

BOOL CReportWizard::PreTranslateMessage(MSG* message) {
  if (message->message == WM_KEYDOWN && OnTab(UINT(message->wParam), GetKeyState(VK_SHIFT) < 0)) return TRUE;
  return CConstantsSheet::PreTranslateMessage(message);
}

bool CReportWizard::OnTab(UINT key, bool shift) {
  if (key != VK_TAB && key != VK_LEFT && key != VK_RIGHT) return false;
  QWidget* sheet = GetSafeHwnd();
  if (!sheet) return false;
  const auto widgetOf = [this](int id) {
    CWnd* button = GetDlgItem(id);
    return button ? button->GetSafeHwnd() : nullptr;
  };
  QWidget* tabs = sheet->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
  const std::array<QWidget*, 4> ring{widgetOf(IDC_CONSTANTS), widgetOf(IDOK), widgetOf(IDCANCEL), tabs};
  QWidget* focused = QApplication::focusWidget();
  if (focused && focused == tabs) {
    // The page tabs keep their arrows; Tab leaves them for the sheet itself.
    if (key != VK_TAB) return false;
    if (!shift) {
      sheet->setFocus();
      return true;
    }
  }
  const auto at = std::find(ring.begin(), ring.end(), focused);
  if (!focused || at == ring.end()) return false;
  const int step = (key == VK_TAB && !shift) || key == VK_RIGHT ? 1 : -1;
  for (int i = int(at - ring.begin()) + step; i >= 0 && i < int(ring.size()); i += step)
    if (QWidget* next = ring[size_t(i)]; next && next->isVisible() && next->isEnabled()) {
      next->setFocus(Qt::TabFocusReason);
      return true;
    }
  return false;
}

void CReportWizard::OnItemsChanged(XUpdator* updator) {
  std::map<vlx::XObj*, vlx::CTypeChange*> changes;
  if (!updator || updator->GetProject() != m_project.get() || !m_report.style.selection ||
      !updator->GetTypeChanges(changes) || changes.empty())
    return;
  m_report.style.selection->ChangeTypes(std::map<vlx::XObj*, expression::ITypeChange*>(changes.begin(), changes.end()));
}
