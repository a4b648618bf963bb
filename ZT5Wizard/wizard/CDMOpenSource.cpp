#include "wizard/CDMOpenSource.h"

#include <sys/stat.h>

#include "ZT5Wizard/CImportManager.h"
#include "ZT5Wizard/ImportWizardEntry.h"
#include "platform/ui/PropertySheet.h"
#include "wizard/connection/CConnectionWizardSheet.h"
#include "platform/ui/MessageBox.h"

namespace {

constexpr UINT IDS_SELECT_DATA_SOURCE = 4021, IDS_ALL_DATA_SOURCES = 4022, IDS_SOURCE_TYPE = 4023,
               IDS_FILE_NOT_FOUND = 4024, IDS_INVALID_SOURCE = 4025;

CString LoadText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

// Each filter entry of each adapter, with its description and extension.
template <class Visit>
void ForEachEntry(const CAdapterInfoList& adapters, Visit visit) {
  for (const auto& adapter : adapters) {
    for (LONG i = 0; i < adapter->GetDescCount(); ++i) {
      CString description, extension;
      adapter->GetDesc(i, description);
      adapter->GetExt(i, extension);
      visit(*adapter, description, extension);
    }
  }
}

CString ExtensionPatterns(const CAdapterInfoList& adapters) {
  CString patterns;
  ForEachEntry(adapters, [&](const CAdapterInfoEx&, const CString&, const CString& extension) {
    if (!extension.IsEmpty()) patterns += u"*" + extension + u";";
  });
  return patterns;
}

void ReportNotFound(const CString& path) {
  CString text = LoadText(IDS_FILE_NOT_FOUND);
  text.Replace(u"%s", path);
  AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

CString CDMOpenSource::AllSourcesText(const CAdapterInfoList& adapters) {
  return LoadText(IDS_ALL_DATA_SOURCES) + u" (" + ExtensionPatterns(adapters) + u")";
}

CString CDMOpenSource::FilterText(const CAdapterInfoList& adapters) {
  CString filter = AllSourcesText(adapters) + u"|" + ExtensionPatterns(adapters) + u"|";
  ForEachEntry(adapters, [&](const CAdapterInfoEx&, const CString& description, const CString& extension) {
    if (!description.IsEmpty() && !extension.IsEmpty()) filter += description + u"|*" + extension + u"|";
  });
  return filter + u"|";
}

bool CDMOpenSource::IsDatabaseAdapter(const CAdapterInfoEx& adapter) {
  return adapter.m_nSource == kSourceOdbc || adapter.m_nSource == kSourceOracle || adapter.m_nSource == kSourceSqlServer;
}

bool CDMOpenSource::HasDatabaseAdapter(const CAdapterInfoList& adapters) {
  for (const auto& adapter : adapters)
    if (IsDatabaseAdapter(*adapter)) return true;
  return false;
}

CDMOpenSource::CDMOpenSource(CImportManager* manager, CWnd* parent)
    : CZTFileDialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                    FilterText(CImportManager::m_adapterInfoList), parent, 0),
      m_pManager(manager), m_strTitle(LoadText(IDS_SELECT_DATA_SOURCE)) {
  m_ofn.lpstrTitle = m_strTitle.GetString();
  SetHelpID(kHelpId);
  m_strInitialFolder = manager->GetLastPath();
  if (!m_strInitialFolder.IsEmpty()) m_ofn.lpstrInitialDir = m_strInitialFolder.GetString();
  m_entries.push_back(nullptr);
  ForEachEntry(CImportManager::m_adapterInfoList, [&](const CAdapterInfoEx& adapter, const CString& description,
                                                      const CString& extension) {
    if (!description.IsEmpty() && !extension.IsEmpty()) m_entries.push_back(const_cast<CAdapterInfoEx*>(&adapter));
  });
  CIPInfo info;
  manager->GetIPInfo(info);
  info.m_strInputSource.Empty();
  info.m_strSecondSource.Empty();
  info.m_strAdapterDLL.Empty();
  info.m_nRunMode = kRunWizard;
  info.m_nTarget = EIPTarget(0);
  info.m_nValue = 0;
  info.m_nTemplateId = 0;
  manager->SetIPInfo(info);
}

void CDMOpenSource::OnInitDone() {
  CZTFileDialog::OnInitDone();
  if (CWnd* label = GetDlgItem(IDC_FD_TYPE_LABEL)) label->SetWindowText(LoadText(IDS_SOURCE_TYPE));
  GetDlgItem(IDC_NEW_SOURCE)->SetWindowText(u"New &Source...");
  ShowExtraButton(HasDatabaseAdapter(CImportManager::m_adapterInfoList), true);
  UpdateNewSource();
}

CAdapterInfoEx* CDMOpenSource::EntryAdapter() const {
  const int entry = int(m_ofn.nFilterIndex) - 1;
  return entry > 0 && size_t(entry) < m_entries.size() ? m_entries[size_t(entry)] : nullptr;
}

void CDMOpenSource::OnFileTypeChange(DWORD filterIndex) {
  CZTFileDialog::OnFileTypeChange(filterIndex);
  UpdateNewSource();
}

void CDMOpenSource::UpdateNewSource() {
  const CAdapterInfoEx* adapter = EntryAdapter();
  GetDlgItem(IDC_NEW_SOURCE)->EnableWindow(!adapter || IsDatabaseAdapter(*adapter));
}

BOOL CDMOpenSource::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == UINT(IDC_NEW_SOURCE) && HIWORD(wParam) == BN_CLICKED) {
    OnNewSource();
    return TRUE;
  }
  return CZTFileDialog::OnCommand(wParam, lParam);
}

