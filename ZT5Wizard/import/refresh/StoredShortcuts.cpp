// What the refresh settings ask of a stored import set-up: whether its data filter can change,
// its filter and sort criteria, and a new source file for it.
#include <algorithm>
#include <vector>

#include "ZT5Wizard/CAdapterInfoEx.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZT5Wizard/CImportSortInfo.h"
#include "ZT5Wizard/RefreshInfo.h"
#include "ZTDatabase/XZTDbMgr.h"
#include "ZTDatabase/ZTRecords.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "import/refresh/CCustomImport.h"
#include "import/steps/CVerifyHierarchyWA.h"
#include "platform/ResModule.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/WinApp.h"

namespace {

constexpr UINT IDS_SELECT_DATA_SOURCE = 4021;
constexpr DWORD kSourceHelpId = 26;
constexpr DWORD kPathUnits = 260;

CString ExtensionOf(const CString& path) {
  const int dot = path.ReverseFind(u'.');
  const int separator = std::max(path.ReverseFind(u'/'), path.ReverseFind(u'\\'));
  return dot > separator ? path.Mid(dot) : CString();
}

// The shortcut's adapter, or null when the shortcut or its adapter is missing.
CAdapterInfoEx* ShortcutAdapter(XZTDbMgr* db, int shortcutId, ShortcutsRecord& record) {
  if (!db || !db->GetShortcutRecord(record, shortcutId)) return nullptr;
  CImportManager::LoadAdaptersInfo(false);
  return CImportManager::FindAdapterInfo(record.m_Adapter.GetString());
}

// The open dialog over the adapter's file types, starting at `initial` with the type of `typed`
// selected; a chosen file replaces `path`. With `complete`, a type needs a description and an
// extension.
bool AskForSource(CAdapterInfoEx& adapter, CString& path, const CString& initial, const CString& typed, bool complete) {
  const CString wanted = ExtensionOf(typed);
  CString filter;
  DWORD filterIndex = 0;
  for (LONG i = 0; i < adapter.GetDescCount(); ++i) {
    CString description, extension;
    adapter.GetDesc(i, description);
    adapter.GetExt(i, extension);
    if (complete && (description.IsEmpty() || extension.IsEmpty())) continue;
    filter += description + u"|*" + extension + u"|";
    if (!filterIndex && !wanted.IsEmpty() && extension.CompareNoCase(wanted) == 0) filterIndex = DWORD(i + 1);
  }
  filter += u"|";
  std::vector<WCHAR> name(kPathUnits, 0);
  std::copy_n(initial.GetString(), std::min<size_t>(initial.GetLength(), kPathUnits - 1), name.begin());
  CString title;
  AfxLoadString(IDS_SELECT_DATA_SOURCE, title);
  tagXOFN request{};
  request.hwndOwner = AfxGetMainWnd();
  request.Flags = OFN_HIDEREADONLY;
  request.lpstrTitle = title.GetString();
  request.lpstrFilter = filter.GetString();
  request.lpstrFile = name.data();
  request.nFilterIndex = filterIndex;
  request.nMaxFile = kPathUnits;
  request.nHelpID = kSourceHelpId;
  if (!CommonGetOpenFileName(&request)) return false;
  path = name.data();
  return true;
}

}  // namespace

bool CCustomImport::CanModifyDataFilter(int shortcutId) const {
  ShortcutsRecord record;
  const CAdapterInfoEx* adapter = ShortcutAdapter(m_db, shortcutId, record);
  return adapter && adapter->m_nSource != kSourceXml;
}

bool CCustomImport::ChooseNewSource(int shortcutId, CString& path) const {
  ShortcutsRecord record;
  CAdapterInfoEx* adapter = ShortcutAdapter(m_db, shortcutId, record);
  return adapter && AskForSource(*adapter, path, path, path.IsEmpty() ? record.m_InputSourceName : path, false);
}

