#include "document/ChartDialogs.h"

#include <iterator>
#include <string>
#include <vector>

#include "document/ModelStrings.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowStyles.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace {

constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kFirstRadio = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, kRadio = BS_AUTORADIOBUTTON;
constexpr DWORD kNameEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kOk = BS_DEFPUSHBUTTON | WS_TABSTOP, kCancel = BS_PUSHBUTTON | WS_TABSTOP;

constexpr DLGITEMTEMPLATE kNewItems[] = {
    {EDlgItemKind::Text, 1089, u"Chart Name:", 7, 9, 50, 8, 0},
    {EDlgItemKind::Edit, CNewChartDlg::IDC_NAME, u"", 60, 7, 180, 14, kNameEdit},
    {EDlgItemKind::Button, CNewChartDlg::IDC_SHARE, u"&Share and maintain the project's hierarchy across all charts", 7, 28,
     233, 10, kFirstRadio},
    {EDlgItemKind::Button, CNewChartDlg::IDC_OWN_HIERARCHY, u"&Do not share, maintain unique hierarchy in this chart", 7,
     40, 233, 10, kRadio},
    {EDlgItemKind::Button, 1090, u"Create from:", 7, 56, 233, 40, BS_GROUPBOX | WS_GROUP},
    {EDlgItemKind::Button, CNewChartDlg::IDC_EMPTY, u"E&mpty chart", 14, 68, 100, 10, kFirstRadio},
    {EDlgItemKind::Button, CNewChartDlg::IDC_ENTIRE, u"&Entire chart", 14, 80, 100, 10, kRadio},
    {EDlgItemKind::Button, CNewChartDlg::IDC_RECONNECT, u"&Reconnect all sub-charts", 7, 102, 150, 10,
     BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"Reporting", 7, 118, 40, 8, 0},
    {EDlgItemKind::Button, IDOK, u"OK", 136, 130, 50, 14, kOk},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 190, 130, 50, 14, kCancel},
};
constexpr DLGTEMPLATE kNewTemplate = {CNewChartDlg::IDD, u"Insert Chart", kDialogStyle, 247, 151, u"MS Sans Serif", 8,
                                      kNewItems, std::size(kNewItems)};

constexpr DLGITEMTEMPLATE kDeleteItems[] = {
    {EDlgItemKind::Text, -1, u"To permanently delete the selected chart, press Delete.", 7, 7, 200, 16, 0},
    {EDlgItemKind::Button, IDOK, u"Delete", 103, 28, 50, 14, kOk},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 157, 28, 50, 14, kCancel},
};
constexpr DLGTEMPLATE kDeleteTemplate = {CDeleteChartDlg::IDD, u"Delete Chart", kDialogStyle, 214, 49, u"MS Sans Serif", 8,
                                         kDeleteItems, std::size(kDeleteItems)};

constexpr DLGITEMTEMPLATE kRenameItems[] = {
    {EDlgItemKind::Edit, CRenameChartDialog::IDC_NAME, u"", 7, 7, 180, 14, kNameEdit},
    {EDlgItemKind::Button, IDOK, u"OK", 83, 28, 50, 14, kOk},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 137, 28, 50, 14, kCancel},
};
constexpr DLGTEMPLATE kRenameTemplate = {CRenameChartDialog::IDD, u"Rename Chart", kDialogStyle, 194, 49, u"MS Sans Serif",
                                         8, kRenameItems, std::size(kRenameItems)};

template <class T>
std::vector<XPtr<T>> ItemsOf(XIterator* list) {
  std::vector<XPtr<T>> items;
  for (XPtr<vlx::XObj> item; list && list->GetNext(&item);)
    if (XPtr<T> typed(item.get()); typed) items.push_back(typed);
  return items;
}

CString NameOf(vlx::XObj* object) {
  auto* named = dynamic_cast<XObject*>(object);
  return named ? named->GetName() : CString();
}

std::vector<XPtr<XChart>> ChartsOf(XChScenario* scenario) {
  XPtr<XIterator> charts;
  if (scenario) scenario->EnumCharts(&charts);
  return ItemsOf<XChart>(charts.get());
}

// The first "Chart<n>" that no chart has, counting from one past the number of charts.
CString FirstFreeChartName(XChScenario* scenario) {
  const std::vector<XPtr<XChart>> charts = ChartsOf(scenario);
  for (size_t n = charts.size() + 1;; ++n) {
    CString name = ModelString(IDS_CHART_NAME_PATTERN);
    name.Replace(u"%d", FromUtf8(std::to_string(n)));
    bool taken = false;
    for (const XPtr<XChart>& chart : charts) taken = taken || NameOf(chart.get()) == name;
    if (!taken) return name;
  }
}

}  // namespace

