#include "app/RecentFiles.h"

#include <filesystem>
#include <memory>

#include "ZtCommon/ZentaraBaseApp.h"
#include "platform/Registry.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"
#include "platform/ui/RecentFileList.h"
#include "platform/ui/Wnd.h"

namespace {

CString AbsolutePath(LPCWSTR path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(ToUtf8(path), error);
  return error ? CString(path) : FromUtf8(absolute.lexically_normal().string());
}

// The machine's policy against a list of recently used documents: a nonzero DWORD
// "NoRecentDocsHistory" of the key store's machine-wide policy key. Without it lists are kept.
bool RecentDocsForbidden() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, CRecentFileKeeper::kPolicyKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  DWORD type = REG_NONE, value = 0, size = sizeof value;
  const bool read = RegQueryValueExW(key, u"NoRecentDocsHistory", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) ==
                        ERROR_SUCCESS &&
                    type == REG_DWORD && size == sizeof value;
  RegCloseKey(key);
  return read && value != 0;
}

}  // namespace

void CRecentFileKeeper::Rebuild(int count, CMenu* menu) {
  if (m_app.m_pRecentFileList) {
    if (menu)
      for (int i = 1; i < m_app.m_pRecentFileList->GetSize(); ++i) menu->DeleteMenu(ID_FILE_MRU_FILE1 + UINT(i), MF_BYCOMMAND);
    m_app.m_pRecentFileList.reset();
  }
  if (count <= 0 || RecentDocsForbidden()) return;
  m_app.m_pRecentFileList = std::make_unique<CRecentFileList>(0, kSection, kEntryFormat, count, kDisplayLength);
  m_app.m_pRecentFileList->ReadList();
}

CDocument* CRecentFileKeeper::OpenEntry(int index) {
  CRecentFileList* list = m_app.m_pRecentFileList.get();
  if (!list || index < 0 || index >= list->GetSize() || (*list)[index].IsEmpty()) return nullptr;
  AfxPumpWaitingMessages();
  if (m_app.m_pMainWnd) m_app.m_pMainWnd->UpdateWindow();
  m_bOpeningFromList = true;
  const CString path = (*list)[index];
  CDocument* document = m_app.OpenDocumentFile(path);
  m_bOpeningFromList = false;
  // The opening may have changed the list; the entry is found again by its path.
  if (!document && (list = m_app.m_pRecentFileList.get()) != nullptr) {
    for (int i = 0; i < list->GetSize(); ++i)
      if ((*list)[i] == path) {
        list->Remove(i);
        break;
      }
    Save();
  }
  return document;
}

void CRecentFileKeeper::AfterOpen(LPCWSTR path, const CDocument* document) {
  CRecentFileList* list = m_app.m_pRecentFileList.get();
  if (document || m_bOpeningFromList || !list || !path || !*path) return;
  const CString file = AbsolutePath(path);
  for (int i = 0; i < list->GetSize(); ++i)
    if ((*list)[i] == file) {
      list->Remove(i);
      Save();
      return;
    }
}

void CRecentFileKeeper::Add(LPCWSTR path) {
  m_app.CWinApp::AddToRecentFileList(path);
  Save();
}

void CRecentFileKeeper::Save() {
  if (m_app.IsOpenWorkspaceProcess()) return;
  if (m_app.m_pRecentFileList) m_app.m_pRecentFileList->WriteList();
  if (m_app.m_nNumPreviewPages != 0) m_app.WriteProfileInt(kSettings, kPreviewPages, int(m_app.m_nNumPreviewPages));
}

void CRecentFileKeeper::Reread() {
  if (m_app.m_pRecentFileList) m_app.m_pRecentFileList->ReadList();
}

void CRecentFileKeeper::LoadPreviewPages() { m_app.m_nNumPreviewPages = m_app.GetProfileInt(kSettings, kPreviewPages, 0); }
