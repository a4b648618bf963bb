#include "platform/ui/RecentFileList.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/ui/CmdTarget.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"

namespace {

CString Number(int value) { return FromUtf8(std::to_string(value)); }

CString AbsolutePath(const CString& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(ToUtf8(path.str()), error);
  return error ? path : FromUtf8(absolute.lexically_normal().string());
}

CString CurrentFolder() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? CString() : FromUtf8(folder.string() + "/");
}

// "&1 " to "&9 ", "1&0 ", then the plain numbers.
CString Mnemonic(int item) {
  if (item == 10) return u"1&0 ";
  return (item < 10 ? u"&" : u"") + Number(item) + u" ";
}

}  // namespace

CString AfxAbbreviateName(const CString& path, int maxLength, BOOL atLeastName) {
  const int slash = path.ReverseFind(u'/');
  const CString name = path.Mid(slash + 1);
  if (maxLength <= 0) return atLeastName ? name : CString();
  if (path.GetLength() <= maxLength) return path;
  // The root stays, "..." stands for the folders that do not fit, the last ones follow.
  const CString root = path.Left(path.Find(u'/') + 1);
  const CString ellipsis = u"...";
  if (slash <= 0 || root.GetLength() + ellipsis.GetLength() + name.GetLength() + 1 > maxLength)
    return atLeastName ? name : CString();
  int cut = path.Find(u'/', root.GetLength());
  while (root.GetLength() + ellipsis.GetLength() + path.GetLength() - cut > maxLength) cut = path.Find(u'/', cut + 1);
  return root + ellipsis + path.Mid(cut);
}

CRecentFileList::CRecentFileList(UINT start, LPCWSTR section, LPCWSTR entryFormat, int size, int maxDisplayLength)
    : m_nStart(start), m_strSectionName(section), m_strEntryFormat(entryFormat),
      m_nMaxDisplayLength(maxDisplayLength), m_arrNames(size_t(std::max(size, 0))) {}

CString CRecentFileList::EntryName(int index) const {
  CString entry = m_strEntryFormat;
  entry.Replace(u"%d", Number(index + 1).GetString());
  return entry;
}

void CRecentFileList::Add(LPCWSTR path) {
  if (m_arrNames.empty() || !path || !*path) return;
  const CString file = AbsolutePath(path);
  auto place = std::find(m_arrNames.begin(), m_arrNames.end(), file);
  if (place == m_arrNames.end()) place = m_arrNames.end() - 1;
  std::rotate(m_arrNames.begin(), place, place + 1);
  m_arrNames.front() = file;
}

void CRecentFileList::Remove(int index) {
  if (index < 0 || index >= GetSize()) return;
  m_arrNames.erase(m_arrNames.begin() + index);
  m_arrNames.emplace_back();
}

void CRecentFileList::ReadList() {
  const CWinApp* app = AfxGetApp();
  if (!app) return;
  for (int i = 0; i < GetSize(); ++i)
    m_arrNames[size_t(i)] = app->GetProfileString(m_strSectionName, EntryName(i), u"");
}

void CRecentFileList::WriteList() {
  CWinApp* app = AfxGetApp();
  if (!app) return;
  app->WriteProfileString(m_strSectionName, nullptr, nullptr);
  for (int i = 0; i < GetSize(); ++i)
    if (!m_arrNames[size_t(i)].IsEmpty()) app->WriteProfileString(m_strSectionName, EntryName(i), m_arrNames[size_t(i)]);
}

BOOL CRecentFileList::GetDisplayName(CString& name, int index, LPCWSTR currentDir, int currentDirLength,
                                     BOOL atLeastName) const {
  if (index < 0 || index >= GetSize() || m_arrNames[size_t(index)].IsEmpty()) return FALSE;
  const CString& path = m_arrNames[size_t(index)];
  const CString folder = currentDir ? CString(currentDir).Left(currentDirLength) : CString();
  if (!folder.IsEmpty() && path.Left(folder.GetLength()) == folder && path.Find(u'/', folder.GetLength()) < 0)
    name = path.Mid(folder.GetLength());
  else
    name = AfxAbbreviateName(path, m_nMaxDisplayLength, atLeastName);
  return TRUE;
}

void CRecentFileList::UpdateMenu(CCmdUI* cmdUI) {
  CMenu* menu = cmdUI->m_pMenu;
  if (m_strOriginal.IsEmpty() && menu) menu->GetMenuString(cmdUI->m_nID, m_strOriginal, MF_BYCOMMAND);
  if (m_arrNames.empty() || m_arrNames.front().IsEmpty()) {
    if (!m_strOriginal.IsEmpty()) cmdUI->SetText(m_strOriginal);
    cmdUI->Enable(FALSE);
    return;
  }
  if (!menu) return;
  for (int i = 0; i < GetSize(); ++i) menu->DeleteMenu(cmdUI->m_nID + UINT(i), MF_BYCOMMAND);
  const CString folder = CurrentFolder();
  CString name;
  for (int i = 0; i < GetSize() && GetDisplayName(name, i, folder, folder.GetLength()); ++i) {
    name.Replace(u"&", u"&&");
    const int item = int((UINT(i) + m_nStart) % 16) + 1;
    menu->InsertMenu(cmdUI->m_nIndex++, MF_STRING | MF_BYPOSITION, cmdUI->m_nID++, (Mnemonic(item) + name).GetString());
  }
  --cmdUI->m_nIndex;
  cmdUI->m_bEnableChanged = TRUE;
}