bool ValidateChartName(XChart* chart, const CString& name, bool quiet) {
  const auto refuse = [quiet](UINT message) {
    if (!quiet) AfxMessageBox(ModelString(message), MB_OK | MB_ICONEXCLAMATION);
    return false;
  };
  if (!chart || name.IsEmpty()) return refuse(IDS_BAD_CHART_NAME);
  XPtr<XChHierarchy> hierarchy;
  chart->GetHierarchy(&hierarchy);
  XPtr<XIterator> charts;
  if (hierarchy) hierarchy->EnumCharts(&charts);
  for (const XPtr<XChart>& other : ItemsOf<XChart>(charts.get()))
    if (other.get() != chart && NameOf(other.get()) == name) return refuse(IDS_CHART_NAME_EXISTS);
  return true;
}

BEGIN_MESSAGE_MAP(CNewChartDlg, CHelpDlg)
ON_BN_CLICKED(CNewChartDlg::IDC_SHARE, OnChoiceChanged)
ON_BN_CLICKED(CNewChartDlg::IDC_OWN_HIERARCHY, OnChoiceChanged)
ON_BN_CLICKED(CNewChartDlg::IDC_EMPTY, OnChoiceChanged)
ON_BN_CLICKED(CNewChartDlg::IDC_ENTIRE, OnChoiceChanged)
END_MESSAGE_MAP()

CNewChartDlg::CNewChartDlg(CZTModel* model, XChSubChart* current, XChPosition* selected, CWnd* parent)
    : CHelpDlg(kNewTemplate, parent), m_model(model), m_current(current), m_selected(selected) {
  if (m_current) m_current->GetChart(&m_chart);
  XPtr<XChScenario> scenario;
  if (m_chart) m_chart->GetScenario(&scenario);
  m_name = FirstFreeChartName(scenario.get());
  XPtr<XIterator> subCharts;
  if (m_chart) m_chart->EnumSubCharts(&subCharts);
  m_subChartCount = int(ItemsOf<XChSubChart>(subCharts.get()).size());
}

bool CNewChartDlg::Checked(int id) const { return CButton(GetDlgItem(id)->GetSafeHwnd()).GetCheck() == BST_CHECKED; }

void CNewChartDlg::Check(int id, bool on) { CButton(GetDlgItem(id)->GetSafeHwnd()).SetCheck(on ? BST_CHECKED : BST_UNCHECKED); }

void CNewChartDlg::Enable(int id, bool on) { GetDlgItem(id)->EnableWindow(on ? TRUE : FALSE); }

BOOL CNewChartDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  Check(IDC_SHARE, true);
  OnChoiceChanged();
  return TRUE;
}

void CNewChartDlg::DoDataExchange(CDataExchange* dx) { DDX_Text(dx, IDC_NAME, m_name); }

void CNewChartDlg::OnChoiceChanged() {
  const bool share = Checked(IDC_SHARE);
  if (share) {
    Check(IDC_ENTIRE, true);
    Check(IDC_EMPTY, false);
  }
  Enable(IDC_EMPTY, !share);
  Enable(IDC_ENTIRE, !share);
  Enable(IDC_RECONNECT, (share || Checked(IDC_ENTIRE)) && m_subChartCount > 1);
}

void CNewChartDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_name.IsEmpty()) return void(AfxMessageBox(ModelString(IDS_NAME_EMPTY), MB_OK | MB_ICONEXCLAMATION));
  if (!m_chart || NameOf(m_chart.get()) == m_name || !ValidateChartName(m_chart.get(), m_name, true))
    return void(AfxMessageBox(ModelString(IDS_CHART_NAME_EXISTS), MB_OK | MB_ICONEXCLAMATION));
  if (CreateChart()) EndDialog(IDOK);
}

bool CNewChartDlg::CreateChart() {
  XPtr<XChScenario> scenario;
  if (m_chart) m_chart->GetScenario(&scenario);
  if (!m_model || !scenario) return false;
  const bool share = Checked(IDC_SHARE), entire = Checked(IDC_ENTIRE), reconnect = Checked(IDC_RECONNECT);
  vlx::XObj* copy = entire ? static_cast<vlx::XObj*>(m_chart.get()) : nullptr;
  vlx::XObj* hierarchy = share ? static_cast<vlx::XObj*>(m_chart.get()) : entire ? nullptr : m_current.get();
  CZTTransaction step(m_model, ModelString(IDS_INSERT_CHART));
  XPtr<XChart> made;
  if (scenario->CreateChart(&made, copy, hierarchy, m_name, entire ? reconnect : true) < 0 || !made ||
      !made->GetMainSubChart(&m_newSubChart) || !m_newSubChart) {
    step.Rollback();
    return false;
  }
  return true;
}

CDeleteChartDlg::CDeleteChartDlg(CWnd* parent) : CHelpDlg(kDeleteTemplate, parent) {}

CRenameChartDialog::CRenameChartDialog(const WCHAR* name, CWnd* parent)
    : CHelpDlg(kRenameTemplate, parent), m_name(name ? name : u"") {}

void CRenameChartDialog::DoDataExchange(CDataExchange* dx) { DDX_Text(dx, IDC_NAME, m_name); }
