#pragma once
// The file dialog choosing a folder: OK with no name typed takes the folder selected in the list,
// else the folder shown.
#include "platform/ui/FileDialog.h"

class CFolderDialog : public CFileDialog {
public:
  CFolderDialog(LPCWSTR title, LPCWSTR initialFolder, CWnd* parent);
  // After IDOK.
  CString GetFolder() const { return m_chosen; }

protected:
  void OnOK() override;

private:
  CString m_title;
  CString m_initial;
  CString m_chosen;
};