void CDMOpenSource::OnNewSource() {
  const CAdapterInfoEx* adapter = EntryAdapter();
  CIPInfo info;
  m_pManager->GetIPInfo(info);
  const CString name = adapter && info.m_nRunMode != kRunWizard ? CString() : GetPathName();
  const UINT helpId = m_helpId;
  SetHelpID(CConnectionWizardSheet::kHelpId);
  CString folder;
  const int result = DoXConnectionWizard(m_pManager, adapter ? EAdapterSource(adapter->m_nSource) : EAdapterSource(0),
                                         name.GetString(), folder);
  SetHelpID(helpId);
  if (result == 1 || result == ID_WIZFINISH) NavigatePath(folder.GetString());
}

void CDMOpenSource::Choose(CAdapterInfoEx* adapter, const CString& path) {
  m_pChosen = adapter;
  CIPInfo info;
  m_pManager->GetIPInfo(info);
  info.m_strInputSource = path;
  info.m_strAdapterDLL = adapter->m_strPath;
  info.m_nRunMode = kRunWizard;
  info.m_nTarget = EIPTarget(0);
  info.m_nValue = 0;
  info.m_nTemplateId = 0;
  m_pManager->SetIPInfo(info);
}

BOOL CDMOpenSource::OnFileOK() {
  m_pChosen = nullptr;
  CString path = GetPathName();
  if (path.IsEmpty()) return FALSE;
  struct stat link {};
  // A link stands for its target, which must be there.
  if (::lstat(ToUtf8(path.str()).c_str(), &link) == 0 && S_ISLNK(link.st_mode) && !ResolveShortcut(path)) {
    ReportNotFound(path);
    return FALSE;
  }
  struct stat file {};
  // A folder named like a source is no source.
  if (::stat(ToUtf8(path.str()).c_str(), &file) != 0 || S_ISDIR(file.st_mode)) {
    ReportNotFound(path);
    return FALSE;
  }
  if (CAdapterInfoEx* chosen = EntryAdapter()) {
    Choose(chosen, path);
    return TRUE;
  }
  const int dot = path.ReverseFind(u'.');
  if (dot < 0 || dot < path.ReverseFind(u'/')) return FALSE;
  CAdapterInfoEx* adapter = FindAdapterForFile(path);
  if (!adapter) {
    AfxMessageBox(LoadText(IDS_INVALID_SOURCE), MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  Choose(adapter, path);
  return TRUE;
}