namespace {

constexpr int kFilterPid = 1146, kMapperPid = 1153, kValuesPid = 1211;

LONG StoredSize(const CImportManager* manager, int pid) {
  return manager ? std::max<LONG>(manager->GetParamBinary(pid, 0, nullptr, -1), 0) : 0;
}

// The adapter of a set-up the chart carries, with the stored source; null when the chart was
// not imported or its adapter is not there.
CAdapterInfoEx* ProjectAdapter(XProject* chart, CString& source) {
  std::vector<BYTE> info;
  CString adapter;
  if (!chart || !StampedHierarchy(chart, &info) || !ReadRefreshInfo(info, &source, &adapter) || adapter.IsEmpty())
    return nullptr;
  CImportManager::LoadAdaptersInfo(false);
  return CImportManager::FindAdapterInfo(adapter.GetString());
}

CVerifyHierarchyWA* VerifyStep(CImportManager* manager) {
  if (!manager) return nullptr;
  CWizardActionList& list = *manager->GetActionList();
  for (int i = 0; i < list.GetCount(); ++i)
    if (auto* verify = dynamic_cast<CVerifyHierarchyWA*>(list.GetAt(i))) return verify;
  return nullptr;
}

}  // namespace

void CCustomImport::CreateImportManager(XZTDbMgr* db) {
  m_db = db;
  m_manager = std::make_shared<CImportManager>(db);
}

bool CCustomImport::HasDataFilter() const {
  return StoredSize(m_manager.get(), kFilterPid) > 11 || StoredSize(m_manager.get(), kValuesPid) > 7;
}

bool CCustomImport::HasMapperChanges() const { return StoredSize(m_manager.get(), kMapperPid) > 11; }

bool CCustomImport::HasSortData() const { return StoredSize(m_manager.get(), CImportSortInfo::kPid) > 0; }

void CCustomImport::LoadSortInfo(CImportSortInfo& info) const {
  if (m_manager) info.LoadInfo(m_manager.get());
}

void CCustomImport::SaveSortInfo(const CImportSortInfo& info) const {
  if (m_manager) info.SaveInfo(m_manager.get());
}

CString CCustomImport::GetSourceName() const {
  if (!m_manager) return CString();
  CIPInfo run;
  m_manager->GetIPInfo(run);
  return run.m_strInputSource;
}

void CCustomImport::SaveDataFilter(int shortcutId) const {
  if (!m_manager || !m_db) return;
  CString filter = m_manager->GetParamValueW(kFilterPid, -1);
  ShortcutsRecord record;
  if (!m_db->GetShortcutRecord(record, shortcutId)) return;
  CString values = m_manager->GetParamValueW(kValuesPid, -1);
  XZTDbMgr::PrepareTabString(filter, false);
  XZTDbMgr::PrepareTabString(values, false);
  m_db->WriteParamValue(filter, record.m_TemplateID, kFilterPid, -1);
  m_db->WriteParamValue(values, record.m_TemplateID, kValuesPid, -1);
}

void CCustomImport::SaveSetup(int shortcutId) const {
  if (!m_manager || !m_db) return;
  ShortcutsRecord record;
  if (!m_db->GetShortcutRecord(record, shortcutId)) return;
  const CString source = GetSourceName();
  if (record.m_InputSourceName.CompareNoCase(source) == 0) return;
  record.m_InputSourceName = source;
  m_db->UpdateRecord(record, CDbCondition());
}

bool CCustomImport::SelectNewSourceInProject(XProject* chart, CString& path) const {
  CString stored;
  CAdapterInfoEx* adapter = ProjectAdapter(chart, stored);
  CString initial = path.IsEmpty() ? stored : path;
  if (initial.GetLength() > static_cast<int>(kPathUnits)) initial = initial.Left(static_cast<int>(kPathUnits));
  return adapter && AskForSource(*adapter, path, initial, initial, true);
}

bool CCustomImport::IsFilterModifiableInProject(XProject* chart) const {
  if (!m_manager) return false;
  CString stored;
  const CAdapterInfoEx* adapter = ProjectAdapter(chart, stored);
  return adapter && adapter->m_nSource != kSourceXml;
}

void CCustomImport::ClearDataFilter() {
  if (CVerifyHierarchyWA* verify = VerifyStep(m_manager.get())) verify->ResetFilter(false);
}

CVerifyHierarchyWA* CCustomImport::FindVerifyStep() const { return VerifyStep(m_manager.get()); }
