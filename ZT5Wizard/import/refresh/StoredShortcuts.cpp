// What the refresh settings ask of a stored import shortcut: whether its data filter can change,
// and a new source file for it.
#include <algorithm>
#include <vector>

#include "ZT5Wizard/CAdapterInfoEx.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZTDatabase/XZTDbMgr.h"
#include "ZTDatabase/ZTRecords.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "import/refresh/CCustomImport.h"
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

}  // namespace

bool CCustomImport::CanModifyDataFilter(int shortcutId) const {
  ShortcutsRecord record;
  const CAdapterInfoEx* adapter = ShortcutAdapter(m_db, shortcutId, record);
  return adapter && adapter->m_nSource != kSourceXml;
}

bool CCustomImport::ChooseNewSource(int shortcutId, CString& path) const {
  ShortcutsRecord record;
  CAdapterInfoEx* adapter = ShortcutAdapter(m_db, shortcutId, record);
  if (!adapter) return false;
  const CString wanted = ExtensionOf(path.IsEmpty() ? record.m_InputSourceName : path);
  CString filter;
  DWORD filterIndex = 0;
  for (LONG i = 0; i < adapter->GetDescCount(); ++i) {
    CString description, extension;
    adapter->GetDesc(i, description);
    adapter->GetExt(i, extension);
    filter += description + u"|*" + extension + u"|";
    if (!filterIndex && !wanted.IsEmpty() && extension.CompareNoCase(wanted) == 0) filterIndex = DWORD(i + 1);
  }
  filter += u"|";
  std::vector<WCHAR> name(kPathUnits, 0);
  std::copy_n(path.GetString(), std::min<size_t>(path.GetLength(), kPathUnits - 1), name.begin());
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
