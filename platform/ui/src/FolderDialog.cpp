#include "platform/ui/FolderDialog.h"

#include <sys/stat.h>

CFolderDialog::CFolderDialog(LPCWSTR title, LPCWSTR initialFolder, CWnd* parent)
    : CFileDialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, u"Folders|*||", parent),
      m_title(title ? title : u""), m_initial(initialFolder ? initialFolder : u"") {
  m_ofn.lpstrTitle = m_title.GetString();
  if (!m_initial.IsEmpty()) m_ofn.lpstrInitialDir = m_initial.GetString();
}

namespace {

bool IsChosenFolder(const CString& path) {
  struct stat info {};
  return !path.IsEmpty() && ::stat(ToUtf8(path.str()).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

void CFolderDialog::OnOK() {
  if (!GetDlgItem(IDC_FD_NAME)->GetWindowText().Trim().IsEmpty()) {
    CFileDialog::OnOK();
    return;
  }
  const CString selected = GetPathName();
  m_chosen = IsChosenFolder(selected) ? selected : GetFolderPath();
  EndDialog(IDOK);
}
