#include "wizard/CCollabPropsPage.h"

#include <filesystem>
#include <system_error>

#include "ZT5Wizard/CollaborationUtil.h"
#include "import/consolidation/ConsolidationTexts.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"
#include "vlx/XIFHolder.h"
#include "vlx/XProject.h"
#include "wizard/CRefreshPropsSheet.h"

using namespace consolidation;

namespace {

constexpr int kCollabPageIndex = 2;
constexpr DLGTEMPLATE kEmptySourcePage{4916, u"Source", WS_CHILD | DS_CONTROL, 247, 240, u"MS Shell Dlg", 8, nullptr, 0};
constexpr DLGTEMPLATE kEmptyOptionsPage{4916, u"Options", WS_CHILD | DS_CONTROL, 247, 240, u"MS Shell Dlg", 8, nullptr, 0};

bool ExistsAs(const CString& path, bool folder) {
  std::error_code error;
  const std::filesystem::path place(ToUtf8(path.str()));
  return folder ? std::filesystem::is_directory(place, error) : std::filesystem::is_regular_file(place, error);
}

}  // namespace

BEGIN_MESSAGE_MAP(CCollabPropsPage, ETSLayoutPropertyPage)
ON_BN_CLICKED(CCollabControls::IDC_BROWSE_FILE, OnBrowseFile)
ON_BN_CLICKED(CCollabControls::IDC_BROWSE_DIRECTORY, OnBrowseDirectory)
ON_BN_CLICKED(CCollabControls::IDC_USE_ORGTREE, OnUseOrgTree)
ON_BN_CLICKED(CCollabControls::IDC_MATCH, OnMatch)
END_MESSAGE_MAP()

CCollabPropsPage::CCollabPropsPage(const CollaborationSettings& settings, XChartApp* app)
    : ETSLayoutPropertyPage(CCollabControls::PageTemplate()), m_controls(this, app), m_settings(settings) {}

BOOL CCollabPropsPage::OnInitDialog() {
  ETSLayoutPropertyPage::OnInitDialog();
  CLayoutKit& layout = Layout();
  for (const int id : {int(CCollabControls::IDC_BROWSE_FILE), int(CCollabControls::IDC_BROWSE_DIRECTORY)})
    layout.AddItem(id, 1, 0, 1, 0);
  for (const int id : {int(CCollabControls::IDC_ORGTREE_FILE), int(CCollabControls::IDC_CHART_DIRECTORY),
                       int(CCollabControls::IDC_MATCH_FIELD)})
    layout.AddItem(id, 0, 0, 1, 0);
  m_controls.Show(m_settings);
  return TRUE;
}

bool CCollabPropsPage::Refuse(int id, const CString& message) {
  AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
  GetDlgItem(id)->SetFocus();
  return false;
}

BOOL CCollabPropsPage::OnKillActive() {
  const CollaborationSettings read = m_controls.Read();
  const bool located = read.Has(CollaborationSettings::kUseOrgTree);
  if (read.orgTreeFile.IsEmpty()) return Refuse(CCollabControls::IDC_ORGTREE_FILE, Text(IDS_EMPTY_FIELD));
  if (!located && read.chartDirectory.IsEmpty()) return Refuse(CCollabControls::IDC_CHART_DIRECTORY, Text(IDS_EMPTY_FIELD));
  if (!ExistsAs(read.orgTreeFile, false))
    return Refuse(CCollabControls::IDC_ORGTREE_FILE, TextWith(IDS_NO_FILE, {read.orgTreeFile}));
  if (!located && !ExistsAs(read.chartDirectory, true))
    return Refuse(CCollabControls::IDC_CHART_DIRECTORY, TextWith(IDS_NO_FOLDER, {read.chartDirectory}));
  m_settings = read;
  return ETSLayoutPropertyPage::OnKillActive();
}

bool RunCollaborationPropsDlg(XProject* project) {
  if (!project) return false;
  CollaborationSettings settings;
  settings.Load(project);
  CRefreshPropsSheet sheet(nullptr, kCollabPageIndex);
  CPropertyPage source(kEmptySourcePage), options(kEmptyOptionsPage);
  XIFHolder* host = project->GetIFHolder();
  CCollabPropsPage page(settings, host ? host->getApp() : nullptr);
  sheet.AddPage(&source, false);
  sheet.AddPage(&options, false);
  sheet.AddPage(&page, false);
  if (sheet.DoModal() != IDOK) return false;
  page.GetSettings().Store(project);
  return true;
}
